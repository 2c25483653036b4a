// Scaled drawing: sampling sequences, hot spot scaling and clipping on
// hand-coded lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fixture_bank.h"
#include "target_fixture.h"
#include "test_support.h"

namespace {

using sprdll_test::Bytes;
using sprdll_test::FixtureRecord;
using Target16 = sprdll_test::TargetFixture<std::uint16_t>;

// Fills every 16-bit target before a draw. P gives 0x0100 to 0x01FF for indices 0 to 255, so a
// pixel that still equals F was not reached by a copy of the ramp, and one holding a bare index
// without the palette lookup matches neither.
constexpr std::uint16_t F = 0xFFFF;
constexpr std::uint16_t P(int index) { return static_cast<std::uint16_t>(0x0100 + index); }

Bytes index_palette() {
    std::vector<std::uint16_t> e(256);
    for (int i = 0; i < 256; ++i) e[i] = P(i);
    return sprdll_test::palette16(e);
}

// One line copying indices 0 .. width - 1 (FourKind, 16-bit palette).
Bytes ramp_bank(std::uint8_t width, std::int16_t hot_x = 0) {
    FixtureRecord r;
    r.width = width;
    r.hot_x = hot_x;
    // The control byte keeps the run length less one above three low bits holding 4, so width must
    // be 1 to 32: 3 gives 0x14 and 32 gives 0xFC, but 33 would be cut to 0x04, a run of one.
    Bytes line = {static_cast<std::uint8_t>(((width - 1) << 3) | 4)};
    for (std::uint8_t i = 0; i < width; ++i) line.push_back(i);
    line.push_back(0x00);
    r.lines = {line};
    return sprdll_test::fixture_bank(0x074, index_palette(), {r});
}

struct SampleCase {
    std::uint8_t width;
    // Must equal columns.size(): the test expects background directly after the last listed
    // column.
    std::uint32_t drawn;
    std::vector<int> columns;  // source column of each target column
};

class ZoomSampling : public ::testing::TestWithParam<SampleCase> {};

// For {5, 3} the step is 5 * 65536 / 3 = 109226, and j * 109226 >> 16 is 0, 1, 3 for j = 0, 1, 2.
// The pixel before the sprite and the one after it must stay F, so a run that starts early or ends
// late fails too.
TEST_P(ZoomSampling, TargetColumnsSampleFloorOfStep) {
    sprdll_test::init_mode(0);
    const SampleCase c = GetParam();
    const Bytes bank = ramp_bank(c.width);
    Target16 t(32, 1, 0, 0, 32, 1, F);
    ASSERT_EQ(AFF_SPRZOOM(bank.data(), t.surface(), 2, 0, c.drawn, 1, 0), 1);
    EXPECT_EQ(t.at(1, 0), F);
    for (std::size_t j = 0; j < c.columns.size(); ++j) {
        EXPECT_EQ(t.at(2 + static_cast<int>(j), 0), P(c.columns[j])) << "column " << j;
    }
    EXPECT_EQ(t.at(2 + static_cast<int>(c.columns.size()), 0), F);
}

INSTANTIATE_TEST_SUITE_P(Sequences, ZoomSampling,
                         ::testing::Values(SampleCase{3, 5, {0, 0, 1, 1, 2}},
                                           SampleCase{5, 3, {0, 1, 3}},
                                           SampleCase{10, 4, {0, 2, 5, 7}},
                                           SampleCase{4, 8, {0, 0, 1, 1, 2, 2, 3, 3}},
                                           SampleCase{4, 4, {0, 1, 2, 3}}));

// A record of width or height 0 (no valid bank holds one) draws nothing,
// whatever the scaled size: its size is never divided by.
TEST(ZoomWorked, EmptyRecordDrawsNothing) {
    sprdll_test::init_mode(0);
    FixtureRecord no_width;
    no_width.width = 0;
    no_width.lines = {{0x00}};
    FixtureRecord no_height;
    no_height.width = 3;
    const Bytes bank = sprdll_test::fixture_bank(0x074, index_palette(), {no_width, no_height});
    // Index 0 is the record of width 0, index 1 the one of height 0, which has no line data at
    // all. The call must still return 1, with all 64 pixels left as they were.
    for (std::uint32_t index = 0; index < 2; ++index) {
        for (const std::uint32_t drawn : {1u, 5u, 0x10000u}) {
            Target16 t(8, 8, 0, 0, 8, 8, F);
            EXPECT_EQ(AFF_SPRZOOM(bank.data(), t.surface(), 2, 2, drawn, drawn, index), 1);
            EXPECT_EQ(t.pixels(), std::vector<std::uint16_t>(64, F)) << index << " " << drawn;
        }
    }
}

// Drawn at 2, the five columns 0, 0, 1, 1, 2 would fill pixels 2 to 6. The right clip edge is
// exclusive, so at 6 it drops just the last one, P(2).
TEST(ZoomWorked, ClipRightCutsTheEnlargedRun) {
    sprdll_test::init_mode(0);
    const Bytes bank = ramp_bank(3);
    Target16 t(10, 1, 0, 0, 6, 1, F);
    AFF_SPRZOOM(bank.data(), t.surface(), 2, 0, 5, 1, 0);
    const std::vector<std::uint16_t> expected = {F, F, P(0), P(0), P(1), P(1), F, F, F, F};
    EXPECT_EQ(t.pixels(), expected);
}

TEST(ZoomWorked, ClipLeftShowsWhatTheUncutSpriteShows) {
    sprdll_test::init_mode(0);
    const Bytes bank = ramp_bank(10);
    Target16 whole(40, 1, 0, 0, 40, 1, F);
    AFF_SPRZOOM(bank.data(), whole.surface(), 3, 0, 23, 1, 0);
    // The sprite covers pixels 3 to 25, so left = 3 cuts nothing and left = 26 cuts it all. The
    // step is 28493: at left = 10 the first visible column is j = 7, which samples 7 * 28493 >> 16
    // = 3. Sampling has to go on from that position, fraction included, and not restart at the
    // edge.
    for (int left = 3; left < 27; ++left) {
        Target16 cut(40, 1, left, 0, 40, 1, F);
        AFF_SPRZOOM(bank.data(), cut.surface(), 3, 0, 23, 1, 0);
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(cut.at(x, 0), x < left ? F : whole.at(x, 0)) << left << " " << x;
        }
    }
}

