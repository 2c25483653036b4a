// 5:5:5 to 5:6:5 conversion of the pixel streams of direct 16-bit banks:
// whole bank images before and after, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank_image_builder.h"
#include "core/bytes.h"
#include "sprdll.h"

namespace {

using sprdll_test::Bytes;
using sprdll_test::Direct16Line;
using sprdll_test::GuardedImage;
using sprdll_test::same_bytes;
using sprdll_test::Slot;
using sprdll_test::SpriteLayout;

using ColourMap = std::uint16_t (*)(std::uint16_t);

std::uint16_t unchanged(std::uint16_t p) { return p; }
// Blue stays, green and red move up a bit, bit 15 falls out.
std::uint16_t to565(std::uint16_t p) {
    return static_cast<std::uint16_t>((p & 0x001F) | ((p & 0xFFE0) << 1));
}
std::uint16_t to565_twice(std::uint16_t p) { return to565(to565(p)); }

Direct16Line line(std::vector<std::uint16_t> colours, Bytes control, ColourMap map) {
    for (std::uint16_t& c : colours) c = map(c);
    return {colours, control};
}

// Four-kind lines with level shades. Line 0: blend 2 (levels 10 1F),
// copy 1, shade 3 (level 0A), skip 1, copy 2, end. Line 1: shade 2
// (level 05), blend 1 (level 1F), blend 1 (level 03), end. Line 2: end.
SpriteLayout level_shade_sprite(ColourMap map) {
    return sprdll_test::direct16_sprite(
        9, {line({0x7FFF, 0x0421, 0x001F, 0x8000, 0x1234},
                 {0x0A, 0x10, 0x1F, 0x03, 0x12, 0x0A, 0x03, 0x08, 0x00}, map),
            line({0x5678, 0xFFFF}, {0x0E, 0x05, 0x01, 0x1F, 0x04, 0x03, 0x02}, map),
            line({}, {0x00}, map)});
}

// One line: copy 3, end, in four-kind coding.
SpriteLayout copy_sprite(ColourMap map) {
    return sprdll_test::direct16_sprite(3, {line({0x4210, 0xABCD, 0x03E0}, {0x14, 0x00}, map)});
}

// The same in two-kind coding.
SpriteLayout two_kind_copy_sprite(ColourMap map) {
    return sprdll_test::direct16_sprite(3, {line({0x4210, 0xABCD, 0x03E0}, {0x0A, 0x00}, map)});
}

// Four-kind lines with half shades. Line 0: copy 2, shade 4, copy 1, end.
// Line 1: skip 3, blend 2 (levels 08 10), shade 1, blend 1 (level 1F), end.
SpriteLayout half_shade_sprite(ColourMap map) {
    return sprdll_test::direct16_sprite(
        10, {line({0x7C00, 0x0001, 0x7FFF}, {0x0C, 0x1A, 0x00, 0x00}, map),
             line({0x0421, 0x8421, 0x3DEF}, {0x05, 0x03, 0x08, 0x10, 0x00, 0x01, 0x1F, 0x02}, map)});
}

// Two-kind lines. Line 0: skip 2, copy 2, end. Line 1: copy 3, skip 1,
// copy 1, end. Line 2: skip 128, skip 72, copy 1, end.
SpriteLayout two_kind_sprite(ColourMap map) {
    return sprdll_test::direct16_sprite(
        201, {line({0x1234, 0x5678}, {0x03, 0x03, 0x00}, map),
              line({0x7FFF, 0x0421, 0x001F, 0x8000}, {0x0A, 0x02, 0x01, 0x00}, map),
              line({0x6B5A}, {0xFF, 0x8E, 0x01, 0x00}, map)});
}

// Default positions that would change if taken for colours.
SpriteLayout with_default_position(SpriteLayout s, std::uint16_t x, std::uint16_t y) {
    s.default_x = x;
    s.default_y = y;
    return s;
}

struct BankCase {
    const char* name;
    std::uint32_t flags;
    std::vector<Slot> (*slots)(ColourMap);
};

std::vector<Slot> level_shade_slots(ColourMap m) {
    return {level_shade_sprite(m), std::nullopt, copy_sprite(m), std::nullopt};
}
std::vector<Slot> half_shade_slots(ColourMap m) {
    return {std::nullopt, half_shade_sprite(m), copy_sprite(m), std::nullopt};
}
std::vector<Slot> two_kind_slots(ColourMap m) {
    return {two_kind_sprite(m), std::nullopt, std::nullopt, two_kind_copy_sprite(m), std::nullopt};
}
std::vector<Slot> default_position_slots(ColourMap m) {
    return {with_default_position(level_shade_sprite(m), 0x7FFF, 0x0421), std::nullopt,
            with_default_position(copy_sprite(m), 0x8000, 0x03E0), std::nullopt};
}

Bytes bank_of(const BankCase& c, ColourMap map) {
    return sprdll_test::one_level_bank(c.flags, c.slots(map));
}

class DirectConversionTest : public ::testing::TestWithParam<BankCase> {};

TEST_P(DirectConversionTest, OnlyTheColoursChange) {
    GuardedImage bank(bank_of(GetParam(), unchanged));
    CONV_SPR32_64(bank.data());
    const Bytes expected = bank_of(GetParam(), to565);
    ASSERT_FALSE(same_bytes(expected, bank_of(GetParam(), unchanged)));
    EXPECT_TRUE(same_bytes(bank.image(), expected));
    EXPECT_TRUE(bank.guards_intact());
}

// No flag records the conversion: a second call converts again.
TEST_P(DirectConversionTest, SecondCallConvertsAgain) {
    GuardedImage bank(bank_of(GetParam(), unchanged));
    CONV_SPR32_64(bank.data());
    CONV_SPR32_64(bank.data());
    EXPECT_TRUE(same_bytes(bank.image(), bank_of(GetParam(), to565_twice)));
}

constexpr std::uint32_t kLevelShade = SPRF_RUNS | SPRF_BLEND | SPRF_DIRECT16;
constexpr std::uint32_t kHalfShade = kLevelShade | SPRF_HALFSHADE;
constexpr std::uint32_t kTwoKind = SPRF_RUNS | SPRF_DIRECT16;

INSTANTIATE_TEST_SUITE_P(
    Banks, DirectConversionTest,
    ::testing::Values(BankCase{"FourKindLevelShades", kLevelShade, level_shade_slots},
                      BankCase{"FourKindHalfShades", kHalfShade, half_shade_slots},
                      BankCase{"TwoKind", kTwoKind, two_kind_slots},
                      BankCase{"TwoKindIgnoresHalfShadeBit", kTwoKind | SPRF_HALFSHADE,
                               two_kind_slots},
                      BankCase{"DefaultPositions", kLevelShade | SPRF_DEFPOS,
                               default_position_slots}),
    [](const auto& info) { return std::string(info.param.name); });

// One line: copy 4, end. Its colours start at byte 28: flags, count, one
// index entry, the header, one line offset and the control offset.
TEST(DirectConversion, WorkedColours) {
    const SpriteLayout s = sprdll_test::direct16_sprite(
        4, {line({0x7FFF, 0x0421, 0x001F, 0x8000}, {0x0E, 0x00}, unchanged)});
    Bytes bank = sprdll_test::one_level_bank(kTwoKind, {s});
    CONV_SPR32_64(bank.data());
    const std::uint16_t expected[] = {0xFFDF, 0x0841, 0x001F, 0x0000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sprdll::load_u16(bank.data() + 28 + 2 * i), expected[i]) << i;
    }
}

