// Fade, halving, level-scale and effect tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/lifecycle.h"
#include "core/state.h"
#include "core/tables.h"
#include "test_support.h"

namespace {

using sprdll::core::g_state;
using sprdll::core::table_index;

// Fading pixel at level must give expected in the low 16 bits. Level 0 still keeps only 31/32 of a
// channel, and level 31 keeps nothing.
struct FadeCase {
    int mode;
    std::uint32_t pixel;
    std::uint32_t level;
    std::uint32_t expected;
};

class FadeTest : public ::testing::TestWithParam<FadeCase> {};

TEST_P(FadeTest, FadedPixel) {
    const FadeCase c = GetParam();
    sprdll_test::init_mode(c.mode);
    EXPECT_EQ(sprdll::core::fade(c.level, c.pixel) & 0xFFFFu, c.expected);
}

// Channels round down: at level 16, 15/32 of white's red 31 is 14.5, so 14, and 0xFFFF becomes
// 0x73AE. In mode 1, 0xFFFF and 0x7FFF must fade alike, since bit 15 belongs to no channel.
INSTANTIATE_TEST_SUITE_P(WorkedValues, FadeTest,
                         ::testing::Values(FadeCase{0, 0xFFFF, 0, 0xF79E},
                                           FadeCase{0, 0xFFFF, 16, 0x73AE},
                                           FadeCase{0, 0x8410, 16, 0x39E7},
                                           FadeCase{0, 0xFFFF, 31, 0x0000},
                                           FadeCase{0, 0x1234, 31, 0x0000},
                                           FadeCase{1, 0x7FFF, 0, 0x7BBE},
                                           FadeCase{1, 0x7FFF, 16, 0x39CE},
                                           FadeCase{1, 0xFFFF, 0, 0x7BBE},
                                           FadeCase{1, 0xFFFF, 31, 0x0000}));

TEST(FadeTables, HighAndLowEntriesOfWhite565) {
    sprdll_test::init_mode(0);
    // The two entries add up to fade(0, 0xFFFF): 0xF6C0 + 0xDE = 0xF79E. Green is split between
    // the bytes and each part rounds down alone, 56 to 54 and 7 to 6, so white keeps green 60
    // where 63 x 31 / 32 would give 61.
    EXPECT_EQ(g_state.fade_high[table_index(0, 0xFF)], 0xF6C0u);
    EXPECT_EQ(g_state.fade_low[table_index(0, 0xFF)], 0xDEu);
}

TEST(FadeTables, Bit15NeverSetIn555) {
    sprdll_test::init_mode(1);
    for (std::size_t i = 0; i < sprdll::core::kTableEntries; ++i) {
        ASSERT_EQ(g_state.fade_high[i] & 0x8000u, 0u) << i;
        ASSERT_EQ(g_state.fade_low[i] & 0x8000u, 0u) << i;
    }
}

TEST(HalveMask, PerMode) {
    // Each mask clears the lowest bit of every channel, so that a shift right by one cannot push
    // it into the channel below. The 32-bit mask clears the whole top byte as well.
    const std::uint32_t expected[] = {0xF7DE, 0x7BDE, 0x00FEFEFE, 0x00FEFEFE};
    for (int mode = 0; mode < 4; ++mode) {
        sprdll_test::init_mode(mode);
        EXPECT_EQ(g_state.halve_mask, expected[mode]) << mode;
    }
}

TEST(LevelScale, WorkedValuesInBothForms) {
    for (int mode : {0, 2}) {
        sprdll_test::init_mode(mode);
        auto at = [&](std::uint32_t row, std::uint32_t col) -> std::uint32_t {
            return mode < 2 ? g_state.level_scale8[table_index(row, col)]
                            : g_state.level_scale32[table_index(row, col)];
        };
        EXPECT_EQ(at(31, 31), 31u);
        EXPECT_EQ(at(16, 31), 16u);
        // floor(20 x 16 / 31) = floor(10.3) = 10.
        EXPECT_EQ(at(20, 16), 10u);
        EXPECT_EQ(at(31, 0x3F), at(31, 0x1F));
        EXPECT_EQ(at(0, 31), 0u);
        EXPECT_EQ(at(31, 200), 8u);  // 200 & 31 = 8
    }
}

TEST(LevelScale, EachModeBuildsOnlyItsForm) {
    sprdll_test::init_mode(0);
    // Entry (31, 31) is 31 once built, so 0 shows that it was not. The second check also needs
    // init_mode to clear what the mode 0 call left in level_scale8.
    EXPECT_EQ(g_state.level_scale32[table_index(31, 31)], 0u);
    sprdll_test::init_mode(2);
    EXPECT_EQ(g_state.level_scale8[table_index(31, 31)], 0u);
}

// Applies an effect table to a 16-bit pixel at per-channel strengths.
std::uint32_t apply_effect(const std::vector<std::uint32_t>& e, std::uint32_t p, std::uint32_t r,
                           std::uint32_t g, std::uint32_t b) {
    using namespace sprdll::core;
    // The index bytes overlap: in 5:6:5, p >> 8 also holds the top three green bits, and p & 0xFF
    // the low three. The sum is right only if no table adds in a neighbour's bits.
    return (e[kEffectRedOffset + table_index(r, p >> 8)] +
            e[kEffectGreenOffset + table_index(g, (p >> 5) & 0xFF)] +
            e[kEffectBlueOffset + table_index(b, p & 0xFF)]) &
           0xFFFFu;
}

struct EffectCase {
    int mode;
    sprdll::core::EffectKind kind;
    std::uint32_t pixel, r, g, b, expected;
};

class EffectTableTest : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectTableTest, EffectOnPixel) {
    const EffectCase c = GetParam();
    sprdll_test::init_mode(c.mode);
    std::vector<std::uint32_t> table(sprdll::core::kEffectTableEntries);
    sprdll::core::build_effect_table(c.kind, table.data());
    EXPECT_EQ(apply_effect(table, c.pixel, c.r, c.g, c.b), c.expected);
}

