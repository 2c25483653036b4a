// Plain drawing: the arithmetic of each run kind in each routine set, on
// one-line sprites with exact bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixture_bank.h"
#include "target_fixture.h"
#include "test_support.h"

namespace {

using sprdll_test::Bytes;
using sprdll_test::FixtureRecord;

// Draws one-line sprites through AFF_SPR and compares the pixels with exact values. Each table
// case carries its mode, bank flags, palette, coded line and target fill; check_row builds a bank
// from them, draws it inside a clipped target and reads the row back. The mode picks the pixel
// type, 16-bit below 2 and 32-bit from 2 up. Two separate tests cover direct-colour lines, which
// hold a pixel stream and a control stream in place of palette indices.
struct RunCase {
    const char* name;
    int mode;
    std::uint32_t flags;
    std::vector<std::uint32_t> palette;  // first entries; 16- or 32-bit by flags
    Bytes line;
    std::uint32_t fill;
    // The length also sets the sprite's width, so a trailing fill value adds a column that the
    // line must leave alone.
    std::vector<std::uint32_t> expected;  // the first pixels of the row
};

// The suite is instantiated without a name generator, so the tests are numbered and this output is
// what ties a failure to its case.
std::ostream& operator<<(std::ostream& os, const RunCase& c) { return os << c.name; }

Bytes palette_for(const RunCase& c) {
    if (c.flags & SPRF_PAL32) return sprdll_test::palette32(c.palette);
    // The range constructor narrows each 32-bit value to its low 16 bits, so 16-bit cases should
    // list values no larger than 0xFFFF.
    std::vector<std::uint16_t> entries(c.palette.begin(), c.palette.end());
    return sprdll_test::palette16(entries);
}

template <class Pixel>
void check_row(const RunCase& c) {
    FixtureRecord r;
    r.width = static_cast<std::uint16_t>(c.expected.size());
    r.lines = {c.line};
    const Bytes bank = sprdll_test::fixture_bank(c.flags, palette_for(c), {r});
    // The clip covers columns 1 to 10 of row 1 and the sprite starts at its top left corner. A
    // case with more than 10 expected pixels would be cut on the right; the longest has 7.
    sprdll_test::TargetFixture<Pixel> target(12, 3, 1, 1, 11, 2, static_cast<Pixel>(c.fill));
    ASSERT_EQ(AFF_SPR(bank.data(), target.surface(), 1, 1, 0), 1);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(target.at(1 + static_cast<int>(i), 1), static_cast<Pixel>(c.expected[i]))
            << "pixel " << i;
    }
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(target.at(x, 0), static_cast<Pixel>(c.fill));
        EXPECT_EQ(target.at(x, 2), static_cast<Pixel>(c.fill));
    }
}

class PlainRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(PlainRunTest, WritesExactPixels) {
    const RunCase& c = GetParam();
    sprdll_test::init_mode(c.mode);
    // The pixel type must match the mode, since it sets the size of the target that the draw
    // routine writes to.
    if (c.mode >= 2) {
        check_row<std::uint32_t>(c);
    } else {
        check_row<std::uint16_t>(c);
    }
}

using namespace sprdll_test::bank_kinds;

// FourKind line: blend(level L, index 1), end.  02 L 01 02
Bytes blend_line(std::uint8_t level) { return {0x02, level, 0x01, 0x02}; }
// FourKind line: shade run of 2 at level L, end.  0E L 02
Bytes shade_line(std::uint8_t level) { return {0x0E, level, 0x02}; }
// Half-shade line: shade run of 2, end.  0E 02
const Bytes kHalfShadeLine = {0x0E, 0x02};