// Only banks of run-coded direct 16-bit colours without a palette: without
// runs, with a palette (read as the count), with 32-bit colours (read as
// pairs of 16-bit ones) or with a two-level index nothing is converted.
TEST(DirectConversion, OtherBanksUntouched) {
    const std::uint32_t refused[] = {
        SPRF_DIRECT16,
        SPRF_DIRECT16 | SPRF_BLEND,
        kTwoKind | SPRF_PAL16,
        kTwoKind | SPRF_PAL32,
        kLevelShade | SPRF_PAL16 | SPRF_PAL32,
        kTwoKind | SPRF_DIRECT32,
        SPRF_RUNS | SPRF_DIRECT32,
        SPRF_RUNS | SPRF_INDEXED,
        SPRF_RUNS,
        kTwoKind | SPRF_DIRECT16 | SPRF_SPW,
    };
    for (std::uint32_t flags : refused) {
        const Bytes original = sprdll_test::one_level_bank(flags, level_shade_slots(unchanged));
        GuardedImage bank(original);
        CONV_SPR32_64(bank.data());
        EXPECT_TRUE(same_bytes(bank.image(), original)) << "flags " << flags;
        EXPECT_TRUE(bank.guards_intact()) << "flags " << flags;
    }
}

TEST(DirectConversion, BanksWithoutRecordsUntouched) {
    for (const std::vector<Slot>& slots :
         {std::vector<Slot>{}, std::vector<Slot>{std::nullopt, std::nullopt}}) {
        const Bytes original = sprdll_test::one_level_bank(kLevelShade, slots);
        GuardedImage bank(original);
        CONV_SPR32_64(bank.data());
        EXPECT_TRUE(same_bytes(bank.image(), original));
        EXPECT_TRUE(bank.guards_intact());
    }
}

}  // namespace
