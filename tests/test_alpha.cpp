// Alpha drawing: copy pixels become 0, blend pixels and shades keep what the
// sprite lets through; no colour is read. Paletted and direct lines, both
// 16-bit layouts and the 32-bit set. fade(L, p) keeps (31 - L) / 32 of p;
// scale(m; p) = (p x m) >> 5 per byte.
#include <gtest/gtest.h>

#include "blend_support.h"
#include "test_support.h"

namespace {

using sprdll_test::alpha;
using sprdll_test::blend_line;
using sprdll_test::copy_line;
using sprdll_test::half_shade_line;
using sprdll_test::mixed_line;
using sprdll_test::RowCase;
using sprdll_test::shade_line;

class AlphaRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(AlphaRow, WritesExactPixels) { sprdll_test::expect_row(GetParam()); }

using namespace sprdll_test::bank_kinds;

const std::vector<std::uint32_t> kWhite5(5, 0xFFFF);
const std::vector<std::uint32_t> kZeros5(5, 0);

// 5:6:5: fade(16, 0xFFFF) = 0x73AE, fade(0, 0xFFFF) = 0xF79E,
// fade(10, 0xFFFF) = 0xA534, fade(31, p) = 0, half(0xFFFF) = 0x7BEF.
INSTANTIATE_TEST_SUITE_P(
    Mode565, AlphaRow,
    ::testing::Values(
        RowCase{"copy_run_of_5_writes_zeros", 0, alpha(), kFourPal16, 0xFFFF, copy_line(5), 0,
                kWhite5, kZeros5},
        RowCase{"blend_level16", 0, alpha(), kFourPal16, 0x1234, blend_line(16), 0, {0xFFFF},
                {0x73AE}},
        RowCase{"blend_level31", 0, alpha(), kFourPal32, 0x1234, blend_line(31), 0, {0xFFFF},
                {0x0000}},
        RowCase{"blend_level0", 0, alpha(), kFourPal16, 0x1234, blend_line(0), 0, {0xFFFF},
                {0xF79E}},
        RowCase{"shade_level10", 0, alpha(), kFourPal16, 0, shade_line(10), 0, {0xFFFF, 0xFFFF},
                {0xA534, 0xA534}},
        RowCase{"half_shade", 0, alpha(), kHalfPal16, 0, half_shade_line(), 0, {0xFFFF, 0xFFFF},
                {0x7BEF, 0x7BEF}},
        // Copy 0, blend level 16 0x73AE, shade level 10 0xA534.
        RowCase{"mixed_line", 0, alpha(), kFourPal16, 0xFFFF, mixed_line(16, 10), 0,
                {0xFFFF, 0xFFFF, 0xFFFF}, {0x0000, 0x73AE, 0xA534}},
        // SPRF_RUNS is not tested: the lines are read as FourKind lines.
        RowCase{"blend_bit_without_runs_bit", 0, alpha(), kBlendNoRuns, 0xFFFF,
                mixed_line(16, 10), 0, {0xFFFF, 0xFFFF, 0xFFFF}, {0x0000, 0x73AE, 0xA534}},
        // Direct 16-bit colours: control stream 04 | 01 16 | 00 10 | 02, two
        // colours stepped over.
        RowCase{"direct16_mixed_line", 0, alpha(), kFourDirect16, 0, {0x04, 0x01, 16, 0x00, 10, 0x02},
                2, {0xFFFF, 0xFFFF, 0xFFFF}, {0x0000, 0x73AE, 0xA534}},
        RowCase{"direct16_copy_run_of_5", 0, alpha(), kHalfDirect16, 0, {0x24, 0x00}, 5, kWhite5,
                kZeros5},
        RowCase{"direct16_half_shade", 0, alpha(), kHalfDirect16, 0, {0x0E, 0x02}, 0,
                {0xFFFF, 0xFFFF}, {0x7BEF, 0x7BEF}},
        // Levels 0x30 and 0x2A act as 16 and 10.
        RowCase{"levels_above_31_masked", 0, alpha(), kFourPal16, 0xFFFF, mixed_line(0x30, 0x2A),
                0, {0xFFFF, 0xFFFF, 0xFFFF}, {0x0000, 0x73AE, 0xA534}}));

// 5:5:5: fade(16, 0x7FFF) = 0x39CE, fade(0, 0xFFFF) = 0x7BBE,
// half(0x7FFF) = 0x3DEF.
INSTANTIATE_TEST_SUITE_P(
    Mode555, AlphaRow,
    ::testing::Values(RowCase{"blend_level16", 1, alpha(), kFourPal16, 0, blend_line(16), 0,
                              {0x7FFF}, {0x39CE}},
                      RowCase{"shade_level0_drops_bit15", 1, alpha(), kFourDirect16, 0,
                              {0x0E, 0, 0x02}, 0, {0xFFFF, 0xFFFF}, {0x7BBE, 0x7BBE}},
                      RowCase{"half_shade", 1, alpha(), kHalfPal16, 0, half_shade_line(), 0,
                              {0x7FFF, 0x7FFF}, {0x3DEF, 0x3DEF}},
                      RowCase{"copy_run_of_5_writes_zeros", 1, alpha(), kFourPal32, 0x7FFF,
                              copy_line(5), 0, kWhite5, kZeros5}));

const std::vector<std::uint32_t> kWhite5x32(5, 0xFFFFFFFF);

INSTANTIATE_TEST_SUITE_P(
    Mmx, AlphaRow,
    ::testing::Values(
        RowCase{"copy_run_of_5_writes_zeros", 2, alpha(), kFourPal32, 0xFFFFFFFF, copy_line(5), 0,
                kWhite5x32, kZeros5},
        // scale(31 - 16; 255) = 3825 >> 5 = 119, the top byte too.
        RowCase{"blend_level16", 2, alpha(), kFourPal32, 0, blend_line(16), 0, {0xFFFFFFFF},
                {0x77777777}},
        // scale(31; 255) = 247.
        RowCase{"blend_level0", 3, alpha(), kFourPal16, 0, blend_line(0), 0, {0xFFFFFFFF},
                {0xF7F7F7F7}},
        RowCase{"shade_level31", 2, alpha(), kFourPal32, 0, shade_line(31), 0,
                {0xFFFFFFFF, 0xFFFFFFFF}, {0, 0}},
        // (p & 0x00FEFEFE) >> 1.
        RowCase{"half_shade", 2, alpha(), kHalfPal16, 0, half_shade_line(), 0,
                {0xFFFFFFFF, 0xFFFFFFFF}, {0x007F7F7F, 0x007F7F7F}},
        // Direct 32-bit colours: copy 0, blend level 16 119, shade level 0 247.
        RowCase{"direct32_mixed_line", 2, alpha(), kFourDirect32, 0, {0x04, 0x01, 16, 0x00, 0, 0x02},
                2, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, {0, 0x77777777, 0xF7F7F7F7}},
        RowCase{"direct32_copy_run_of_5", 3, alpha(), kHalfDirect32, 0, {0x24, 0x00}, 5,
                kWhite5x32, kZeros5},
        // Level 0x30 acts as 16.
        RowCase{"level_above_31_masked", 2, alpha(), kFourPal32, 0, blend_line(0x30), 0,
                {0xFFFFFFFF}, {0x77777777}}));

}  // namespace