// In the 16-bit modes a blend adds the palette colour unscaled to the darkened target, without
// clamping: at level 0, 0xFFFF darkens to 0xF79E, and adding 0xF800 gives 0x1EF9E, kept as 0xEF9E.
// In the 32-bit modes the colour is scaled too: 0xFF at level 31 gives 255 * 31 / 32 = 247, or
// 0xF7. Shade at level 0 still darkens there, while blend at level 0 keeps the target.
INSTANTIATE_TEST_SUITE_P(
    RunArithmetic, PlainRunTest,
    ::testing::Values(
        // The line 02 10 04 07 05 06 12 0A 02: blend (16, index 4), copy 5 and 6,
        // shade of three at level 10.
        RunCase{"four_pal16_mixed_line", 0, kFourPal16, {0, 0, 0, 0, 0x1000, 0xAAAA, 0x5555},
                {0x02, 0x10, 0x04, 0x07, 0x05, 0x06, 0x12, 0x0A, 0x02}, 0xFFFF,
                {0x83AE, 0xAAAA, 0x5555, 0xA534, 0xA534, 0xA534, 0xFFFF}},
        RunCase{"blend_level31_writes_colour", 0, kFourPal16, {0, 0x1234}, blend_line(31), 0xFFFF,
                {0x1234, 0xFFFF}},
        RunCase{"blend_level0_adds_31_32_of_target", 0, kFourPal16, {0, 0x0001}, blend_line(0),
                0xFFFF, {0xF79F}},
        RunCase{"blend_unsaturated_carry_565", 0, kFourPal16, {0, 0xF800}, blend_line(0), 0xFFFF,
                {0xEF9E}},
        RunCase{"blend_pal32_low_half_565", 0, kFourPal32, {0, 0xABCD1234}, blend_line(31), 0,
                {0x1234}},
        RunCase{"shade_level0_565", 0, kFourPal16, {}, shade_line(0), 0xFFFF, {0xF79E, 0xF79E}},
        RunCase{"shade_level16_565", 0, kFourPal16, {}, shade_line(16), 0x8410, {0x39E7, 0x39E7}},
        RunCase{"shade_level31_565", 0, kFourPal16, {}, shade_line(31), 0xFFFF, {0, 0}},
        RunCase{"shade_level0_555", 1, kFourPal16, {}, shade_line(0), 0xFFFF, {0x7BBE, 0x7BBE}},
        RunCase{"shade_level16_555", 1, kFourPal16, {}, shade_line(16), 0x7FFF, {0x39CE, 0x39CE}},
        RunCase{"half_shade_565", 0, kHalfPal16, {}, kHalfShadeLine, 0xFFFF, {0x7BEF, 0x7BEF}},
        RunCase{"half_shade_555", 1, kHalfPal32, {}, kHalfShadeLine, 0x7FFF, {0x3DEF, 0x3DEF}},
        RunCase{"half_shade_555_drops_bit15", 1, kHalfPal16, {}, kHalfShadeLine, 0xFFFF,
                {0x3DEF, 0x3DEF}},
        RunCase{"two_kind_copy_pal16", 0, kTwoPal16, {0, 0, 0, 0, 0, 0, 0, 0x0707, 0, 0x0909},
                {0x05, 0x03, 0x07, 0x09, 0x00}, 0x1111,
                {0x1111, 0x1111, 0x1111, 0x0707, 0x0909, 0x1111}},
        RunCase{"mmx_copy_whole_entry", 2, kFourPal32, {0, 0, 0, 0, 0, 0xAABBCCDD, 0x11223344},
                {0x0C, 0x05, 0x06, 0x00}, 0, {0xAABBCCDD, 0x11223344}},
        RunCase{"mmx_blend_level16", 2, kFourPal32, {0, 0x00FF00FF}, blend_line(16), 0,
                {0x007F007F}},
        RunCase{"mmx_blend_level31", 3, kFourPal32, {0, 0xFFFFFFFF}, blend_line(31), 0,
                {0xF7F7F7F7}},
        RunCase{"mmx_blend_level0_keeps_target", 2, kFourPal32, {0, 0xFFFFFFFF}, blend_line(0),
                0x12345678, {0x12345678}},
        RunCase{"mmx_shade_level0", 2, kFourPal32, {}, shade_line(0), 0xFFFFFFFF,
                {0xF7F7F7F7, 0xF7F7F7F7}},
        RunCase{"mmx_shade_level31", 2, kFourPal32, {}, shade_line(31), 0xFFFFFFFF, {0, 0}},
        RunCase{"mmx_half_shade_clears_top_byte", 2, kHalfPal32, {}, kHalfShadeLine, 0xFFFFFFFF,
                {0x007F7F7F, 0x007F7F7F}}));

// Direct-colour lines: colours from the pixel stream, levels from the
// control stream.
TEST(PlainDirect, Direct16FourKindReadsBothStreams) {
    sprdll_test::init_mode(0);
    FixtureRecord r;
    // One more than the three pixels the line codes, so column 4 of the target must keep its fill.
    r.width = 4;
    // blend (level 31, colour 0x1234), copy 0xBEEF, shade 1 at level 31.
    r.direct = {{{0x34, 0x12, 0xEF, 0xBE}, {0x02, 31, 0x03, 0x02, 31, 0x02}}};
    const Bytes bank = sprdll_test::fixture_bank(0x0B0, {}, {r});
    sprdll_test::TargetFixture<std::uint16_t> target(6, 1, 0, 0, 6, 1, 0xFFFF);
    ASSERT_EQ(AFF_SPR(bank.data(), target.surface(), 1, 0, 0), 1);
    const std::uint16_t expected[] = {0xFFFF, 0x1234, 0xBEEF, 0x0000, 0xFFFF, 0xFFFF};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(target.at(x, 0), expected[x]) << x;
}

TEST(PlainDirect, Direct32TwoKindCopiesWholeColours) {
    sprdll_test::init_mode(2);
    FixtureRecord r;
    r.width = 3;
    // The first 01 skips a pixel and the second, coming after a skip, copies one. The skip uses up
    // nothing from the pixel stream, so the single colour lands in column 1. Colour bytes are
    // stored low byte first.
    r.direct = {{{0x44, 0x33, 0x22, 0x11}, {0x01, 0x01, 0x00}},
                {{0xDD, 0xCC, 0xBB, 0xAA, 0x04, 0x03, 0x02, 0x01}, {0x06, 0x00}}};
    const Bytes bank = sprdll_test::fixture_bank(0x120, {}, {r});
    sprdll_test::TargetFixture<std::uint32_t> target(3, 2, 0, 0, 3, 2, 0);
    ASSERT_EQ(AFF_SPR(bank.data(), target.surface(), 0, 0, 0), 1);
    EXPECT_EQ(target.at(0, 0), 0u);
    EXPECT_EQ(target.at(1, 0), 0x11223344u);
    EXPECT_EQ(target.at(0, 1), 0xAABBCCDDu);
    EXPECT_EQ(target.at(1, 1), 0x01020304u);
    // The second line ends after two pixels of a width of three, so the last column keeps the fill
    // of 0.
    EXPECT_EQ(target.at(2, 1), 0u);
}

}  // namespace
