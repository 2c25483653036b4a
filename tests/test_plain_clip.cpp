// Plain drawing: placement, clipping at every edge, and the line loops'
// discard rules, on hand-coded lines.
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

using namespace sprdll_test::bank_kinds;
constexpr std::uint16_t kFill = 0xFFFF;

// Palette entry i = 0x0100 + i, so a drawn index is readable in the output.
Bytes index_palette() {
    std::vector<std::uint16_t> e(256);
    for (int i = 0; i < 256; ++i) e[i] = static_cast<std::uint16_t>(0x0100 + i);
    return sprdll_test::palette16(e);
}

Bytes one_line_bank(std::uint16_t width, Bytes line) {
    FixtureRecord r;
    r.width = width;
    r.lines = {std::move(line)};
    return sprdll_test::fixture_bank(kFourPal16, index_palette(), {r});
}

// Row 0 of a 16 x 1 target clipped to columns [4, 12).
std::vector<std::uint16_t> draw_row(const Bytes& bank, std::int32_t x) {
    Target16 t(16, 1, 4, 0, 12, 1, kFill);
    EXPECT_EQ(AFF_SPR(bank.data(), t.surface(), x, 0, 0), 1);
    return t.pixels();
}

constexpr std::uint16_t P(int index) { return static_cast<std::uint16_t>(0x0100 + index); }
constexpr std::uint16_t F = kFill;

class PlainClip : public ::testing::Test {
protected:
    void SetUp() override { sprdll_test::init_mode(0); }
};

TEST_F(PlainClip, CopyRunCrossingClipLeftDrawsItsVisiblePart) {
    // copy of indices 1..5 at column 2: 1 and 2 lie left of clip left (4).
    const Bytes bank = one_line_bank(5, {0x24, 1, 2, 3, 4, 5, 0x00});
    const std::vector<std::uint16_t> expected = {F, F, F, F, P(3), P(4), P(5), F,
                                                 F, F, F, F, F,    F,    F,    F};
    EXPECT_EQ(draw_row(bank, 2), expected);
}

TEST_F(PlainClip, ShadeRunCrossingClipLeftReadsItsLevelFirst) {
    // skip 1, shade 4 at level 31, copy index 7: cut 3 hides the skip and two
    // shade pixels.
    const Bytes bank = one_line_bank(6, {0x01, 0x0E, 31, 0x00, 7, 0x00});
    const std::vector<std::uint16_t> expected = {F, F, F, F, 0, 0, P(7), F,
                                                 F, F, F, F, F, F, F,    F};
    EXPECT_EQ(draw_row(bank, 1), expected);
}

TEST_F(PlainClip, RunEndingOnClipLeftIsDroppedAndTheNextDrawnWhole) {
    // copy 2, then blend 1 (level 31, index 9): the copy ends on clip left.
    const Bytes bank = one_line_bank(3, {0x0C, 1, 2, 0x01, 31, 9, 0x02});
    const std::vector<std::uint16_t> expected = {F, F, F, F, P(9), F, F, F,
                                                 F, F, F, F, F,    F, F, F};
    EXPECT_EQ(draw_row(bank, 2), expected);
}

TEST_F(PlainClip, EndCodeWhileDiscardingEndsTheLine) {
    // copy 1 then end: wholly left of the clip edge.
    const Bytes bank = one_line_bank(4, {0x04, 1, 0x00});
    const std::vector<std::uint16_t> expected(16, F);
    EXPECT_EQ(draw_row(bank, 0), expected);
}

TEST_F(PlainClip, RightEdgeCutsRunsAndDrawsBothSides) {
    // copy of 10 indices, cut on both sides.
    const Bytes bank = one_line_bank(10, {0x4C, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x00});
    const std::vector<std::uint16_t> expected = {F,    F,    F,    F,    P(2), P(3), P(4), P(5),
                                                 P(6), P(7), P(8), P(9), F,    F,    F,    F};
    EXPECT_EQ(draw_row(bank, 3), expected);
}

TEST_F(PlainClip, EdgesExactlyOnTheClipAreNotCut) {
    const Bytes bank = one_line_bank(8, {0x3C, 1, 2, 3, 4, 5, 6, 7, 8, 0x00});
    const std::vector<std::uint16_t> expected = {F,    F,    F,    F,    P(1), P(2), P(3), P(4),
                                                 P(5), P(6), P(7), P(8), F,    F,    F,    F};
    EXPECT_EQ(draw_row(bank, 4), expected);
    EXPECT_EQ(draw_row(bank, 12), std::vector<std::uint16_t>(16, F));  // x0 = clip right
    EXPECT_EQ(draw_row(bank, -4), std::vector<std::uint16_t>(16, F));  // ends on clip left
}

