// The hand-built bank of the conformance runner must be a well-formed bank:
// decoded with the library's own line decoder, every line ends where the
// line offset table says the next begins, covers no more than the width and
// carries levels of 0 to 31.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank/bank_view.h"
#include "bank/line_decoder.h"
#include "conformance/probe_bank.h"

namespace {

using sprdll::bank::BankView;
using sprdll::bank::FourKind;
using sprdll::bank::Indexed;

// One letter per pixel: '.' skip, 'C' copy, 'B' blend, 'S' shade.
struct PixelMap : sprdll::bank::LineVisitor {
    std::string pixels;
    bool levels_in_range = true;

    void skip(std::uint32_t n) { pixels.append(n, '.'); }
    void copy(std::uint32_t) { pixels += 'C'; }
    void blend(std::uint8_t level, std::uint32_t) {
        pixels += 'B';
        levels_in_range &= level <= 31;
    }
    void shade(std::uint32_t n, std::uint8_t level) {
        pixels.append(n, 'S');
        levels_in_range &= level <= 31;
    }
};

TEST(ProbeBank, HeaderIndexAndRecord) {
    const auto bytes = conformance::make_probe_bank(7);
    const BankView bank(bytes.data());
    EXPECT_EQ(bank.flags(), 0x078u);
    ASSERT_EQ(bank.count(), 2u);
    EXPECT_EQ(bank.entry(1), 0u);  // empty slot
    const auto record = sprdll::bank::record_at(bank, bank.entry(0)).record;
    EXPECT_EQ(record.width(), 8);
    EXPECT_EQ(record.height(), 3);
    EXPECT_EQ(record.hot_x(), 1);
    EXPECT_EQ(record.hot_y(), 1);
}

// Decoded with the checked decoder, bounded by the end of the bank: each
// line ends with an end code where the next one starts, the last at the end
// of the bank.
TEST(ProbeBank, LinesDecodeAsDescribed) {
    for (std::uint32_t seed : {7u, 8u, 1234u}) {
        SCOPED_TRACE(seed);
        const auto bytes = conformance::make_probe_bank(seed);
        const BankView bank(bytes.data());
        const auto record = sprdll::bank::record_at(bank, bank.entry(0)).record;
        const std::uint8_t* bank_end = bytes.data() + bytes.size();
        const std::string expected_pixels[] = {"BBCCSSS", ".CCC", "SSB..C"};
        const std::uint8_t* next = record.line(0);
        for (std::uint32_t i = 0; i < record.height(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(record.line(i), next);  // lines lie back to back
            PixelMap line;
            const auto result = sprdll::bank::decode_line_checked<FourKind, Indexed>(
                record.line(i), bank_end, line);
            ASSERT_TRUE(result.ok()) << describe(result.fault);
            EXPECT_EQ(line.pixels, expected_pixels[i]);
            EXPECT_LE(line.pixels.size(), record.width());
            EXPECT_TRUE(line.levels_in_range);
            next = result.next;
        }
        EXPECT_EQ(next, bank_end);
    }
}

}  // namespace
