// The hand-built bank of the conformance runner must be a well-formed bank:
// decoded with the library's own line decoder, every line ends where the
// line offset table says the next begins, covers no more than the width and
// carries levels of 0 to 31.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bank/bank_view.h"
#include "bank/line_coding.h"
#include "conformance/probe_bank.h"

namespace {

using sprdll::bank::BankView;
using sprdll::bank::FourKind;
using sprdll::bank::RunContext;
using sprdll::bank::RunKind;

struct DecodedLine {
    std::uint32_t covered = 0;  // pixels the runs cover
    std::uint32_t bytes = 0;    // stored length, end code included
    std::vector<RunKind> kinds;
    bool levels_in_range = true;
};

DecodedLine decode_line(const std::uint8_t* line) {
    DecodedLine out;
    const std::uint8_t* p = line;
    RunContext ctx = RunContext::kLineStart;
    for (;;) {
        const auto run = sprdll::bank::decode_run<FourKind>(ctx, *p++);
        out.kinds.push_back(run.kind);
        if (run.kind == RunKind::kEnd) break;
        const std::uint32_t n = run.count();
        if (run.kind == RunKind::kCopy) p += n;
        if (run.kind == RunKind::kBlend) {
            for (std::uint32_t i = 0; i < n; ++i, p += 2) out.levels_in_range &= p[0] <= 31;
        }
        if (run.kind == RunKind::kShade) out.levels_in_range &= *p++ <= 31;
        out.covered += n;
        ctx = sprdll::bank::context_after(run.kind);
    }
    out.bytes = static_cast<std::uint32_t>(p - line);
    return out;
}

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

TEST(ProbeBank, LinesDecodeAsDescribed) {
    const auto bytes = conformance::make_probe_bank(7);
    const BankView bank(bytes.data());
    const auto record = sprdll::bank::record_at(bank, bank.entry(0)).record;
    using K = RunKind;
    const std::vector<std::vector<RunKind>> expected_kinds = {
        {K::kBlend, K::kCopy, K::kShade, K::kEnd},
        {K::kSkip, K::kCopy, K::kEnd},
        {K::kShade, K::kBlend, K::kSkip, K::kCopy, K::kEnd},
    };
    const std::uint32_t expected_cover[] = {7, 4, 6};
    const std::uint8_t* end = record.line(0);
    for (std::uint32_t i = 0; i < record.height(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(record.line(i), end);  // lines lie back to back
        const DecodedLine line = decode_line(record.line(i));
        EXPECT_EQ(line.kinds, expected_kinds[i]);
        EXPECT_EQ(line.covered, expected_cover[i]);
        EXPECT_LE(line.covered, record.width());
        EXPECT_TRUE(line.levels_in_range);
        end = record.line(i) + line.bytes;
    }
    EXPECT_EQ(end, bytes.data() + bytes.size());
}

}  // namespace