// Three lines of different content, each 4 wide; line i copies index 10 i + k.
Bytes three_line_bank(std::uint16_t flags_extra = 0, std::int16_t hot_x = 0, std::int16_t hot_y = 0) {
    FixtureRecord r;
    r.width = 4;
    r.hot_x = hot_x;
    r.hot_y = hot_y;
    r.lines = {{0x1C, 10, 11, 12, 13, 0x00}, {0x01, 0x08, 21, 22, 0x00}, {0x14, 30, 31, 32, 0x00}};
    return sprdll_test::fixture_bank(kFourPal16 | flags_extra, index_palette(), {r});
}

TEST_F(PlainClip, RightCutLinesFindTheNextLineThroughTheOffsetTable) {
    const Bytes bank = three_line_bank();
    Target16 t(8, 3, 0, 0, 6, 3, kFill);
    ASSERT_EQ(AFF_SPR(bank.data(), t.surface(), 4, 0, 0), 1);
    EXPECT_EQ(t.at(4, 0), P(10));
    EXPECT_EQ(t.at(5, 0), P(11));
    EXPECT_EQ(t.at(6, 0), F);
    EXPECT_EQ(t.at(4, 1), F);
    EXPECT_EQ(t.at(5, 1), P(21));
    EXPECT_EQ(t.at(6, 1), F);
    EXPECT_EQ(t.at(4, 2), P(30));
    EXPECT_EQ(t.at(5, 2), P(31));
    EXPECT_EQ(t.at(6, 2), F);
}

TEST_F(PlainClip, TopCutStartsWithTheHiddenLinesSkipped) {
    // Clip top 10 and y0 = 7: line 3 lands on row 10.
    FixtureRecord r;
    r.width = 1;
    for (std::uint8_t i = 0; i < 5; ++i) r.lines.push_back({0x04, static_cast<std::uint8_t>(40 + i), 0x00});
    const Bytes bank = sprdll_test::fixture_bank(kFourPal16, index_palette(), {r});
    Target16 t(1, 14, 0, 10, 1, 14, kFill);
    ASSERT_EQ(AFF_SPR(bank.data(), t.surface(), 0, 7, 0), 1);
    EXPECT_EQ(t.at(0, 9), F);
    EXPECT_EQ(t.at(0, 10), P(43));
    EXPECT_EQ(t.at(0, 11), P(44));
    EXPECT_EQ(t.at(0, 12), F);
}

TEST_F(PlainClip, BottomCutStopsAtClipBottom) {
    const Bytes bank = three_line_bank();
    Target16 t(4, 4, 0, 0, 4, 2, kFill);
    ASSERT_EQ(AFF_SPR(bank.data(), t.surface(), 0, 0, 0), 1);
    EXPECT_EQ(t.at(1, 1), P(21));
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(t.at(x, 2), F);
        EXPECT_EQ(t.at(x, 3), F);
    }
}

TEST_F(PlainClip, WhollyOutsideWritesNothingAndReturns1) {
    const Bytes bank = three_line_bank();
    for (auto [x, y] : {std::pair{-10, 0}, {20, 0}, {0, -10}, {0, 20}}) {
        Target16 t(8, 4, 0, 0, 8, 4, kFill);
        EXPECT_EQ(AFF_SPR(bank.data(), t.surface(), x, y, 0), 1);
        EXPECT_EQ(t.pixels(), std::vector<std::uint16_t>(32, F));
    }
}

// A malformed bank whose runs cover more than the sprite's width: what
// would land beyond clip right is not drawn, and the next line is still
// read from after the end code.
// The same lines in both codings: two-kind lines take a loop of their own.
Bytes overwide_bank(bool two_kind) {
    FixtureRecord r;
    r.width = 2;  // but line 0 copies 6 pixels and line 1 skips 2, copies 4
    if (two_kind) {
        r.lines = {{0x16, 1, 2, 3, 4, 5, 6, 0x00},
                   {0x03, 0x07, 7, 8, 9, 10, 0x00},
                   {0x06, 11, 12, 0x00}};
    } else {
        r.lines = {{0x2C, 1, 2, 3, 4, 5, 6, 0x00},
                   {0x03, 0x18, 7, 8, 9, 10, 0x00},
                   {0x0C, 11, 12, 0x00}};
    }
    return sprdll_test::fixture_bank(two_kind ? kTwoPal16 : kFourPal16, index_palette(), {r});
}

