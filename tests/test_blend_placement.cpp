// Placement in the blended calls: the hot spot subtracted on 16 bits, the
// default position marker, and the default position prefix of a record.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "blend_support.h"
#include "fixture_bank.h"
#include "target_fixture.h"
#include "test_support.h"

namespace {

using sprdll_test::BlendArgs;
using sprdll_test::Bytes;
using sprdll_test::FixtureRecord;

// What one call writes for a copy pixel of entry 1 over `fill` (values as
// in the clipping tests: 5:6:5 colour 0x4208 over 0xFFFF, (5, 10, 20) over
// 0x1234; 32-bit colour 0x40404040 over 0xFFFFFFFF, (31, 20, 10) over
// 0x40404040).
struct PlacedCall {
    const char* name;
    int mode;
    BlendArgs args;
    std::uint32_t flags;
    std::uint32_t colour;
    std::uint32_t fill;
    std::uint32_t copy;
};

std::ostream& operator<<(std::ostream& os, const PlacedCall& c) { return os << c.name; }

const PlacedCall kCalls[] = {
    {"trs", 0, sprdll_test::trs(16), 0x074, 0x4208, 0xFFFF, 0x94B2},
    {"trs50", 0, sprdll_test::trs50(), 0x074, 0x4208, 0xFFFF, 0x9CF3},
    {"alpha", 0, sprdll_test::alpha(), 0x074, 0x4208, 0xFFFF, 0x0000},
    {"lighten", 0, sprdll_test::lighten(5, 10, 20), 0x074, 0, 0x1234, 0x3CBF},
    {"shadow", 0, sprdll_test::shadow(5, 10, 20), 0x074, 0, 0x1234, 0x0967},
    {"trs_mmx", 2, sprdll_test::trs(16), 0x078, 0x40404040, 0xFFFFFFFF, 0x9F9F9F9F},
    {"trs50_mmx", 2, sprdll_test::trs50(), 0x078, 0x40404040, 0xFFFFFFFF, 0x009F9F9F},
    {"alpha_mmx", 2, sprdll_test::alpha(), 0x078, 0x40404040, 0xFFFFFFFF, 0x00000000},
    {"lighten_mmx", 2, sprdll_test::lighten(31, 20, 10), 0x078, 0, 0x40404040, 0x40FFE090},
    {"shadow_mmx", 2, sprdll_test::shadow(31, 20, 10), 0x078, 0, 0x40404040, 0x40000000},
};

// A one-pixel copy sprite with hot spot (hot_x, hot_y), default position
// (5, 2) when the bank has them.
Bytes pixel_bank(const PlacedCall& c, std::uint32_t extra_flags, std::int16_t hot_x,
                 std::int16_t hot_y) {
    FixtureRecord r;
    r.hot_x = hot_x;
    r.hot_y = hot_y;
    r.default_x = 5;
    r.default_y = 2;
    r.lines = {{0x04, 1, 0x00}};
    const std::uint32_t flags = c.flags | extra_flags;
    return sprdll_test::fixture_bank(flags, sprdll_test::palette_for_flags(flags, c.colour, 0),
                                     {r});
}

// Draws into an 8 x 4 target and returns the one changed pixel's place
// (-1, -1 when none changed), checking its value.
template <class Pixel>
std::pair<int, int> drawn_at(const PlacedCall& c, const Bytes& bank, std::int32_t x,
                             std::int32_t y) {
    sprdll_test::TargetFixture<Pixel> t(8, 4, 0, 0, 8, 4, static_cast<Pixel>(c.fill));
    EXPECT_EQ(sprdll_test::blend_draw(c.args, bank.data(), t.surface(), x, y, 0), 1);
    std::pair<int, int> at{-1, -1};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 8; ++col) {
            if (t.at(col, row) == static_cast<Pixel>(c.fill)) continue;
            EXPECT_EQ(at, std::make_pair(-1, -1)) << "second pixel written";
            EXPECT_EQ(t.at(col, row), static_cast<Pixel>(c.copy));
            at = {col, row};
        }
    }
    return at;
}

class BlendPlacement : public ::testing::TestWithParam<PlacedCall> {
protected:
    void SetUp() override { sprdll_test::init_mode(GetParam().mode); }

    std::pair<int, int> draw(const Bytes& bank, std::int32_t x, std::int32_t y) {
        if (GetParam().mode >= 2) return drawn_at<std::uint32_t>(GetParam(), bank, x, y);
        return drawn_at<std::uint16_t>(GetParam(), bank, x, y);
    }
};

using Place = std::pair<int, int>;

TEST_P(BlendPlacement, HotSpotIsSubtractedOnSixteenBits) {
    const Bytes bank = pixel_bank(GetParam(), 0, 1, -1);
    EXPECT_EQ(draw(bank, 4, 1), Place(3, 2));
    // 65 540 - 1 wraps to column 3; -65 535 + 1 wraps to row 2.
    EXPECT_EQ(draw(bank, 65540, -65535), Place(3, 2));
}

TEST_P(BlendPlacement, DefaultPositionReplacesXAndY) {
    const Bytes bank = pixel_bank(GetParam(), SPRF_DEFPOS, 1, -1);
    // Stored (5, 2) minus the hot spot, whatever y was passed.
    EXPECT_EQ(draw(bank, SPRDLL_DEFAULT_POSITION, 99), Place(4, 3));
    // Another x: the caller's position; the prefix is stepped over.
    EXPECT_EQ(draw(bank, 2, 0), Place(1, 1));
}

TEST_P(BlendPlacement, MarkerWithoutDefaultPositionsIsColumnZero) {
    // The marker's low 16 bits are 0: the pixel lands at column -hot x.
    const Bytes bank = pixel_bank(GetParam(), 0, -6, 0);
    EXPECT_EQ(draw(bank, SPRDLL_DEFAULT_POSITION, 3), Place(6, 3));
}

TEST_P(BlendPlacement, WhollyOutsideTheClipWritesNothingAndReturns1) {
    const Bytes bank = pixel_bank(GetParam(), 0, 0, 0);
    const Place none(-1, -1);
    EXPECT_EQ(draw(bank, 8, 1), none);   // on clip right
    EXPECT_EQ(draw(bank, -1, 1), none);  // ends on clip left
    EXPECT_EQ(draw(bank, 2, 4), none);   // on clip bottom
    EXPECT_EQ(draw(bank, 2, -1), none);  // ends on clip top
    EXPECT_EQ(draw(bank, 7, 3), Place(7, 3));
    EXPECT_EQ(draw(bank, 0, 0), Place(0, 0));
}

INSTANTIATE_TEST_SUITE_P(EveryCall, BlendPlacement, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<PlacedCall>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
