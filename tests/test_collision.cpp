// Pixel collision: a point hits a copy or blend pixel of a sprite placed by
// its hot spot on 32 bits; skip and shade pixels, pixels after the end code
// and everything outside the sprite miss. Single-level and two-level banks,
// paletted and direct lines, level and half shades.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "fixture_bank.h"
#include "test_support.h"

namespace {

using sprdll_test::Bytes;
using sprdll_test::DirectLineBytes;
using sprdll_test::FixtureRecord;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A 6 x 3 sprite, columns by line (H hit, . miss):
//   line 0: skip 3, copy 2, end                      ...HH.
//   line 1: blend 1 (level 0), shade 2, copy 1, end  H..H..
//   line 2: copy 1, skip 1, blend 2, end             H.HH..
// The shade level 0x12 would read as an end code if it were not stepped
// over, and column 3 of line 1 would then miss.
const Bytes kLine0 = {0x05, 0x08, 7, 9, 0x00};
const Bytes kLine1 = {0x02, 0x00, 7, 0x08, 0x12, 0x00, 7, 0x00};
const Bytes kLine1Half = {0x02, 0x00, 7, 0x08, 0x00, 7, 0x00};
const Bytes kLine2 = {0x04, 7, 0x04, 0x03, 31, 7, 5, 7, 0x02};
// The same lines with direct colours: the control streams, and pixel
// streams of 2-byte colours.
const DirectLineBytes kDirect0{Bytes(4, 0xEE), {0x05, 0x08, 0x00}};
const DirectLineBytes kDirect1{Bytes(4, 0xEE), {0x02, 0x00, 0x08, 0x12, 0x00, 0x00}};
const DirectLineBytes kDirect1Half{Bytes(4, 0xEE), {0x02, 0x00, 0x08, 0x00, 0x00}};
const DirectLineBytes kDirect2{Bytes(6, 0xEE), {0x04, 0x04, 0x03, 31, 5, 0x02}};

using namespace sprdll_test::bank_kinds;

FixtureRecord sprite(std::uint32_t flags, std::int16_t hot_x, std::int16_t hot_y) {
    const bool half = (flags & SPRF_HALFSHADE) != 0;
    FixtureRecord r;
    r.width = 6;
    r.hot_x = hot_x;
    r.hot_y = hot_y;
    if (flags & SPRF_INDEXED) {
        r.lines = {kLine0, half ? kLine1Half : kLine1, kLine2};
    } else {
        r.direct = {kDirect0, half ? kDirect1Half : kDirect1, kDirect2};
    }
    return r;
}

Bytes palette_of(std::uint32_t flags) {
    return (flags & SPRF_PAL16) ? sprdll_test::palette16({}) : Bytes{};
}

// Entry 0 the sprite with hot spot (2, 1), entry 1 an empty slot.
Bytes single_bank(std::uint32_t flags) {
    FixtureRecord empty;
    empty.empty = true;
    return sprdll_test::fixture_bank(flags, palette_of(flags), {sprite(flags, 2, 1), empty});
}

std::int32_t hit(const Bytes& bank, std::int32_t px, std::int32_t py, std::int32_t x,
                 std::int32_t y, std::uint32_t index = 0) {
    const std::int32_t point[2] = {px, py};
    return SPR_COLLISION(bank.data(), point, x, y, index);
}

struct PointCase {
    const char* name;
    std::int32_t x, y;    // sprite position (hot spot 2, 1)
    std::int32_t px, py;  // the point
    std::int32_t expected;
};

std::ostream& operator<<(std::ostream& os, const PointCase& c) { return os << c.name; }

class CollisionPoint
    : public ::testing::TestWithParam<std::tuple<std::uint32_t, PointCase>> {};

TEST_P(CollisionPoint, HitOrMiss) {
    const auto& [flags, c] = GetParam();
    const Bytes bank = single_bank(flags);
    EXPECT_EQ(hit(bank, c.px, c.py, c.x, c.y), c.expected);
}

// At (2, 1) the sprite's top-left pixel is at (0, 0); at (12, 21) at (10, 20).
const PointCase kPoints[] = {
    // Line 0, skip 3 then copy 2, in a sprite 6 wide.
    {"line0_col0_skip", 2, 1, 0, 0, 0},
    {"line0_col1_skip", 2, 1, 1, 0, 0},
    {"line0_col2_last_skip_pixel", 2, 1, 2, 0, 0},
    {"line0_col3_first_copy_pixel", 2, 1, 3, 0, 1},
    {"line0_col4_copy", 2, 1, 4, 0, 1},
    {"line0_col5_after_end_code", 2, 1, 5, 0, 0},
    {"line0_col6_outside_width", 2, 1, 6, 0, 0},
    {"left_of_sprite", 2, 1, -1, 0, 0},
    {"row_above", 2, 1, 3, -1, 0},
    {"row_equal_to_height", 2, 1, 3, 3, 0},
    {"line1_blend_level0_hits", 2, 1, 0, 1, 1},
    {"line1_shade_misses", 2, 1, 1, 1, 0},
    {"line1_last_shade_pixel", 2, 1, 2, 1, 0},
    {"line1_copy_after_shade", 2, 1, 3, 1, 1},
    {"line1_after_end_code", 2, 1, 4, 1, 0},
    {"line2_copy", 2, 1, 0, 2, 1},
    {"line2_skip", 2, 1, 1, 2, 0},
    {"line2_blend_level31", 2, 1, 2, 2, 1},
    {"line2_blend_level5", 2, 1, 3, 2, 1},
    {"line2_after_end_code", 2, 1, 4, 2, 0},
    {"moved_copy", 12, 21, 13, 20, 1},
    {"moved_skip", 12, 21, 12, 20, 0},
    {"moved_line2_copy", 12, 21, 10, 22, 1},
    {"moved_outside_width", 12, 21, 16, 22, 0},
    // No 16-bit wrap: the sprite at 70 000 (hot 2) starts at 70 000.
    {"far_right_hit", 70002, 1, 70003, 0, 1},
    {"far_right_line2", 70002, 1, 70000, 2, 1},
    {"far_right_16_bit_image_misses", 70002, 1, 70003 - 65536, 0, 0},
    {"far_left_hit", -69998, 1, -69997, 0, 1},
    {"far_down_hit", 2, 70001, 0, 70002, 1},
    // 32-bit arithmetic: x - hot x of kMin + 1 wraps to kMax, and the point
    // at kMax lies on column 0.
    {"x_wraps_at_32_bits", kMin + 1, 1, kMax, 2, 1},
    {"x_wraps_at_32_bits_skip", kMin + 1, 1, kMax, 0, 0},
    {"y_wraps_at_32_bits", 2, kMin, 3, kMax, 1},
    // Without default positions the marker is a position like any other.
    {"marker_without_defpos", SPRDLL_DEFAULT_POSITION, 1, kMax - 1, 2, 1},
    {"marker_without_defpos_copy", SPRDLL_DEFAULT_POSITION, 1, kMin + 1, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(
    EveryLineKind, CollisionPoint,
    ::testing::Combine(::testing::Values(kFourPal16, kHalfPal16, kFourDirect16, kHalfDirect16),
                       ::testing::ValuesIn(kPoints)),
    [](const ::testing::TestParamInfo<std::tuple<std::uint32_t, PointCase>>& info) {
        const std::uint32_t flags = std::get<0>(info.param);
        const char* kind = flags == kFourPal16      ? "CollideFourIndexed"
                           : flags == kHalfPal16    ? "CollideHalfIndexed"
                           : flags == kFourDirect16 ? "CollideFourDirect"
                                                    : "CollideHalfDirect";
        return std::string(kind) + "_" + std::get<1>(info.param).name;
    });

TEST(SpriteCollision, DefaultPositionIgnoresY) {
    FixtureRecord r = sprite(kFourPal16, 2, 1);
    r.default_x = 30;
    r.default_y = 40;
    const Bytes bank = sprdll_test::fixture_bank(kFourPal16 | SPRF_DEFPOS, palette_of(kFourPal16), {r});
    // Stored (30, 40), hot (2, 1): top-left pixel at (28, 39).
    EXPECT_EQ(hit(bank, 31, 39, SPRDLL_DEFAULT_POSITION, 12345), 1);
    EXPECT_EQ(hit(bank, 30, 39, SPRDLL_DEFAULT_POSITION, 12345), 0);
    EXPECT_EQ(hit(bank, 28, 41, SPRDLL_DEFAULT_POSITION, -7), 1);
    // The caller's y would put line 0 on row 12 344.
    EXPECT_EQ(hit(bank, 31, 12344, SPRDLL_DEFAULT_POSITION, 12345), 0);
    // Any other x: the caller's position, the record prefix stepped over.
    EXPECT_EQ(hit(bank, 3, 0, 2, 1), 1);
    EXPECT_EQ(hit(bank, 31, 39, 2, 1), 0);
}

TEST(SpriteCollision, RefusedRequestsMiss) {
    const Bytes bank = single_bank(kFourPal16);
    ASSERT_EQ(hit(bank, 3, 0, 2, 1), 1);
    EXPECT_EQ(hit(bank, 3, 0, 2, 1, 1), 0);           // empty slot
    EXPECT_EQ(hit(bank, 3, 0, 2, 1, 2), 0);           // index equal to the count
    EXPECT_EQ(hit(bank, 3, 0, 2, 1, 0xFFFFFFFF), 0);  // far above it

    // The same sprite in a bank flagged two-level.
    const Bytes spw = sprdll_test::fixture_bank(kFourPal16 | SPRF_SPW, palette_of(kFourPal16),
                                                {sprite(kFourPal16, 2, 1)});
    EXPECT_EQ(hit(spw, 3, 0, 2, 1), 0);

    // TwoKind lines are never tested: 02 07 00 is a copy of one pixel (read
    // as a FourKind line it would be a blend pixel, a hit).
    FixtureRecord two;
    two.lines = {{0x02, 7, 0x00}};
    const Bytes two_kind = sprdll_test::fixture_bank(0x064, palette_of(0x064), {two});
    EXPECT_EQ(hit(two_kind, 0, 0, 0, 0), 0);
    // Nor are they with the half-shade bit but no blend bit.
    const Bytes half_bit = sprdll_test::fixture_bank(0x064 | SPRF_HALFSHADE, palette_of(0x064), {two});
    EXPECT_EQ(hit(half_bit, 0, 0, 0, 0), 0);
}

TEST(SpriteCollision, Direct32BanksAreNeverTested) {
    FixtureRecord r;
    r.width = 2;
    r.direct = {{Bytes(8, 0xEE), {0x0C, 0x00}}};  // copy 2
    for (std::uint32_t flags : {0x130u, 0x330u}) {
        const Bytes bank = sprdll_test::fixture_bank(flags, {}, {r});
        EXPECT_EQ(hit(bank, 0, 0, 0, 0), 0) << flags;
    }
    // With SPRF_DIRECT16 as well, the control stream is read.
    const Bytes both = sprdll_test::fixture_bank(0x1B0, {}, {r});
    EXPECT_EQ(hit(both, 0, 0, 0, 0), 1);
}

// Two-level banks: elements drawn at (0, 0), so the hot spot alone places
// them. Element lines: line 2, line 0, line 1 of the sprite above, so the
// top-left pixel is a copy pixel.
FixtureRecord element(std::uint32_t flags, std::int16_t hot_x, std::int16_t hot_y) {
    FixtureRecord r = sprite(flags, hot_x, hot_y);
    if (!r.lines.empty()) r.lines = {r.lines[2], r.lines[0], r.lines[1]};
    if (!r.direct.empty()) r.direct = {r.direct[2], r.direct[0], r.direct[1]};
    return r;
}

Bytes spw_bank(std::uint32_t flags) {
    FixtureRecord empty;
    empty.empty = true;
    return sprdll_test::fixture_spw_bank(
        flags | SPRF_SPW, palette_of(flags),
        {{element(flags, 3, 2), empty}, {element(flags, -20, -10)}});
}

std::int32_t spw_hit(const Bytes& bank, std::int32_t px, std::int32_t py, std::uint32_t group,
                     std::uint32_t element_index) {
    const std::int32_t point[2] = {px, py};
    return SPW_COLLISION(bank.data(), point, group, element_index);
}

class ElementCollision : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(ElementCollision, ElementsSitAtMinusTheirHotSpot) {
    const Bytes bank = spw_bank(GetParam());
    // Hot (3, 2): top-left pixel at (-3, -2).
    EXPECT_EQ(spw_hit(bank, -3, -2, 0, 0), 1);
    EXPECT_EQ(spw_hit(bank, -2, -2, 0, 0), 0);   // skip
    EXPECT_EQ(spw_hit(bank, -4, -2, 0, 0), 0);   // left of the sprite
    EXPECT_EQ(spw_hit(bank, 0, -1, 0, 0), 1);    // line 0 of the sprite, column 3
    EXPECT_EQ(spw_hit(bank, -2, 0, 0, 0), 0);    // shade
    EXPECT_EQ(spw_hit(bank, 0, 0, 0, 0), 1);     // copy after the shade
    EXPECT_EQ(spw_hit(bank, -3, 1, 0, 0), 0);    // row equal to the height
    // Hot (-20, -10): top-left pixel at (20, 10).
    EXPECT_EQ(spw_hit(bank, 20, 10, 1, 0), 1);
    EXPECT_EQ(spw_hit(bank, 19, 10, 1, 0), 0);
    EXPECT_EQ(spw_hit(bank, 20, 9, 1, 0), 0);
    // Empty element, group equal to the count.
    EXPECT_EQ(spw_hit(bank, -3, -2, 0, 1), 0);
    EXPECT_EQ(spw_hit(bank, -3, -2, 2, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(PalettedAndDirect, ElementCollision,
                         ::testing::Values(kFourPal16, kFourDirect16),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return info.param == kFourPal16 ? "CollideFourIndexed"
                                                             : "CollideFourDirect";
                         });

TEST(ElementCollisionRefusals, HalfShadeDirect32SingleLevelAndNotFourKindBanksMiss) {
    // A half-shade two-level bank always misses, even on a copy pixel.
    EXPECT_EQ(spw_hit(spw_bank(kHalfPal16), -3, -2, 0, 0), 0);
    EXPECT_EQ(spw_hit(spw_bank(kHalfDirect16), -3, -2, 0, 0), 0);
    // Direct 32-bit colours have no collision member.
    FixtureRecord r;
    r.width = 2;
    r.direct = {{Bytes(8, 0xEE), {0x0C, 0x00}}};
    const Bytes direct32 = sprdll_test::fixture_spw_bank(0x131, {}, {{r}});
    EXPECT_EQ(spw_hit(direct32, 0, 0, 0, 0), 0);
    // A single-level bank is refused.
    EXPECT_EQ(spw_hit(single_bank(kFourPal16), 3, 0, 0, 0), 0);
    // Elements are read as four-kind lines, so banks of other codings are
    // refused: the four-kind lines above under two-kind flags, and without
    // the blend bit, even on a copy pixel.
    EXPECT_EQ(spw_hit(spw_bank(kFourPal16 & ~SPRF_BLEND), -3, -2, 0, 0), 0);
    EXPECT_EQ(spw_hit(spw_bank(kFourDirect16 & ~SPRF_BLEND), -3, -2, 0, 0), 0);
    EXPECT_EQ(spw_hit(spw_bank(0x044u), -3, -2, 0, 0), 0);
}

}  // namespace
