// Variable transparency: copy, blend and shade runs mixed by an opacity O,
// in both 16-bit layouts and in the 32-bit set, on one-line sprites.
// fade(L, p) keeps (31 - L) / 32 of every channel of p; s(O, L) is
// floor(L x O / 31); mix(w; p, q) = (p x (32 - w) + q x w) >> 5 and
// scale(m; p) = (p x m) >> 5 per byte.
#include <gtest/gtest.h>

#include "blend_support.h"
#include "test_support.h"

namespace {

using sprdll_test::blend_line;
using sprdll_test::copy_line;
using sprdll_test::half_shade_line;
using sprdll_test::mixed_line;
using sprdll_test::RowCase;
using sprdll_test::shade_line;
using sprdll_test::trs;

class TrsRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(TrsRow, WritesExactPixels) { sprdll_test::expect_row(GetParam()); }

using namespace sprdll_test::bank_kinds;

// 5:6:5 values used below: fade(0, 0xFFFF) = 0xF79E, fade(15, 0xFFFF) =
// 0x7BEF, fade(16, 0xFFFF) = 0x73AE, fade(8, 0xFFFF) = 0xB5B6,
// fade(7, 0xFFFF) = 0xBDF7, fade(23, 0xFFFF) = (7, 15, 7) = 0x39E7;
// q = 0x4208 is (8, 16, 8) and fade(15, q) = (4, 8, 4) = 0x2104.
INSTANTIATE_TEST_SUITE_P(
    Mode565, TrsRow,
    ::testing::Values(
        // O = 31: fade(0, q) + fade(31, p) = 0xF79E + 0, whatever p.
        RowCase{"o31_copy_white_any_target", 0, trs(31), kFourPal16, 0xFFFF, copy_line(2), 0,
                {0x1234, 0x0000}, {0xF79E, 0xF79E}},
        // O = 16: fade(15, 0xFFFF) + fade(16, 0) = 0x7BEF.
        RowCase{"o16_copy_white_over_black", 0, trs(16), kFourPal16, 0xFFFF, copy_line(1), 0,
                {0x0000}, {0x7BEF}},
        // O = 16: fade(15, 0) + fade(16, 0xFFFF) = 0x73AE.
        RowCase{"o16_copy_black_over_white", 0, trs(16), kFourPal16, 0x0000, copy_line(1), 0,
                {0xFFFF}, {0x73AE}},
        // O = 0: fade(31, q) + fade(0, p) = 0 + 31/32 of p.
        RowCase{"o0_copy_keeps_31_32_of_target", 0, trs(0), kFourPal16, 0x1234, copy_line(2), 0,
                {0xFFFF, 0x0000}, {0xF79E, 0x0000}},
        // O = 16, shade level 31: s = 16, fade(16, 0xFFFF) = 0x73AE.
        RowCase{"o16_shade_level31", 0, trs(16), kFourPal16, 0, shade_line(31), 0,
                {0xFFFF, 0xFFFF}, {0x73AE, 0x73AE}},
        // O = 16, shade level 16: s = floor(256 / 31) = 8, fade(8, 0xFFFF).
        RowCase{"o16_shade_level16", 0, trs(16), kFourPal16, 0, shade_line(16), 0,
                {0xFFFF, 0xFFFF}, {0xB5B6, 0xB5B6}},
        // O = 0: every shade becomes fade(s(0, L) = 0, p).
        RowCase{"o0_shade", 0, trs(0), kFourPal16, 0, shade_line(20), 0, {0xFFFF, 0xFFFF},
                {0xF79E, 0xF79E}},
        // O = 16, blend level 16: fade(15, q) + fade(8, 0xFFFF) = 0x2104 + 0xB5B6.
        RowCase{"o16_blend_level16", 0, trs(16), kFourPal16, 0x4208, blend_line(16), 0, {0xFFFF},
                {0xD6BA}},
        // O = 0 blend: fade(31, q) + fade(0, p): no sprite colour reaches the target.
        RowCase{"o0_blend", 0, trs(0), kFourPal16, 0x1234, blend_line(20), 0, {0xFFFF},
                {0xF79E}},
        // O = 31, level 0: fade(0, q) + fade(0, p) = 0xF79E + 0xF79E; blue
        // 30 + 30 = 60 carries into green 60 + 60 + 1 = 121, which carries
        // into red 30 + 30 + 1 = 61; the carry out of bit 15 is lost:
        // (29, 57, 28) = 0xEF3C.
        RowCase{"o31_blend_level0_carries_unsaturated", 0, trs(31), kFourPal16, 0xFFFF,
                blend_line(0), 0, {0xFFFF}, {0xEF3C}},
        // 32-bit palette: q is the low half 0x4208 of the entry.
        // fade(15, q) + fade(16, 0xFFFF) = 0x2104 + 0x73AE.
        RowCase{"pal32_low_half", 0, trs(16), kFourPal32, 0xABCD4208, copy_line(1), 0, {0xFFFF},
                {0x94B2}},
        // Copy 0x94B2 (as above), blend level 16 0xD6BA, shade level 31 0x73AE.
        RowCase{"o16_mixed_line", 0, trs(16), kFourPal16, 0x4208, mixed_line(16, 31), 0,
                {0xFFFF, 0xFFFF, 0xFFFF}, {0x94B2, 0xD6BA, 0x73AE}},
        // Half shades act as level 15: s(31, 15) = 15, fade(15, 0xFFFF).
        RowCase{"half_shade_o31", 0, trs(31), kHalfPal16, 0, half_shade_line(), 0,
                {0xFFFF, 0xFFFF}, {0x7BEF, 0x7BEF}},
        // s(16, 15) = floor(240 / 31) = 7, fade(7, 0xFFFF).
        RowCase{"half_shade_o16", 0, trs(16), kHalfPal16, 0, half_shade_line(), 0,
                {0xFFFF, 0xFFFF}, {0xBDF7, 0xBDF7}},
        // s(0, 15) = 0, fade(0, 0xFFFF).
        RowCase{"half_shade_o0_pal32", 0, trs(0), kHalfPal32, 0, half_shade_line(), 0,
                {0xFFFF, 0xFFFF}, {0xF79E, 0xF79E}},
        // Out of range: opacity 200 acts as 200 & 31 = 8:
        // fade(23, 0xFFFF) + fade(8, 0) = 0x39E7.
        RowCase{"opacity200_as_8", 0, trs(200), kFourPal16, 0xFFFF, copy_line(1), 0, {0x0000},
                {0x39E7}},
        // Only the low byte of the argument: 0x110 is 16.
        RowCase{"opacity_low_byte", 0, trs(0x110), kFourPal16, 0xFFFF, copy_line(1), 0, {0x0000},
                {0x7BEF}},
        // Levels 0x30 and 0xFF act as 16 and 31: as o16_mixed_line.
        RowCase{"levels_above_31_masked", 0, trs(16), kFourPal16, 0x4208, mixed_line(0x30, 0xFF),
                0, {0xFFFF, 0xFFFF, 0xFFFF}, {0x94B2, 0xD6BA, 0x73AE}},
        // Opacity 0xFF acts as 31 for the half shade: fade(15, 0xFFFF).
        RowCase{"opacity255_half_shade", 0, trs(0xFF), kHalfPal16, 0, half_shade_line(), 0,
                {0xFFFF, 0xFFFF}, {0x7BEF, 0x7BEF}}));

// 5:5:5: white is 0x7FFF; fade(0, 0x7FFF) = 0x7BBE, fade(15, 0x7FFF) =
// (15, 15, 15) = 0x3DEF, fade(16, 0x7FFF) = 0x39CE, fade(7, 0x7FFF) =
// (23, 23, 23) = 0x5EF7.
INSTANTIATE_TEST_SUITE_P(
    Mode555, TrsRow,
    ::testing::Values(
        RowCase{"o31_copy_white", 1, trs(31), kFourPal16, 0x7FFF, copy_line(1), 0, {0x0000},
                {0x7BBE}},
        RowCase{"o16_copy_white_over_black", 1, trs(16), kFourPal32, 0x7FFF, copy_line(1), 0,
                {0x0000}, {0x3DEF}},
        // s(16, 31) = 16.
        RowCase{"o16_shade_level31", 1, trs(16), kFourPal16, 0, shade_line(31), 0,
                {0x7FFF, 0x7FFF}, {0x39CE, 0x39CE}},
        // s(16, 15) = 7.
        RowCase{"half_shade_o16", 1, trs(16), kHalfPal16, 0, half_shade_line(), 0,
                {0x7FFF, 0x7FFF}, {0x5EF7, 0x5EF7}},
        // O = 0: fade(0, 0xFFFF) drops bit 15: 0x7BBE.
        RowCase{"o0_copy_drops_bit15", 1, trs(0), kHalfPal32, 0x1234, copy_line(1), 0, {0xFFFF},
                {0x7BBE}}));

INSTANTIATE_TEST_SUITE_P(
    Mmx, TrsRow,
    ::testing::Values(
        // mix(0; p, q) = p.
        RowCase{"o0_copy_leaves_target", 2, trs(0), kFourPal32, 0xFFFFFFFF, copy_line(2), 0,
                {0x12345678, 0x00000000}, {0x12345678, 0x00000000}},
        // (255 x 31) >> 5 = 247 in every byte.
        RowCase{"o31_copy_white_over_black", 2, trs(31), kFourPal32, 0xFFFFFFFF, copy_line(1), 0,
                {0x00000000}, {0xF7F7F7F7}},
        // (255 x 16 + 0x40 x 16) >> 5 = 159.
        RowCase{"o16_copy", 3, trs(16), kFourPal32, 0x40404040, copy_line(1), 0, {0xFFFFFFFF},
                {0x9F9F9F9F}},
        // The top byte is a channel too: (0x80 x 16) >> 5 = 0x40.
        RowCase{"o16_copy_top_byte", 2, trs(16), kHalfPal32, 0x80000000, copy_line(1), 0,
                {0x00000000}, {0x40000000}},
        // s(16, 16) = 8: mix(8; 0, 0xFF) = 2040 >> 5 = 63.
        RowCase{"o16_blend_level16", 2, trs(16), kFourPal32, 0xFFFFFFFF, blend_line(16), 0,
                {0x00000000}, {0x3F3F3F3F}},
        // s(0, L) = 0: mix(0) leaves the target.
        RowCase{"o0_blend", 2, trs(0), kFourPal32, 0xFFFFFFFF, blend_line(31), 0, {0x00000000},
                {0x00000000}},
        // s(16, 16) = 8: scale(23; 255) = 5865 >> 5 = 183.
        RowCase{"o16_shade_level16", 2, trs(16), kFourPal32, 0, shade_line(16), 0,
                {0xFFFFFFFF, 0xFFFFFFFF}, {0xB7B7B7B7, 0xB7B7B7B7}},
        // O = 0: scale(31; 255) = 247, even at level 31.
        RowCase{"o0_shade", 2, trs(0), kFourPal32, 0, shade_line(31), 0, {0xFFFFFFFF, 0xFFFFFFFF},
                {0xF7F7F7F7, 0xF7F7F7F7}},
        // s(31, 15) = 15: scale(16; 255) = 127, the top byte too.
        RowCase{"half_shade_o31", 3, trs(31), kHalfPal32, 0, half_shade_line(), 0,
                {0xFFFFFFFF, 0xFFFFFFFF}, {0x7F7F7F7F, 0x7F7F7F7F}},
        // s(16, 15) = 7: scale(24; 255) = 6120 >> 5 = 191.
        RowCase{"half_shade_o16", 2, trs(16), kHalfPal32, 0, half_shade_line(), 0,
                {0xFFFFFFFF, 0xFFFFFFFF}, {0xBFBFBFBF, 0xBFBFBFBF}},
        // Opacity 200 acts as 8: mix(8; 0, 0xFF) = 63.
        RowCase{"opacity200_as_8", 2, trs(200), kFourPal32, 0xFFFFFFFF, copy_line(1), 0,
                {0x00000000}, {0x3F3F3F3F}},
        // Level 0x3F acts as 31: s(31, 31) = 31, scale(0; p) = 0.
        RowCase{"level_above_31_masked", 2, trs(31), kFourPal32, 0, shade_line(0x3F), 0,
                {0xFFFFFFFF, 0xFFFFFFFF}, {0, 0}}));

}  // namespace