TEST_F(PlainClip, RunsWiderThanTheSpriteStopAtClipRight) {
    for (bool two_kind : {false, true}) {
        SCOPED_TRACE(two_kind ? "two-kind" : "four-kind");
        const Bytes bank = overwide_bank(two_kind);
        for (auto [x, left] : {std::pair{9, 4}, std::pair{3, 4}}) {  // unclipped; cut at the left only
            Target16 t(16, 3, left, 0, 12, 3, kFill);
            ASSERT_EQ(AFF_SPR(bank.data(), t.surface(), x, 0, 0), 1);
            for (int y = 0; y < 3; ++y) {
                for (int col = 12; col < 16; ++col) {
                    EXPECT_EQ(t.at(col, y), F) << x << " " << col << " " << y;
                }
            }
            if (x == 9) {
                EXPECT_EQ(t.at(11, 0), P(3));
                EXPECT_EQ(t.at(11, 1), P(7));
                EXPECT_EQ(t.at(9, 2), P(11));  // the line after them is found
                EXPECT_EQ(t.at(10, 2), P(12));
            } else {
                EXPECT_EQ(t.at(4, 0), P(2));
                EXPECT_EQ(t.at(8, 0), P(6));
                EXPECT_EQ(t.at(4, 2), P(12));
            }
        }
        if (two_kind) continue;  // coverage drawing takes four-kind banks
        Target16 t(16, 3, 4, 0, 12, 3, kFill);
        ASSERT_EQ(AFF_SPRALPHA(bank.data(), t.surface(), 10, 0, 0), 1);
        EXPECT_EQ(t.at(11, 0), 0);
        EXPECT_EQ(t.at(12, 0), F);
        EXPECT_EQ(t.at(11, 2), 0);
    }
}

// Past clip right the rest of an over-wide line is stepped over, a level
// shade's level byte included: read as a control byte, its 0x02 would end
// line 0 early and line 1, read back to back, would start at 00 (an end).
TEST_F(PlainClip, LevelByteSkippedAfterTheRightCut) {
    FixtureRecord r;
    r.width = 2;  // line 0: copy 4, shade 1 at level 2, copy 1, end
    r.lines = {{0x1C, 1, 2, 3, 4, 0x02, 0x02, 0x00, 5, 0x00}, {0x04, 6, 0x00}};
    const Bytes bank = sprdll_test::fixture_bank(kFourPal16, index_palette(), {r});
    Target16 t(16, 2, 4, 0, 12, 2, kFill);
    ASSERT_EQ(AFF_SPR(bank.data(), t.surface(), 9, 0, 0), 1);
    EXPECT_EQ(t.at(11, 0), P(3));
    for (int col = 12; col < 16; ++col) EXPECT_EQ(t.at(col, 0), F) << col;
    EXPECT_EQ(t.at(9, 1), P(6));
    EXPECT_EQ(t.at(10, 1), F);
}

TEST_F(PlainClip, PlacementWrapsAtSixteenBits) {
    // 65536 + 2 - hot 0 wraps to column 2; hot x -2 puts x = 0 at column 2.
    const Bytes bank = three_line_bank(0, -2, 0);
    Target16 a(8, 3, 0, 0, 8, 3, kFill);
    Target16 b(8, 3, 0, 0, 8, 3, kFill);
    AFF_SPR(bank.data(), a.surface(), 0, 0, 0);
    AFF_SPR(bank.data(), b.surface(), 65536, 65536 * 3, 0);
    EXPECT_EQ(a.at(2, 0), P(10));
    EXPECT_EQ(a.pixels(), b.pixels());
}

TEST_F(PlainClip, DefaultPositionMarker) {
    // Without default positions the marker's low 16 bits (0) are the x.
    const Bytes plain = three_line_bank(0, -1, 0);
    Target16 a(8, 4, 0, 0, 8, 4, kFill);
    AFF_SPR(plain.data(), a.surface(), SPRDLL_DEFAULT_POSITION, 1, 0);
    EXPECT_EQ(a.at(1, 1), P(10));
    // With them, the stored position is used and y is ignored.
    FixtureRecord r;
    r.width = 1;
    r.default_x = 5;
    r.default_y = 2;
    r.lines = {{0x04, 77, 0x00}};
    const Bytes defpos = sprdll_test::fixture_bank(kFourPal16 | SPRF_DEFPOS, index_palette(), {r});
    Target16 b(8, 4, 0, 0, 8, 4, kFill);
    AFF_SPR(defpos.data(), b.surface(), SPRDLL_DEFAULT_POSITION, 99, 0);
    EXPECT_EQ(b.at(5, 2), P(77));
    Target16 c(8, 4, 0, 0, 8, 4, kFill);
    AFF_SPR(defpos.data(), c.surface(), 1, 1, 0);
    EXPECT_EQ(c.at(1, 1), P(77));
}

}  // namespace
