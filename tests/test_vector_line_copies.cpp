// Lines of many short copy runs, which the AVX-512 set gathers into a window
// of target pixels (64 in the 64-bit build, 32 in the 32-bit ones) and draws
// together, against the scalar set: runs that end on a window's last pixel
// or start on its first, runs longer than a window between short ones,
// blend and shade runs between gathered copies, and clip edges through
// gathered runs and exactly at their ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bank/bank_view.h"
#include "bank/sprite_lookup.h"
#include "core/state.h"
#include "sprdll/encoder/bank_encoder.h"
#include "test_support.h"
#include "test_vector_draw16.h"

namespace {

using sprdll::core::g_state;
using sprdll::encoder::ColourSource;
using sprdll::encoder::LineCoding;
using sprdll::encoder::Pixel;
using sprdll::encoder::Sprite;

constexpr std::int32_t kGuard = 8;
constexpr int kWidth = 300;

// A row of the sprite: runs of `on` copy pixels `off` pixels apart, from
// column `start`; mixed rows put a blend and a shade run after each copy.
struct RowPattern {
    int start;
    int on;
    int off;
    bool mixed;
};

constexpr RowPattern kRows[] = {
    {0, 9, 3, false},   {0, 1, 1, false},   {0, 15, 1, false},  {0, 16, 16, false},
    {0, 31, 1, false},  {0, 32, 32, false}, {0, 63, 1, false},  {0, 64, 1, false},
    {0, 7, 57, false},  {5, 59, 5, false},  {1, 30, 2, false},  {0, 127, 2, false},
    {0, 9, 3, true},    {2, 20, 4, true},   {0, 3, 1, true},    {40, 5, 19, false},
};

std::uint32_t colour(ColourSource source, std::uint32_t& seed) {
    return sprdll_test::next_random(seed) & (source == ColourSource::kDirect16 ? 0xFFFFu : 0xFFu);
}

std::vector<std::uint8_t> short_runs_bank(LineCoding coding, ColourSource source) {
    const int rows = static_cast<int>(std::size(kRows));
    Sprite s = Sprite::blank(kWidth, static_cast<std::uint16_t>(rows + 1));
    std::uint32_t seed = 41;
    for (int y = 0; y < rows; ++y) {
        const RowPattern& r = kRows[y];
        for (int x = r.start; x < kWidth;) {
            for (int i = 0; i < r.on && x < kWidth; ++i) s.at(x++, y) = Pixel::opaque(colour(source, seed));
            if (r.mixed && coding != LineCoding::kTwoKind) {
                for (int i = 0; i < 2 && x < kWidth; ++i, ++x) {
                    s.at(x, y) = Pixel::edge(static_cast<std::uint8_t>((x * 7) & 31), colour(source, seed));
                }
                if (x < kWidth) {
                    s.at(x++, y) = coding == LineCoding::kFourKind ? Pixel::shade(static_cast<std::uint8_t>(y))
                                                                   : Pixel::half_shade();
                }
            }
            x += r.off;
        }
    }
    // A last row of short runs with one run longer than the window in the
    // middle of them.
    int x = 0;
    for (int k = 0; k < 6; ++k, x += 2) {
        for (int i = 0; i < 5; ++i) s.at(x++, rows) = Pixel::opaque(colour(source, seed));
    }
    for (int i = 0; i < 130; ++i) s.at(x++, rows) = Pixel::opaque(colour(source, seed));
    for (; x + 6 <= kWidth; x += 2) {
        for (int i = 0; i < 4; ++i) s.at(x++, rows) = Pixel::opaque(colour(source, seed));
    }
    auto encoder = sprdll_test::encoder_with_palette(coding, source);
    encoder.add_sprite(s);
    return encoder.build();
}

struct Family {
    std::string name;
    LineCoding coding;
    ColourSource source;
    sprdll_test::Draw16 draw;
};

std::vector<Family> families() {
    std::vector<Family> out;
    const std::pair<LineCoding, const char*> codings[] = {
        {LineCoding::kTwoKind, "two"}, {LineCoding::kFourKind, "four"}, {LineCoding::kFourKindHalf, "half"}};
    const std::pair<ColourSource, const char*> sources[] = {{ColourSource::kPal16, "pal16"},
                                                            {ColourSource::kPal32, "pal32"}};
    for (const auto& [coding, c] : codings) {
        for (const auto& [source, s] : sources) {
            const std::uint32_t flags = sprdll::encoder::bank_flags({coding, source, false, false});
            const std::string what = std::string(c) + " " + s;
            out.push_back({"plain " + what, coding, source, sprdll_test::plain16(flags)});
            out.push_back({"trs 13 " + what, coding, source, sprdll_test::trs16(flags, 13)});
            out.push_back({"trs50 " + what, coding, source, sprdll_test::trs50_16(flags)});
        }
    }
    return out;
}

sprdll_test::Frame16 random_frame() {
    return sprdll_test::random_frame(kWidth + 16, static_cast<std::int32_t>(std::size(kRows)) + 1, kGuard);
}

class LineCopies16 : public ::testing::TestWithParam<int> {};

TEST_P(LineCopies16, GatheredRunsDrawAsTheScalarSetDrawsThem) {
    sprdll_test::init_mode(GetParam());
    const sprdll_test::Frame16 frame = random_frame();
    for (const Family& f : families()) {
        const auto bank = short_runs_bank(f.coding, f.source);
        for (std::int32_t dx = 0; dx < 4; ++dx) {
            sprdll_test::expect_sets_agree(bank, f.draw, g_state, frame, {kGuard + dx, kGuard},
                                           f.name.c_str());
        }
        // Clip edges inside a window, on its edges, through the long run, and
        // at the end of the first 9-pixel run of the stripes (a run left of
        // the edge leaves nothing visible).
        for (const std::int32_t cut : {1, 9, 31, 32, 33, 63, 64, 65, 100}) {
            sprdll_test::expect_sets_agree(bank, f.draw, g_state, frame, {kGuard, kGuard, cut, 0},
                                           f.name.c_str());
            sprdll_test::expect_sets_agree(bank, f.draw, g_state, frame, {kGuard, kGuard, 0, cut},
                                           f.name.c_str());
            sprdll_test::expect_sets_agree(bank, f.draw, g_state, frame, {kGuard + 3, kGuard, cut, cut},
                                           f.name.c_str());
        }
        if (HasFatalFailure()) return;
    }
}

// A malformed bank whose line has runs past its sprite's width, drawn with
// its right edge on the clip's: the line stops there. The copies before the
// edge fill a window, a blend run ends on the window's last pixel and the
// edge, and the copy run after it has no pixel left to draw: it is not
// gathered (placed one past the window, its lanes would be shifted out of
// the mask).
TEST_P(LineCopies16, RunsPastAMalformedLinesWidthAreNotDrawn) {
    sprdll_test::init_mode(GetParam());
    const sprdll_test::Frame16 frame = random_frame();
    for (const Family& f : families()) {
        if (f.coding == LineCoding::kTwoKind) continue;  // no blend runs
        Sprite s = Sprite::blank(130, 1);
        std::uint32_t seed = 17;
        for (const auto& [from, to] : {std::pair{0, 9}, {12, 21}, {24, 33}, {36, 45}, {48, 57}, {64, 75}}) {
            for (int x = from; x < to; ++x) s.at(x, 0) = Pixel::opaque(colour(f.source, seed));
        }
        for (int x = 57; x < 64; ++x) s.at(x, 0) = Pixel::edge(static_cast<std::uint8_t>(x & 31), colour(f.source, seed));
        auto encoder = sprdll_test::encoder_with_palette(f.coding, f.source);
        encoder.add_sprite(s);
        std::vector<std::uint8_t> bank = encoder.build();
        // The record says the sprite is 64 pixels wide.
        const sprdll::bank::BankView view(bank.data());
        const auto found = sprdll::bank::find_sprite<sprdll::bank::SpwCheck::kAfterSlot>(view, 0, 0, 0);
        ASSERT_EQ(found.status, sprdll::bank::LookupStatus::kFound) << f.name;
        const auto header = static_cast<std::size_t>(found.record - bank.data());
        ASSERT_EQ(bank[header] | bank[header + 1] << 8, 130) << f.name;
        bank[header] = 64;
        bank[header + 1] = 0;
        const std::int32_t room_right = frame.width - 2 * kGuard - 64;
        sprdll_test::expect_sets_agree(bank, f.draw, g_state, frame, {kGuard, kGuard, 0, room_right},
                                       f.name.c_str());
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LineCopies16, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "565" : "555"; });

}  // namespace