constexpr auto kShadow = sprdll::core::EffectKind::kShadow;
constexpr auto kLighten = sprdll::core::EffectKind::kLighten;

// Shadow keeps (32 - s) / 32 of a channel, rounded down: blue 20 at strength 20 gives 20 x 12 / 32
// = 7. Lighten adds s and stops at the channel's maximum: blue 20 + 20 gives 31. In 5:6:5, green
// gains 2 x s, so 17 at strength 10 becomes 37.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, EffectTableTest,
    ::testing::Values(EffectCase{0, kShadow, 0x1234, 0, 0, 0, 0x1234},
                      EffectCase{0, kShadow, 0xFFFF, 31, 31, 31, 0x0020},
                      EffectCase{0, kShadow, 0x8410, 16, 16, 16, 0x4208},
                      EffectCase{0, kShadow, 0x1234, 5, 10, 20, 0x0967},
                      EffectCase{0, kLighten, 0x1234, 5, 10, 20, 0x3CBF},
                      EffectCase{0, kLighten, 0x7FFF, 1, 1, 1, 0x87FF},
                      EffectCase{0, kLighten, 0x0000, 31, 31, 31, 0xFFDF},
                      EffectCase{0, kLighten, 0x0020, 31, 31, 31, 0xFFFF},
                      EffectCase{1, kShadow, 0x7FFF, 1, 1, 1, 0x7BDE},
                      EffectCase{1, kShadow, 0xFFFF, 0, 0, 0, 0x7FFF},
                      EffectCase{1, kLighten, 0xFFFF, 0, 0, 0, 0x7FFF}));

TEST(EffectTable, StrengthZeroShadowKeepsEveryPixel565) {
    sprdll_test::init_mode(0);
    std::vector<std::uint32_t> table(sprdll::core::kEffectTableEntries);
    sprdll::core::build_effect_table(kShadow, table.data());
    for (std::uint32_t p = 0; p < 0x10000; p += 7) {
        ASSERT_EQ(apply_effect(table, p, 0, 0, 0), p) << p;
    }
}

TEST(EffectTable, FullLightenSaturatesEveryChannel565) {
    sprdll_test::init_mode(0);
    std::vector<std::uint32_t> table(sprdll::core::kEffectTableEntries);
    sprdll::core::build_effect_table(kLighten, table.data());
    for (std::uint32_t p = 0; p < 0x10000; p += 3) {
        // Full strength adds 62 to green, so only green 0 falls short of 63 and leaves 0xFFDF.
        const std::uint32_t green = (p >> 5) & 63;
        ASSERT_EQ(apply_effect(table, p, 31, 31, 31), green == 0 ? 0xFFDFu : 0xFFFFu) << p;
    }
}

}  // namespace
