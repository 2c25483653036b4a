// The arithmetic form of the 16-bit fade against the fade tables: every
// level times every pixel, in both layouts, and which tables the form is
// trusted for. (The vector kernels built on it are proved by drawing, in
// test_vector_blend16.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>

#include "core/state.h"
#include "core/tables.h"
#include "draw/simd/fade_lanes.h"
#include "test_support.h"

namespace {

using sprdll::core::FadeLookup;
using sprdll::core::g_state;
using sprdll::simd::FadeLayout16;

struct LayoutCase {
    int mode;
    const FadeLayout16* layout;
};

class FadeLanesTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FadeLanesTest, OnePixelEqualsTablesEverywhere) {
    const LayoutCase c = GetParam();
    sprdll_test::init_mode(c.mode);
    const FadeLookup fade(g_state);
    using sprdll::simd::FadeForm16;
    for (std::uint32_t level = 0; level < 32; ++level) {
        for (std::uint32_t p = 0; p < 0x10000; ++p) {
            const std::uint32_t expected = fade(level, p) & 0xFFFFu;
            ASSERT_EQ(sprdll::simd::fade_pixel<FadeForm16::kLowHalves>(*c.layout, level, p), expected)
                << "low halves, level " << level << " pixel " << p;
            ASSERT_EQ(sprdll::simd::fade_pixel<FadeForm16::kHighHalves>(*c.layout, level, p), expected)
                << "high halves, level " << level << " pixel " << p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FadeLanesTest,
                         ::testing::Values(LayoutCase{0, &sprdll::simd::kFade565},
                                           LayoutCase{1, &sprdll::simd::kFade555}),
                         [](const auto& info) { return info.param.mode == 0 ? "565" : "555"; });

TEST(FadeLayout, ChosenByTheTablesInForce) {
    sprdll_test::init_mode(0);
    EXPECT_EQ(sprdll::simd::fade_layout(FadeLookup(g_state)), &sprdll::simd::kFade565);
    sprdll_test::init_mode(1);
    EXPECT_EQ(sprdll::simd::fade_layout(FadeLookup(g_state)), &sprdll::simd::kFade555);
    // Mode 4 after a 5:5:5 start keeps the 5:5:5 entries, and its 16-bit
    // routines read them.
    std::uint8_t options[7];
    std::copy(std::begin(sprdll_test::kOptions555), std::end(sprdll_test::kOptions555), options);
    options[0] = 4;
    SprDll_Init("Pentium", options);
    EXPECT_EQ(sprdll::simd::fade_layout(FadeLookup(g_state)), &sprdll::simd::kFade555);
    // Mode 2 from the load-time state: zero tables.
    sprdll_test::init_mode(2);
    EXPECT_EQ(sprdll::simd::fade_layout(FadeLookup(g_state)), nullptr);
}

TEST(FadeLayout, RefusedForTablesOfNoLayout) {
    auto tables = std::make_unique<sprdll::core::Tables>();
    EXPECT_EQ(sprdll::simd::fade_layout(FadeLookup(*tables)), nullptr);
    // One entry off in either table is enough where it is sampled.
    sprdll_test::init_mode(0);
    *tables = g_state;
    tables->fade_high[sprdll::core::table_index(16, 0xFF)] ^= 1;
    EXPECT_EQ(sprdll::simd::fade_layout(FadeLookup(*tables)), nullptr);
    *tables = g_state;
    tables->fade_low[sprdll::core::table_index(30, 0xC7)] ^= 0x20;
    EXPECT_EQ(sprdll::simd::fade_layout(FadeLookup(*tables)), nullptr);
}

}  // namespace
