// The bank validator: well-formed banks and single faults planted in them,
// each named with the sprite, line, bank offset and rule; and the calls that
// must stay safe on banks it accepts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bank/bank_validate.h"
#include "bank/bank_view.h"
#include "bank_image_builder.h"
#include "core/bytes.h"
#include "sprdll.h"
#include "sprdll/encoder/bank_encoder.h"
#include "test_support.h"

namespace {

using sprdll::bank::BankVerdict;
using sprdll::bank::check_bank;
using sprdll::bank::validate_bank;
using namespace sprdll::encoder;
using namespace sprdll_test::bank_kinds;
using Bytes = std::vector<std::uint8_t>;

// A two-kind bank of direct 16-bit colours with one 4 x 2 sprite: line 0
// is two transparent pixels and two colours, line 1 one colour.
Bytes direct_bank() {
    return {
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
}

// Groups [sprite, empty] and [] built by the encoder, two-kind direct 16-bit:
//   8: group entries 8, 36     16: group 0's sub-table (12, 0)
//   24: element 0, 1 x 1       44: group 1's empty sub-table, at the end
Bytes encoded_two_level_bank() {
    Sprite one = Sprite::blank(1, 1);
    one.pixels[0] = Pixel::opaque(0x1111);
    BankEncoder encoder({LineCoding::kTwoKind, ColourSource::kDirect16, false, true});
    encoder.add_group({one, std::nullopt});
    encoder.add_group({});
    return encoder.build();
}

// Paletted, sub-tables side by side: group 0 [one sprite] at 528, group 1
// [empty] at 532.
Bytes adjacent_sub_tables_bank() {
    sprdll_test::SpriteLayout s;
    s.lines = {{0x02, 0x05, 0x00}};
    return sprdll_test::two_level_bank(kTwoPal16 | SPRF_SPW, {{s}, {std::nullopt}});
}

// Paletted, two slots: sprite 0 (1 x 1, hot spot (1, 1)) at 528 is an empty
// line followed by three zero bytes and a line that copies index 5; slot 1
// is empty. Pointing slot 1 at 532 makes sprite 0's hot spot and line
// offset table a well-formed 1 x 1 record whose line is that copy.
Bytes paletted_bank() {
    sprdll_test::SpriteLayout s;
    s.hot_x = 1;
    s.hot_y = 1;
    s.lines = {{0x00, 0x00, 0x00, 0x00, 0x02, 0x05, 0x00}};
    return sprdll_test::one_level_bank(kTwoPal16, {s, std::nullopt});
}

struct Edit {
    std::size_t at;
    std::uint32_t value;  // stored as 32 bits when wide, else one byte
    bool wide;
};

struct Plant {
    const char* name;
    Bytes (*fixture)();
    std::vector<Edit> edits;
    std::size_t size;                  // bytes handed to the validator (0: all)
    std::vector<std::uint32_t> groups; // group sizes (empty: none given)
    BankVerdict verdict;
    std::string message;
};

void PrintTo(const Plant& p, std::ostream* os) { *os << p.name; }

Bytes planted(const Plant& p) {
    Bytes bank = p.fixture();
    for (const Edit& e : p.edits) {
        if (e.wide) {
            sprdll::store_u32(&bank[e.at], e.value);
        } else {
            bank[e.at] = static_cast<std::uint8_t>(e.value);
        }
    }
    if (p.size != 0) bank.resize(p.size);
    return bank;
}

class PlantedFaultTest : public ::testing::TestWithParam<Plant> {};

TEST_P(PlantedFaultTest, NamesTheFault) {
    const Plant& p = GetParam();
    const Bytes bank = planted(p);
    const auto check = check_bank(bank.data(), bank.size(), p.groups);
    EXPECT_EQ(check.verdict, p.verdict);
    EXPECT_EQ(check.message, p.message);
    EXPECT_EQ(validate_bank(bank.data(), bank.size(), p.groups), p.message);
}

constexpr auto kValid = BankVerdict::kValid;
constexpr auto kInvalid = BankVerdict::kInvalid;

INSTANTIATE_TEST_SUITE_P(
    DirectBank, PlantedFaultTest,
    ::testing::Values(
        Plant{"WellFormed", direct_bank, {}, 0, {}, kValid, ""},
        Plant{"EmptySlotIsFine", direct_bank, {{8, 0, true}}, 0, {}, kValid, ""},
        Plant{"NotRunCoded", direct_bank, {{0, 0x80, true}}, 0, {}, kInvalid,
              "flags 0x80, offset 0x0: lines are not run-coded (0x020 clear)"},
        Plant{"BothDirectFlags", direct_bank, {{0, 0x1A0, true}}, 0, {}, kInvalid,
              "flags 0x1A0, offset 0x0: both direct-colour flags 0x080 and 0x100 set"},
        Plant{"DirectWithPalette", direct_bank, {{0, 0xA4, true}}, 0, {}, kInvalid,
              "flags 0xA4, offset 0x0: direct-colour bank with palette or index flags set"},
        Plant{"PalettedWithoutPalette", direct_bank, {{0, 0x60, true}}, 0, {}, kInvalid,
              "flags 0x60, offset 0x0: paletted bank without a palette"},
        Plant{"NoColourSource", direct_bank, {{0, 0x20, true}}, 0, {}, kInvalid,
              "flags 0x20, offset 0x0: no colour source (0x040, 0x080 and 0x100 clear)"},
        Plant{"HalfShadeWithoutBlend", direct_bank, {{0, 0x2A0, true}}, 0, {}, kInvalid,
              "flags 0x2A0, offset 0x0: half-shade flag 0x200 set without the blend flag "
              "0x010"},
        Plant{"TwoLevelWithDefaultPositions", direct_bank, {{0, 0x8A1, true}}, 0, {}, kInvalid,
              "flags 0x8A1, offset 0x0: two-level bank with default positions (0x800)"},
        Plant{"NoFlagsWord", direct_bank, {}, 3, {}, kInvalid,
              "flags, offset 0x0: bank of 3 bytes has no flags word"},
        Plant{"NoCount", direct_bank, {}, 6, {}, kInvalid,
              "count, offset 0x4: bank of 6 bytes ends before its count"},
        Plant{"IndexTooLong", direct_bank, {{4, 100, true}}, 0, {}, kInvalid,
              "index, offset 0x8: 100 entries run past the end of the bank"},
        Plant{"EntryIntoIndex", direct_bank, {{8, 2, true}}, 0, {}, kInvalid,
              "sprite 0, offset 0x8: entry 0x2 points into the index"},
        Plant{"EntryOutOfRange", direct_bank, {{8, 0x1000, true}}, 0, {}, kInvalid,
              "sprite 0, offset 0x8: entry 0x1000 points past the end of the bank"},
        Plant{"HeaderCut", direct_bank, {{8, 33, true}}, 0, {}, kInvalid,
              "sprite 0, offset 0x29: record header runs past the end of the bank"},
        Plant{"ZeroWidth", direct_bank, {{12, 0, false}}, 0, {}, kInvalid,
              "sprite 0, offset 0xC: empty record (0 x 2)"},
        Plant{"TableTooLong", direct_bank, {{15, 1, false}}, 0, {}, kInvalid,
              "sprite 0, offset 0x14: line offset table of 258 entries runs past the end of "
              "the bank"},
        Plant{"FirstLineNotAtZero", direct_bank, {{20, 1, true}}, 0, {}, kInvalid,
              "sprite 0, line 0, offset 0x14: line offset table entry is 0x1, not 0"},
        Plant{"TableDisagrees", direct_bank, {{24, 9, true}}, 0, {}, kInvalid,
              "sprite 0, line 1, offset 0x18: line offset table entry is 0x9 but line 0 ends "
              "at 0x8"},
        Plant{"ControlOffsetPastEnd", direct_bank, {{28, 0xFF, true}}, 0, {}, kInvalid,
              "sprite 0, line 0, offset 0x1C: control offset points past the end of the bank"},
        Plant{"RunsWiderThanSprite", direct_bank, {{43, 0x05, false}}, 0, {}, kInvalid,
              "sprite 0, line 0, offset 0x1C: runs cover 5 pixels, wider than the sprite's 4"},
        Plant{"LastEndCodeCut", direct_bank, {}, 46, {}, kInvalid,
              "sprite 0, line 1, offset 0x24: line runs past the end of the bank without an "
              "end code"},
        // A 00 after a skip run is one more skipped pixel, not an end code.
        Plant{"ZeroAfterSkipReadsOn", direct_bank, {{43, 0x00, false}}, 0, {}, kInvalid,
              "sprite 0, line 0, offset 0x1C: line runs past the end of the bank without an "
              "end code"},
        // The holes the fuzzer found. Line 1's control stream moved onto line
        // 0's, which starts inside line 1's colours: converting line 1 would
        // rewrite line 0's control bytes.
        Plant{"ControlStreamInsidePixelStream", direct_bank, {{36, 6, true}}, 0, {}, kInvalid,
              "sprite 0, line 0, offset 0x2A: control stream 0x2A-0x2C shares bytes with "
              "sprite 0 line 1's control offset and pixel stream 0x24-0x2B"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    OtherBanks, PlantedFaultTest,
    ::testing::Values(
        Plant{"PalettedWellFormed", paletted_bank, {}, 0, {}, kValid, ""},
        // Sprite 1's header starts inside sprite 0's: moving sprite 0's hot
        // spot would rewrite sprite 1's width and height.
        Plant{"HeaderInsideAnotherHeader", paletted_bank, {{524, 12, true}}, 0, {}, kInvalid,
              "sprite 1, offset 0x214: record header 0x214-0x21B shares bytes with sprite 0's "
              "record header 0x210-0x217"},
        Plant{"TwoSlotsOneRecord", paletted_bank, {{524, 8, true}}, 0, {}, kInvalid,
              "sprite 1, offset 0x210: record header 0x210-0x217 shares bytes with sprite 0's "
              "record header 0x210-0x217"},
        // Without group sizes not one element is looked at: never "valid".
        Plant{"TwoLevelWithoutSizes", encoded_two_level_bank, {}, 0, {},
              BankVerdict::kElementsUnchecked,
              "index, offset 0x8: elements of the 2 groups not checked: a sub-table holds no "
              "count, give the group sizes"},
        Plant{"TwoLevelWithSizes", encoded_two_level_bank, {}, 0, {2, 0}, kValid, ""},
        Plant{"TwoLevelWithoutGroups", encoded_two_level_bank, {{4, 0, true}}, 0, {}, kValid,
              ""},
        Plant{"TooFewSizes", encoded_two_level_bank, {}, 0, {2}, kInvalid,
              "count, offset 0x4: sizes given for 1 groups, the bank has 2"},
        Plant{"SubTablePastEnd", encoded_two_level_bank, {}, 0, {2, 1}, kInvalid,
              "group 1, offset 0x2C: sub-table of 1 elements runs past the end of the bank"},
        Plant{"ElementPastEnd", encoded_two_level_bank, {{16, 0x30, true}}, 0, {2, 0},
              kInvalid,
              "group 0 element 0, offset 0x10: entry 0x30 points past the end of the bank"},
        Plant{"GroupIntoIndex", encoded_two_level_bank, {{12, 2, true}}, 0, {}, kInvalid,
              "group 1, offset 0xC: entry 0x2 points into the index"},
        // A size beyond the sub-table: entry 2 is element 0's width and height.
        Plant{"SizeBeyondSubTable", encoded_two_level_bank, {}, 0, {3, 0}, kInvalid,
              "group 0 element 2, offset 0x18: entry 0x10001 points past the end of the bank"},
        // A stated size of 2 makes group 0's sub-table run into group 1's.
        Plant{"SubTablesOverlap", adjacent_sub_tables_bank, {}, 0, {2, 1}, kInvalid,
              "group 1, offset 0x214: sub-table 0x214-0x217 shares bytes with group 0's "
              "sub-table 0x210-0x217"},
        Plant{"SubTablesSideBySide", adjacent_sub_tables_bank, {}, 0, {1, 1}, kValid, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Calls that refuse what the validator cannot rule out ---------------

// Accepted banks handed to the calls that once read past them: GET_SPWZ on
// a one-level bank took a record's size for an element offset, and
// SPW_COLLISION read a two-kind two-level bank as four-kind lines.
TEST(AcceptedBanks, OneLevelBankHasNoElementZone) {
    sprdll_test::GuardedImage bank(direct_bank());
    ASSERT_EQ(validate_bank(bank.data(), direct_bank().size()), "");
    const TargetSurface target{nullptr, 0, 0, 100, 0, 100};
    std::array<std::int32_t, 4> zone{7, 8, 9, 10};
    GET_SPWZ(bank.data(), &target, 0, 0, zone.data());
    EXPECT_EQ(zone, (std::array<std::int32_t, 4>{7, 8, 0, 0}));
    EXPECT_TRUE(bank.guards_intact());
}

TEST(AcceptedBanks, TwoKindElementsNeverCollide) {
    const Bytes bank = encoded_two_level_bank();
    ASSERT_EQ(validate_bank(bank.data(), bank.size(), {2, 0}), "");
    const std::int32_t point[2] = {0, 0};  // the element's one opaque pixel
    EXPECT_EQ(SPW_COLLISION(bank.data(), point, 0, 0), 0);
}

// ---- Levels -------------------------------------------------------------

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
    EXPECT_EQ(fault_with_level(Pixel::edge(5, 0x1111), 40),
              "sprite 0, line 0, offset 0x18: level 40 above 31");
    EXPECT_EQ(fault_with_level(Pixel::shade(3), 32),
              "sprite 0, line 0, offset 0x18: level 32 above 31");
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
