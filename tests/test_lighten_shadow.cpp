// Lighten and shadow drawing: the sprite's coverage lightens or darkens the
// target per channel; blend pixels at the strengths scaled by their level,
// shade runs leave the target alone. 16-bit pixels go through the effect
// tables (a 5-bit channel gains S, a 6-bit green 2 S, saturating; shadow
// keeps (32 - S) / 32, 6-bit green (64 - 2 S) / 64, truncated); 32-bit
// pixels take a saturating byte-wise add or subtract of
// Pack(r, g, b) = (8 r) << 16 | (8 g) << 8 | 8 b.
#include <gtest/gtest.h>

#include "blend_support.h"
#include "target_fixture.h"
#include "test_support.h"

namespace {

using sprdll_test::blend_line;
using sprdll_test::copy_line;
using sprdll_test::half_shade_line;
using sprdll_test::lighten;
using sprdll_test::mixed_line;
using sprdll_test::RowCase;
using sprdll_test::shade_line;
using sprdll_test::shadow;

class LightenShadowRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(LightenShadowRow, WritesExactPixels) { sprdll_test::expect_row(GetParam()); }

using namespace sprdll_test::bank_kinds;

// 5:6:5 pixel 0x1234 is red 2, green 17, blue 20. At strengths (5, 10, 20):
// lighten (7, 37, 31) = 0x3CBF, shadow (2 x 27 / 32, 17 x 44 / 64,
// 20 x 12 / 32) = (1, 11, 7) = 0x0967. A blend pixel of level 16 uses
// floor(16 x S / 31): (2, 5, 10), so lighten (4, 27, 30) = 0x237E and shadow
// (1, 14, 13) = 0x09CD. Level 20 uses (3, 6, 12): lighten (5, 29, 31) =
// 0x2BBF.
INSTANTIATE_TEST_SUITE_P(
    Mode565, LightenShadowRow,
    ::testing::Values(
        RowCase{"lighten_copy", 0, lighten(5, 10, 20), kFourPal16, 0xFFFF, copy_line(1), 0,
                {0x1234}, {0x3CBF}},
        RowCase{"lighten_blend_level16", 0, lighten(5, 10, 20), kFourPal16, 0, blend_line(16), 0,
                {0x1234}, {0x237E}},
        RowCase{"shadow_copy", 0, shadow(5, 10, 20), kFourPal16, 0, copy_line(1), 0, {0x1234},
                {0x0967}},
        RowCase{"shadow_blend_level16", 0, shadow(5, 10, 20), kFourPal32, 0, blend_line(16), 0,
                {0x1234}, {0x09CD}},
        // A blend of level 0 is strength (0, 0, 0); of level 31 a copy pixel.
        RowCase{"lighten_blend_level0", 0, lighten(5, 10, 20), kFourPal16, 0, blend_line(0), 0,
                {0x1234}, {0x1234}},
        RowCase{"lighten_blend_level31", 0, lighten(5, 10, 20), kFourPal16, 0, blend_line(31), 0,
                {0x1234}, {0x3CBF}},
        // Copy, blend level 20, and a shade run that changes nothing.
        RowCase{"lighten_mixed_line", 0, lighten(5, 10, 20), kFourPal16, 0, mixed_line(20, 31), 0,
                {0x1234, 0x1234, 0x1234}, {0x3CBF, 0x2BBF, 0x1234}},
        RowCase{"shadow_shade_run_untouched", 0, shadow(31, 31, 31), kFourPal16, 0,
                shade_line(31), 0, {0x1234, 0xFFFF}, {0x1234, 0xFFFF}},
        RowCase{"lighten_half_shade_untouched", 0, lighten(31, 31, 31), kHalfPal16, 0,
                half_shade_line(), 0, {0x1234, 0x0000}, {0x1234, 0x0000}},
        // Strength 0 leaves every pixel as it was.
        RowCase{"lighten_zero_strength", 0, lighten(0, 0, 0), kFourPal16, 0, copy_line(2), 0,
                {0x1234, 0xFFFF}, {0x1234, 0xFFFF}},
        RowCase{"shadow_zero_strength", 0, shadow(0, 0, 0), kFourPal16, 0, copy_line(2), 0,
                {0x1234, 0xFFFF}, {0x1234, 0xFFFF}},
        // Strength 31: red and blue saturate at 31, green gains 62: a green of
        // 0 stops at 62 (0xFFDF), any other saturates.
        RowCase{"lighten_full_strength", 0, lighten(31, 31, 31), kFourPal16, 0, copy_line(3), 0,
                {0x1234, 0xF81F, 0x0000}, {0xFFFF, 0xFFDF, 0xFFDF}},
        // Strength 31: red and blue keep 1/32 (0), green keeps 2/64: 1 for a
        // green of 32 or more (0x0020), else 0.
        RowCase{"shadow_full_strength", 0, shadow(31, 31, 31), kFourPal16, 0, copy_line(3), 0,
                {0x1234, 0xFFFF, 0x0400}, {0x0000, 0x0020, 0x0020}},
        // Direct 16-bit colours: control stream 04 | 01 L | 00 S | 02 with two
        // colours stepped over.
        RowCase{"lighten_direct16", 0, lighten(5, 10, 20), kFourDirect16, 0,
                {0x04, 0x01, 20, 0x00, 31, 0x02}, 2, {0x1234, 0x1234, 0x1234},
                {0x3CBF, 0x2BBF, 0x1234}},
        RowCase{"shadow_direct16_half", 0, shadow(5, 10, 20), kHalfDirect16, 0,
                {0x04, 0x01, 16, 0x00, 0x02}, 2, {0x1234, 0x1234, 0x1234},
                {0x0967, 0x09CD, 0x1234}},
        // SPRF_RUNS is not tested.
        RowCase{"shadow_blend_bit_without_runs_bit", 0, shadow(5, 10, 20), kBlendNoRuns, 0,
                copy_line(1), 0, {0x1234}, {0x0967}},
        // Out of range: strengths 0x25, 0x2A, 0x34 act as 5, 10, 20; 0x125 is
        // read as its low byte 0x25.
        RowCase{"strengths_above_31_masked", 0, lighten(0x125, 0x2A, 0x34), kFourPal16, 0,
                copy_line(1), 0, {0x1234}, {0x3CBF}},
        RowCase{"shadow_strengths_above_31_masked", 0, shadow(0xE5, 0x4A, 0xF4), kFourPal16, 0,
                copy_line(1), 0, {0x1234}, {0x0967}},
        // Level 0x30 acts as 16.
        RowCase{"level_above_31_masked", 0, lighten(5, 10, 20), kFourPal16, 0, blend_line(0x30),
                0, {0x1234}, {0x237E}}));

// 5:5:5: the pixel is rebuilt from its channels, so bit 15 is dropped.
// 0x1234 is red 4, green 17, blue 20: lighten (5, 10, 20) gives (9, 27, 31)
// = 0x277F, shadow (4 x 27 / 32, 17 x 22 / 32, 20 x 12 / 32) = (3, 11, 7) =
// 0x0D67.
INSTANTIATE_TEST_SUITE_P(
    Mode555, LightenShadowRow,
    ::testing::Values(
        RowCase{"lighten_zero_strength_drops_bit15", 1, lighten(0, 0, 0), kFourPal16, 0,
                copy_line(2), 0, {0xFFFF, 0x1234}, {0x7FFF, 0x1234}},
        RowCase{"shadow_zero_strength_drops_bit15", 1, shadow(0, 0, 0), kFourPal16, 0,
                copy_line(1), 0, {0xFFFF}, {0x7FFF}},
        // Strength 1 keeps 31/32 of 31: (30, 30, 30) = 0x7BDE.
        RowCase{"shadow_strength1", 1, shadow(1, 1, 1), kFourPal16, 0, copy_line(1), 0, {0x7FFF},
                {0x7BDE}},
        RowCase{"lighten_copy", 1, lighten(5, 10, 20), kFourPal16, 0, copy_line(1), 0, {0x1234},
                {0x277F}},
        RowCase{"shadow_copy", 1, shadow(5, 10, 20), kFourPal16, 0, copy_line(1), 0, {0x1234},
                {0x0D67}}));

// 32 bits over 0x40404040 at strengths (31, 20, 10): Pack = 0x00F8A050, so
// lighten gives 0x40FFE090 and shadow 0x40000000; a blend of level 16 uses
// (16, 10, 5), Pack = 0x00805028: lighten 0x40C09068, shadow 0x40000018.
// Byte 3 keeps its value.
INSTANTIATE_TEST_SUITE_P(
    Mmx, LightenShadowRow,
    ::testing::Values(
        RowCase{"lighten_copy", 2, lighten(31, 20, 10), kFourPal32, 0, copy_line(1), 0,
                {0x40404040}, {0x40FFE090}},
        RowCase{"lighten_blend_level16", 2, lighten(31, 20, 10), kFourPal32, 0, blend_line(16), 0,
                {0x40404040}, {0x40C09068}},
        RowCase{"shadow_copy", 3, shadow(31, 20, 10), kFourPal32, 0, copy_line(1), 0,
                {0x40404040}, {0x40000000}},
        RowCase{"shadow_blend_level16", 2, shadow(31, 20, 10), kFourPal16, 0, blend_line(16), 0,
                {0x40404040}, {0x40000018}},
        RowCase{"lighten_zero_strength", 2, lighten(0, 0, 0), kFourPal32, 0, copy_line(1), 0,
                {0x12345678}, {0x12345678}},
        RowCase{"shadow_zero_strength", 2, shadow(0, 0, 0), kFourPal32, 0, copy_line(1), 0,
                {0x12345678}, {0x12345678}},
        // Pack(31, 31, 31) = 0x00F8F8F8.
        RowCase{"lighten_full_strength", 2, lighten(31, 31, 31), kFourPal32, 0, copy_line(1), 0,
                {0x40404040}, {0x40FFFFFF}},
        // 0xFF - 0xF8 = 7 per channel, byte 3 untouched.
        RowCase{"shadow_full_strength", 3, shadow(31, 31, 31), kFourPal32, 0, copy_line(2), 0,
                {0xFFFFFFFF, 0x40404040}, {0xFF070707, 0x40000000}},
        RowCase{"shadow_shade_run_untouched", 2, shadow(31, 31, 31), kFourPal32, 0,
                shade_line(31), 0, {0x40404040, 0xFFFFFFFF}, {0x40404040, 0xFFFFFFFF}},
        RowCase{"lighten_direct32_mixed", 2, lighten(31, 20, 10), kFourDirect32, 0,
                {0x04, 0x01, 16, 0x00, 31, 0x02}, 2, {0x40404040, 0x40404040, 0x40404040},
                {0x40FFE090, 0x40C09068, 0x40404040}},
        RowCase{"shadow_direct32_half", 2, shadow(31, 20, 10), kHalfDirect32, 0,
                {0x04, 0x01, 16, 0x00, 0x02}, 2, {0x40404040, 0x40404040, 0x40404040},
                {0x40000000, 0x40000018, 0x40404040}},
        // Out of range: 0xFF, 0x34, 0x2A act as 31, 20, 10 and spill into no
        // neighbouring byte.
        RowCase{"lighten_strengths_above_31_masked", 2, lighten(0xFF, 0x34, 0x2A), kFourPal32, 0,
                copy_line(1), 0, {0x40404040}, {0x40FFE090}},
        RowCase{"shadow_strengths_above_31_masked", 2, shadow(0x3F, 0x54, 0x4A), kFourPal32, 0,
                blend_line(16), 0, {0x40404040}, {0x40000018}},
        RowCase{"level_above_31_masked", 2, lighten(31, 20, 10), kFourPal32, 0, blend_line(0x30),
                0, {0x40404040}, {0x40C09068}}));

}  // namespace

namespace {

// Modes 4 and 5 select the 16-bit routines (bit 2 clear) but, being above
// 1, build no effect table: lighten and shadow refuse them rather than read
// a table that does not exist.
TEST(LightenShadowModes, RefusedAbove3WithoutA32BitSet) {
    sprdll_test::FixtureRecord r;
    r.width = 2;
    r.lines = {copy_line(2)};
    const sprdll_test::Bytes bank =
        sprdll_test::fixture_bank(kFourPal16, sprdll_test::palette16({0x1234, 0x1234}), {r});
    for (const int mode : {4, 5}) {
        sprdll_test::init_mode(mode);
        sprdll_test::TargetFixture<std::uint16_t> t(4, 2, 0, 0, 4, 2, 0x5555);
        EXPECT_EQ(AFF_SPRECL(bank.data(), t.surface(), 0, 0, 0, 5, 10, 20), 0) << mode;
        EXPECT_EQ(AFF_SPROMB(bank.data(), t.surface(), 0, 0, 0, 5, 10, 20), 0) << mode;
        EXPECT_EQ(t.pixels(), std::vector<std::uint16_t>(8, 0x5555)) << mode;
    }
}

}  // namespace
