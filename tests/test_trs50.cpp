// 50 % transparency: copy pixels averaged with the target, blends and shades
// at half their level, in both 16-bit layouts and in the 32-bit set.
// half(v) = (v & halving mask) >> 1; fade(L, p) keeps (31 - L) / 32 of p;
// mix(w; p, q) = (p x (32 - w) + q x w) >> 5 and scale(m; p) = (p x m) >> 5
// per byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "blend_support.h"
#include "fixture_bank.h"
#include "target_fixture.h"
#include "test_support.h"

namespace {

using sprdll_test::blend_line;
using sprdll_test::copy_line;
using sprdll_test::half_shade_line;
using sprdll_test::mixed_line;
using sprdll_test::RowCase;
using sprdll_test::shade_line;
using sprdll_test::trs50;

class Trs50Row : public ::testing::TestWithParam<RowCase> {};

TEST_P(Trs50Row, WritesExactPixels) { sprdll_test::expect_row(GetParam()); }

using namespace sprdll_test::bank_kinds;

// 5:6:5: half(0xFFFF) = (0xFFFF & 0xF7DE) >> 1 = 0x7BEF, half(0x4208) =
// 0x2104; fade(15, 0xFFFF) = 0x7BEF, fade(8, 0xFFFF) = 0xB5B6,
// fade(10, 0xFFFF) = 0xA534, fade(0, 0x8410) = (15, 31, 15) = 0x7BEF.
INSTANTIATE_TEST_SUITE_P(
    Mode565, Trs50Row,
    ::testing::Values(
        // half(0xFFFF) + half(0) = 0x7BEF.
        RowCase{"copy_white_over_black", 0, trs50(), kFourPal16, 0xFFFF, copy_line(1), 0,
                {0x0000}, {0x7BEF}},
        // 0x7BEF + 0x7BEF = 0xF7DE: a channel of 31 over 31 gives 30.
        RowCase{"copy_white_over_white", 0, trs50(), kFourPal16, 0xFFFF, copy_line(1), 0,
                {0xFFFF}, {0xF7DE}},
        // The whole entry goes through half(), which keeps its low half:
        // half(0xABCDFFFF) = 0x7BEF.
        RowCase{"pal32_entry_halved_to_16_bits", 0, trs50(), kFourPal32, 0xABCDFFFF,
                copy_line(1), 0, {0x0000}, {0x7BEF}},
        // Level 31 shades at level 15: fade(15, 0xFFFF).
        RowCase{"shade_level31_at_15", 0, trs50(), kFourPal16, 0, shade_line(31), 0,
                {0xFFFF, 0xFFFF}, {0x7BEF, 0x7BEF}},
        // Level 16 at 8.
        RowCase{"shade_level16_at_8", 0, trs50(), kFourPal32, 0, shade_line(16), 0,
                {0xFFFF, 0xFFFF}, {0xB5B6, 0xB5B6}},
        // Level 1 at 0: half(0x4208) + fade(0, 0x8410) = 0x2104 + 0x7BEF.
        RowCase{"blend_level1_keeps_31_32", 0, trs50(), kFourPal16, 0x4208, blend_line(1), 0,
                {0x8410}, {0x9CF3}},
        // half(0xFFFF) + fade(15, 0xFFFF) = 0x7BEF + 0x7BEF.
        RowCase{"blend_level31", 0, trs50(), kFourPal16, 0xFFFF, blend_line(31), 0, {0xFFFF},
                {0xF7DE}},
        // No saturation: 0x2104 + fade(0, 0xFFFF) = 0x2104 + 0xF79E; blue 4 + 30
        // carries into green 8 + 60 + 1, which carries into red 4 + 30 + 1; the
        // carry out of bit 15 is lost: (3, 5, 2) = 0x18A2.
        RowCase{"blend_carries_unsaturated", 0, trs50(), kFourPal16, 0x4208, blend_line(0), 0,
                {0xFFFF}, {0x18A2}},
        // Copy half(q) + half(p) = 0x2104 + 0x7BEF; blend level 20:
        // half(q) + fade(10, p) = 0x2104 + 0xA534; shade level 31 at 15.
        RowCase{"mixed_line", 0, trs50(), kFourPal16, 0x4208, mixed_line(20, 31), 0,
                {0xFFFF, 0xFFFF, 0xFFFF}, {0x9CF3, 0xC638, 0x7BEF}},
        // Half shade: h = half(0xFFFF) = 0x7BEF, h + half(h) = 0x7BEF + 0x39E7.
        RowCase{"half_shade_three_quarters", 0, trs50(), kHalfPal16, 0, half_shade_line(), 0,
                {0xFFFF, 0xFFFF}, {0xB5D6, 0xB5D6}},
        RowCase{"half_shade_pal32", 0, trs50(), kHalfPal32, 0, half_shade_line(), 0,
                {0xFFFF, 0x0000}, {0xB5D6, 0x0000}},
        // Levels 0x3F and 0x2F act as 31 and 15: blend half(q) + fade(15, p),
        // shade fade(7, 0xFFFF) = 0xBDF7 (not level 0x2F >> 1 = 23).
        RowCase{"levels_above_31_masked", 0, trs50(), kFourPal16, 0xFFFF, mixed_line(0x3F, 0x2F),
                0, {0xFFFF, 0xFFFF, 0xFFFF}, {0xF7DE, 0xF7DE, 0xBDF7}}));

// 5:5:5: half(0x7FFF) = (0x7FFF & 0x7BDE) >> 1 = 0x3DEF; bit 15 never
// survives halving.
INSTANTIATE_TEST_SUITE_P(
    Mode555, Trs50Row,
    ::testing::Values(
        RowCase{"copy_white_over_black", 1, trs50(), kFourPal16, 0x7FFF, copy_line(1), 0,
                {0x0000}, {0x3DEF}},
        // half(0xFFFF) + half(0xFFFF) = 0x3DEF + 0x3DEF = 0x7BDE.
        RowCase{"copy_drops_bit15", 1, trs50(), kFourPal32, 0xFFFF, copy_line(1), 0, {0xFFFF},
                {0x7BDE}},
        // fade(15, 0x7FFF) = (15, 15, 15).
        RowCase{"shade_level31_at_15", 1, trs50(), kFourPal16, 0, shade_line(31), 0,
                {0x7FFF, 0x7FFF}, {0x3DEF, 0x3DEF}},
        // h = 0x3DEF, h + half(h) = 0x3DEF + 0x1CE7.
        RowCase{"half_shade_three_quarters", 1, trs50(), kHalfPal16, 0, half_shade_line(), 0,
                {0x7FFF, 0x7FFF}, {0x5AD6, 0x5AD6}}));

INSTANTIATE_TEST_SUITE_P(
    Mmx, Trs50Row,
    ::testing::Values(
        // half(0xFFFFFFFF) + half(0) with mask 0x00FEFEFE: the top byte is 0.
        RowCase{"copy_white_over_black", 2, trs50(), kFourPal32, 0xFFFFFFFF, copy_line(1), 0,
                {0x00000000}, {0x007F7F7F}},
        RowCase{"copy_white_over_white", 3, trs50(), kFourPal32, 0xFFFFFFFF, copy_line(1), 0,
                {0xFFFFFFFF}, {0x00FEFEFE}},
        // mix(31 >> 1 = 15; 0, 255) = 3825 >> 5 = 119, the top byte too.
        RowCase{"blend_level31", 2, trs50(), kFourPal32, 0xFFFFFFFF, blend_line(31), 0,
                {0x00000000}, {0x77777777}},
        // Level 0x3F acts as 31.
        RowCase{"blend_level_above_31_masked", 2, trs50(), kHalfPal32, 0xFFFFFFFF,
                blend_line(0x3F), 0, {0x00000000}, {0x77777777}},
        // Shades use the full level: scale(31 - 0; 255) = 247.
        RowCase{"shade_level0_full_level", 2, trs50(), kFourPal32, 0, shade_line(0), 0,
                {0xFFFFFFFF, 0xFFFFFFFF}, {0xF7F7F7F7, 0xF7F7F7F7}},
        // scale(31 - 16; 255) = 119.
        RowCase{"shade_level16_full_level", 2, trs50(), kFourPal32, 0, shade_line(16), 0,
                {0xFFFFFFFF, 0xFFFFFFFF}, {0x77777777, 0x77777777}},
        // The half shade halves as plain drawing does.
        RowCase{"half_shade_halves", 2, trs50(), kHalfPal32, 0, half_shade_line(), 0,
                {0xFFFFFFFF, 0xFFFFFFFF}, {0x007F7F7F, 0x007F7F7F}}));

// A 32-bit level shade that crosses clip right keeps the full level:
// a 12-pixel shade at level 0 from column 1 of a target clipped to [1, 11).
TEST(Trs50Mmx, ShadeCrossingClipRightKeepsTheFullLevel) {
    sprdll_test::init_mode(2);
    sprdll_test::FixtureRecord r;
    r.width = 12;
    r.lines = {{0x5E, 0x00, 0x02}};  // shade run of (0x5E >> 3) + 1 = 12 at level 0, end
    const sprdll_test::Bytes bank =
        sprdll_test::fixture_bank(kFourPal32, sprdll_test::palette32({}), {r});
    sprdll_test::TargetFixture<std::uint32_t> t(13, 3, 1, 1, 11, 2, 0xFFFFFFFF);
    ASSERT_EQ(AFF_SPRTRS50(bank.data(), t.surface(), 1, 1, 0), 1);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 13; ++x) {
            // scale(31; 255) = 247 inside the clip.
            const std::uint32_t want = t.inside_clip(x, y) ? 0xF7F7F7F7 : 0xFFFFFFFF;
            EXPECT_EQ(t.at(x, y), want) << x << "," << y;
        }
    }
}

}  // namespace
