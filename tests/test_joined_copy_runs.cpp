// A long line of a direct-colour bank is coded as several copy runs in a
// row (a control byte counts at most 128 pixels); the walker copies such
// runs as one. Drawn on every instruction set: the joined copy must give
// the pixels of the runs one by one, stop at the clip's right edge when a
// malformed bank's runs pass it, and leave the next line where it starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/isa.h"
#include "fixture_bank.h"
#include "isa_support.h"
#include "sprdll.h"
#include "target_fixture.h"
#include "test_support.h"

namespace {

using sprdll::core::Isa;
using sprdll_test::Bytes;
using sprdll_test::DirectLineBytes;
using sprdll_test::FixtureRecord;

constexpr std::uint16_t F = 0x5A5A;
constexpr std::uint16_t kColour0 = 0x1000;  // colour i of line 0 is kColour0 + i

// Line 0: copy 64, copy 128, copy 8, skip 2, copy 3 (203 colours); line 1:
// copy of 0xAAAA and 0xBBBB.
Bytes long_line_bank(std::uint16_t width) {
    Bytes colours;
    for (int i = 0; i < 203; ++i) {
        colours.push_back(static_cast<std::uint8_t>((kColour0 + i) & 0xFF));
        colours.push_back(static_cast<std::uint8_t>((kColour0 + i) >> 8));
    }
    FixtureRecord r;
    r.width = width;
    r.direct = {DirectLineBytes{colours, {0xFE, 0xFF, 0x0F, 0x06, 0x05, 0x00}},
                DirectLineBytes{{0xAA, 0xAA, 0xBB, 0xBB}, {0x06, 0x00}}};
    using namespace sprdll_test::bank_kinds;
    return sprdll_test::fixture_bank(kind(LineCoding::kTwoKind, ColourSource::kDirect16), {}, {r});
}

using JoinedCopyRuns = sprdll_test::IsaForcingTest;

// The bank drawn at (x, 0) on a two-row target clipped at clip_right, under
// every set: want is the whole target.
void expect_drawn(const Bytes& bank, int width, int clip_right, int x,
                  const std::vector<std::uint16_t>& want) {
    for (const Isa isa : sprdll_test::every_isa()) {
        sprdll_test::set_environment("SPRDLL_ISA", sprdll::core::isa_name(isa));
        sprdll_test::init_mode(0);
        sprdll_test::TargetFixture<std::uint16_t> t(width, 2, 0, 0, clip_right, 2, F);
        ASSERT_EQ(AFF_SPR(bank.data(), t.surface(), x, 0, 0), 1);
        EXPECT_EQ(t.pixels(), want) << sprdll::core::isa_name(isa);
    }
}

TEST_F(JoinedCopyRuns, DrawTheRunsPixelByPixel) {
    std::vector<std::uint16_t> want(2 * 210, F);
    for (int i = 0; i < 200; ++i) want[3 + i] = static_cast<std::uint16_t>(kColour0 + i);
    for (int i = 0; i < 3; ++i) want[3 + 202 + i] = static_cast<std::uint16_t>(kColour0 + 200 + i);
    want[210 + 3] = 0xAAAA;
    want[210 + 4] = 0xBBBB;
    expect_drawn(long_line_bank(205), 210, 210, 3, want);
}

// The record says 100 pixels wide, so the sprite at x = 50 is not cut at
// clip right (220), yet its first three runs cover 200: the joined copy
// stops at the edge.
TEST_F(JoinedCopyRuns, StopAtClipRightWhenTheRunsPassIt) {
    std::vector<std::uint16_t> want(2 * 240, F);
    for (int i = 0; i < 170; ++i) want[50 + i] = static_cast<std::uint16_t>(kColour0 + i);
    want[240 + 50] = 0xAAAA;
    want[240 + 51] = 0xBBBB;
    expect_drawn(long_line_bank(100), 240, 220, 50, want);
}

}  // namespace