TEST(ZoomWorked, HotSpotScalesWithTheSprite) {
    // w = 3, W' = 5: a hot x of 3 places x0 at x - 4, -3 at x + 5.
    sprdll_test::init_mode(0);
    // Exact scaling would give 5 and -5. The expected 4 and -5 agree with a ratio of 5 * 65536 / 3
    // cut to 109226 and a product rounded down: 3 * 109226 = 327678 lies just under 5 * 65536, so
    // x0 is 10 - 4 = 6, or 10 + 5 = 15.
    for (auto [hot, x0] : {std::pair<std::int16_t, int>{3, 6}, {-3, 15}}) {
        const Bytes bank = ramp_bank(3, hot);
        Target16 t(24, 1, 0, 0, 24, 1, F);
        AFF_SPRZOOM(bank.data(), t.surface(), 10, 0, 5, 1, 0);
        EXPECT_EQ(t.at(x0 - 1, 0), F) << hot;
        EXPECT_EQ(t.at(x0, 0), P(0)) << hot;
        EXPECT_EQ(t.at(x0 + 4, 0), P(2)) << hot;
    }
}

TEST(ZoomWorked, DoublingRepeatsPixelsAndLinesAndBlendsEachTargetOnce) {
    sprdll_test::init_mode(0);
    FixtureRecord r;
    r.width = 2;
    // line 0: blend (level 0, index 1), shade at level 16; line 1: copy index 2.
    r.lines = {{0x02, 0, 1, 0x00, 16, 0x02}, {0x0C, 2, 2, 0x00}};
    const Bytes bank = sprdll_test::fixture_bank(0x074, sprdll_test::palette16({0, 0x0001, 0x2222}), {r});
    Target16 t(4, 4, 0, 0, 4, 4, F);
    ASSERT_EQ(AFF_SPRZOOM(bank.data(), t.surface(), 0, 0, 4, 4, 0), 1);
    // Both steps are 32768, so columns and lines repeat as 0, 0, 1, 1. The two upper rows must be
    // equal: each target pixel is blended or shaded once over its own background F, not over a
    // result already drawn.
    const std::vector<std::uint16_t> expected = {0xF79F, 0xF79F, 0x73AE, 0x73AE,   //
                                                 0xF79F, 0xF79F, 0x73AE, 0x73AE,   //
                                                 0x2222, 0x2222, 0x2222, 0x2222,   //
                                                 0x2222, 0x2222, 0x2222, 0x2222};
    EXPECT_EQ(t.pixels(), expected);
}

TEST(ZoomWorked, TopCutReachesLinesThroughTheOffsetTable) {
    sprdll_test::init_mode(0);
    FixtureRecord r;
    r.width = 1;
    for (std::uint8_t i = 0; i < 4; ++i) r.lines.push_back({0x04, static_cast<std::uint8_t>(i), 0x00});
    const Bytes bank = sprdll_test::fixture_bank(0x074, index_palette(), {r});
    Target16 whole(1, 12, 0, 0, 1, 12, F);
    AFF_SPRZOOM(bank.data(), whole.surface(), 0, 1, 1, 10, 0);
    const std::vector<int> lines = {0, 0, 0, 1, 1, 1, 2, 2, 3, 3};  // Sy = 26214
    for (int i = 0; i < 10; ++i) EXPECT_EQ(whole.at(0, 1 + i), P(lines[i])) << i;
    // The sprite covers rows 1 to 10, so top = 1 cuts nothing and top = 10 leaves its last row
    // alone. Skipped rows must not shift the lines sampled below them.
    for (int top = 1; top < 11; ++top) {
        Target16 cut(1, 12, 0, top, 1, 12, F);
        AFF_SPRZOOM(bank.data(), cut.surface(), 0, 1, 1, 10, 0);
        for (int y = 0; y < 12; ++y) ASSERT_EQ(cut.at(0, y), y < top ? F : whole.at(0, y)) << top;
    }
}

// The same 3 to 5 enlargement on a 32-bit target. The palette entries differ in their top byte as
// well, so the comparison also shows that all 32 bits arrive; the last pixel lies past the sprite
// and keeps the fill of 0.
TEST(ZoomWorked, MmxSetSamplesTheSamePixels) {
    sprdll_test::init_mode(2);
    FixtureRecord r;
    r.width = 3;
    r.lines = {{0x14, 0, 1, 2, 0x00}};
    const Bytes bank =
        sprdll_test::fixture_bank(0x078, sprdll_test::palette32({0xA0000000, 0xB0000001, 0xC0000002}), {r});
    sprdll_test::TargetFixture<std::uint32_t> t(6, 1, 0, 0, 6, 1, 0);
    ASSERT_EQ(AFF_SPRZOOM(bank.data(), t.surface(), 0, 0, 5, 1, 0), 1);
    const std::vector<std::uint32_t> expected = {0xA0000000, 0xA0000000, 0xB0000001,
                                                 0xB0000001, 0xC0000002, 0};
    EXPECT_EQ(t.pixels(), expected);
}

}  // namespace
