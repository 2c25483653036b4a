// The bank validator: one well-formed bank and single faults planted in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bank/bank_validate.h"
#include "bank/bank_view.h"
#include "core/bytes.h"
#include "sprdll/encoder/bank_encoder.h"

namespace {

using sprdll::bank::validate_bank;
using namespace sprdll::encoder;
using Bytes = std::vector<std::uint8_t>;

// A two-kind bank of direct 16-bit colours with one 4 x 2 sprite: line 0
// is two transparent pixels and two colours, line 1 one colour.
const Bytes kDirectBank = {
    0xA0, 0x00, 0x00, 0x00,                          // 0: flags
    0x01, 0x00, 0x00, 0x00,                          // 4: count
    0x04, 0x00, 0x00, 0x00,                          // 8: entry 0
    0x04, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,  // 12: 4 x 2, hot spot (0, 0)
    0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,  // 20: line offset table
    0x0E, 0x00, 0x00, 0x00, 0x34, 0x12, 0x78, 0x56,  // 28: line 0
    0x09, 0x00, 0x00, 0x00, 0x11, 0x11,              // 36: line 1
    0x03, 0x03, 0x00,                                // 42: control stream of line 0
    0x02, 0x00,                                      // 45: control stream of line 1
};

struct Plant {
    const char* name;
    std::size_t at;          // byte to change
    std::uint32_t value;     // stored as 32 bits when wide, else one byte
    bool wide;
    std::size_t size;        // bytes handed to the validator (0: all)
    std::string fault;
};

void PrintTo(const Plant& p, std::ostream* os) { *os << p.name; }

class PlantedFaultTest : public ::testing::TestWithParam<Plant> {};

TEST_P(PlantedFaultTest, NamesTheFault) {
    const Plant& p = GetParam();
    Bytes bank = kDirectBank;
    if (p.wide) {
        sprdll::store_u32(&bank[p.at], p.value);
    } else {
        bank[p.at] = static_cast<std::uint8_t>(p.value);
    }
    const std::size_t size = p.size != 0 ? p.size : bank.size();
    EXPECT_EQ(validate_bank(bank.data(), size), p.fault);
}

INSTANTIATE_TEST_SUITE_P(
    DirectBank, PlantedFaultTest,
    ::testing::Values(
        Plant{"WellFormed", 0, 0xA0, true, 0, ""},
        Plant{"EmptySlotIsFine", 8, 0, true, 0, ""},
        Plant{"NotRunCoded", 0, 0x80, true, 0,
              "flags 0x80: lines are not run-coded (0x020 clear)"},
        Plant{"BothDirectFlags", 0, 0x1A0, true, 0,
              "flags 0x1A0: both direct-colour flags 0x080 and 0x100 set"},
        Plant{"DirectWithPalette", 0, 0xA4, true, 0,
              "flags 0xA4: direct-colour bank with palette or index flags set"},
        Plant{"PalettedWithoutPalette", 0, 0x60, true, 0,
              "flags 0x60: paletted bank without a palette"},
        Plant{"NoColourSource", 0, 0x20, true, 0,
              "flags 0x20: no colour source (0x040, 0x080 and 0x100 clear)"},
        Plant{"HalfShadeWithoutBlend", 0, 0x2A0, true, 0,
              "flags 0x2A0: half-shade flag 0x200 set without the blend flag 0x010"},
        Plant{"TwoLevelWithDefaultPositions", 0, 0x8A1, true, 0,
              "flags 0x8A1: two-level bank with default positions (0x800)"},
        Plant{"NoFlagsWord", 0, 0xA0, true, 3, "bank of 3 bytes has no flags word"},
        Plant{"NoCount", 0, 0xA0, true, 6, "bank of 6 bytes ends before its count at offset 4"},
        Plant{"IndexTooLong", 4, 100, true, 0,
              "index of 100 entries runs past the end of the bank"},
        Plant{"EntryIntoIndex", 8, 2, true, 0, "sprite 0: offset 0x2 points into the index"},
        Plant{"EntryOutOfRange", 8, 0x1000, true, 0, "sprite 0: offset 0x1000 is out of range"},
        Plant{"HeaderCut", 8, 33, true, 0,
              "sprite 0: record at bank offset 0x29 runs past the end of the bank"},
        Plant{"ZeroWidth", 12, 0, false, 0, "sprite 0: empty record (0 x 2)"},
        Plant{"TableTooLong", 15, 1, false, 0,
              "sprite 0: line offset table runs past the end of the bank"},
        Plant{"FirstLineNotAtZero", 20, 1, true, 0,
              "sprite 0: line 0 starts at offset 0x1, not 0"},
        Plant{"TableDisagrees", 24, 9, true, 0,
              "sprite 0: line offset table entry 1 is 0x9 but line 0 ends at 0x8"},
        Plant{"ControlOffsetPastEnd", 28, 0xFF, true, 0,
              "sprite 0: line 0: control offset points past the end of the bank"},
        Plant{"RunsWiderThanSprite", 43, 0x05, false, 0,
              "sprite 0: line 0: runs cover 5 pixels, wider than the sprite's 4"},
        Plant{"LastEndCodeCut", 0, 0xA0, true, 46,
              "sprite 0: line 1: line runs past the end of the bank without an end code"},
        // A 00 after a skip run is one more skipped pixel, not an end code.
        Plant{"ZeroAfterSkipReadsOn", 43, 0x00, false, 0,
              "sprite 0: line 0: line runs past the end of the bank without an end code"}),
    [](const auto& info) { return std::string(info.param.name); });

// The level byte of a one-pixel four-kind direct bank is the byte before
// the end code.
std::string fault_with_level(const Pixel& pixel, std::uint8_t level) {
    Sprite sprite = Sprite::blank(1, 1);
    sprite.pixels[0] = pixel;
    BankEncoder encoder({LineCoding::kFourKind, ColourSource::kDirect16});
    encoder.add_sprite(sprite);
    Bytes bank = encoder.build();
    bank[bank.size() - 2] = level;
    return validate_bank(bank.data(), bank.size());
}

TEST(ValidateBank, LevelsAbove31) {
    EXPECT_EQ(fault_with_level(Pixel::edge(5, 0x1111), 31), "");
    EXPECT_EQ(fault_with_level(Pixel::edge(5, 0x1111), 40), "sprite 0: line 0: level 40 above 31");
    EXPECT_EQ(fault_with_level(Pixel::shade(3), 32), "sprite 0: line 0: level 32 above 31");
}

// Groups [sprite, empty] and [] (the layout of the encoder's two-level test).
Bytes two_level_bank() {
    Sprite one = Sprite::blank(1, 1);
    one.pixels[0] = Pixel::opaque(0x1111);
    BankEncoder encoder({LineCoding::kTwoKind, ColourSource::kDirect16, false, true});
    encoder.add_group({one, std::nullopt});
    encoder.add_group({});
    return encoder.build();
}

TEST(ValidateBank, TwoLevel) {
    Bytes bank = two_level_bank();
    ASSERT_EQ(bank.size(), 44u);
    EXPECT_EQ(validate_bank(bank.data(), bank.size()), "");
    EXPECT_EQ(validate_bank(bank.data(), bank.size(), {2, 0}), "");
    EXPECT_EQ(validate_bank(bank.data(), bank.size(), {2}),
              "sizes given for 1 groups, the bank has 2");
    EXPECT_EQ(validate_bank(bank.data(), bank.size(), {3, 0}),
              "group 0 element 2: offset 0x10001 is out of range");
    EXPECT_EQ(validate_bank(bank.data(), bank.size(), {2, 1}),
              "group 1: sub-table of 1 elements runs past the end of the bank");

    sprdll::store_u32(&bank[16], 0x30);
    EXPECT_EQ(validate_bank(bank.data(), bank.size(), {2, 0}),
              "group 0 element 0: offset 0x30 is out of range");
    sprdll::store_u32(&bank[12], 2);
    EXPECT_EQ(validate_bank(bank.data(), bank.size()), "group 1: offset 0x2 points into the index");
}

// Both palette bits: a 1024-byte palette and the count at 1028.
TEST(ValidateBank, BothPaletteBitsMeanA32BitPalette) {
    BankEncoder encoder({LineCoding::kTwoKind, ColourSource::kPal32});
    Sprite sprite = Sprite::blank(2, 1);
    sprite.pixels[1] = Pixel::opaque(3);
    encoder.add_sprite(sprite);
    Bytes bank = encoder.build();
    bank[0] |= 0x04;
    EXPECT_EQ(sprdll::bank::BankView(bank.data()).count(), 1u);
    EXPECT_EQ(sprdll::bank::BankView(bank.data()).index(), bank.data() + 1032);
    EXPECT_EQ(validate_bank(bank.data(), bank.size()), "");
}

}  // namespace
