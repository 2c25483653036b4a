// Scaled drawing through every routine set: each vector set must leave the
// frame the scalar set leaves, for every member, over steps from shrinking
// by four to enlarging by seven (the AVX-512 copy loops serve steps up to
// two source pixels a target pixel, AVX2's up to one; 2.0, 1.0 and just
// above each are drawn), cut on every side, onto noise with a guard band
// outside the clip. Then sprites wide enough that a row samples more
// columns than the per-sprite column table holds, or whose positions leave
// 32 bits, against a naive sampling of the sprite's pixels; and enlarged
// rows that could be copied from the row above but must not be: rows of
// more copy runs than are kept, and rows closer together than their width.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bank/bank_view.h"
#include "core/state.h"
#include "draw/dispatch_tables.h"
#include "draw/routine_set.h"
#include "sprdll/encoder/bank_encoder.h"
#include "isa_support.h"
#include "test_support.h"

namespace {

using sprdll::core::Isa;
using sprdll::encoder::BankEncoder;
using sprdll::encoder::BankLayout;
using sprdll::encoder::BlendColours;
using sprdll::encoder::ColourSource;
using sprdll::encoder::LineCoding;
using sprdll::encoder::Pixel;
using sprdll::encoder::PixelKind;
using sprdll::encoder::Sprite;

struct Bank {
    std::vector<std::uint8_t> bytes;
    Sprite sprite;
    std::array<std::uint32_t, 256> palette{};
};

// Rows of runs of random kinds and lengths (1 .. 140, so some are split),
// the kinds the coding holds: copies and gaps, and for the four-kind codings
// edges and shades.
Sprite random_sprite(std::mt19937& rng, LineCoding coding, ColourSource source, int width, int height) {
    Sprite s = Sprite::blank(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
    const int kinds = coding == LineCoding::kTwoKind ? 2 : 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            const int kind = static_cast<int>(rng() % static_cast<unsigned>(kinds));
            const int length = 1 + static_cast<int>(rng() % (rng() % 4 == 0 ? 140u : 12u));
            const auto level = static_cast<std::uint8_t>(rng() % 32);
            for (int i = 0; i < length && x < width; ++i, ++x) {
                const std::uint32_t c = rng();
                const std::uint32_t colour = source == ColourSource::kDirect16   ? c & 0xFFFFu
                                             : source == ColourSource::kDirect32 ? c & 0xFFFFFFu
                                                                                 : c & 0xFFu;
                Pixel& p = s.at(static_cast<std::size_t>(x), static_cast<std::size_t>(y));
                if (kind == 1) p = Pixel::opaque(colour);
                if (kind == 2) p = Pixel::edge(static_cast<std::uint8_t>(c >> 24) & 31u, colour);
                if (kind == 3) {
                    p = coding == LineCoding::kFourKindHalf ? Pixel::half_shade() : Pixel::shade(level);
                }
            }
        }
    }
    return s;
}

Bank make_bank(std::mt19937& rng, LineCoding coding, ColourSource source, const Sprite& sprite) {
    Bank b;
    b.sprite = sprite;
    BankEncoder encoder(BankLayout{coding, source, false, false, BlendColours::kStored});
    if (source == ColourSource::kPal16) {
        std::array<std::uint16_t, 256> pal{};
        for (std::size_t i = 0; i < 256; ++i) b.palette[i] = pal[i] = static_cast<std::uint16_t>(rng());
        encoder.set_palette16(pal);
    } else if (source == ColourSource::kPal32) {
        for (auto& e : b.palette) e = static_cast<std::uint32_t>(rng());
        encoder.set_palette32(b.palette);
    }
    encoder.add_sprite(sprite);
    b.bytes = encoder.build();
    return b;
}

// A frame of noise whose clip rectangle leaves a guard band of 8 pixels.
template <class Px>
struct Frame {
    static constexpr int kGuard = 8;
    int width, height;
    std::vector<Px> pixels;
    Frame(int w, int h, std::uint32_t seed) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {
        std::mt19937 rng(seed);
        for (Px& p : pixels) p = static_cast<Px>(rng());
    }
    TargetSurface surface() {
        return {pixels.data(), width, kGuard, height - kGuard, kGuard, width - kGuard};
    }
};

struct DrawCall {
    int x, y;
    std::uint32_t drawn_width, drawn_height;
};

std::string describe(const DrawCall& c) {
    return "drawn " + std::to_string(c.drawn_width) + " x " + std::to_string(c.drawn_height) + " at (" +
           std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

template <class Px>
void draw_onto(const sprdll::draw::RoutineSet& set, const Bank& bank, const DrawCall& c, const TargetSurface& target) {
    const sprdll::bank::BankView view(bank.bytes.data());
    const auto record = sprdll::bank::record_at(view, view.entry(0)).record;
    const std::uint32_t format = sprdll::draw::decode_format(view.flags());
    set.zoom[sizeof(Px) == 2 ? 0 : 1][format](record.header(), target, view.palette(), c.x, c.y,
                                               sprdll::core::tables(), c.drawn_width, c.drawn_height);
}

template <class Px>
std::vector<Px> draw_with(const sprdll::draw::RoutineSet& set, const Bank& bank, const DrawCall& c,
                          int frame_width, int frame_height) {
    Frame<Px> frame(frame_width, frame_height, 99);
    draw_onto<Px>(set, bank, c, frame.surface());
    return frame.pixels;
}

// Drawn widths and heights for a sprite of size s: from a quarter to seven
// times, the step of exactly two source pixels and those around it.
std::vector<std::uint32_t> drawn_sizes(std::uint32_t s) {
    std::vector<std::uint32_t> sizes = {1, s / 4 + 1, s / 2, s / 2 + 1, s - 1, s, s + 1, 3 * s / 2, 2 * s + 3, 7 * s};
    sizes.erase(std::remove(sizes.begin(), sizes.end(), 0u), sizes.end());
    return sizes;
}

template <class Px>
void check_member(int mode, LineCoding coding, ColourSource source, std::uint32_t seed) {
    sprdll_test::init_mode(mode);
    std::mt19937 rng(seed);
    const int width = 20 + static_cast<int>(rng() % 150);
    const int height = 3 + static_cast<int>(rng() % 6);
    const Bank bank = make_bank(rng, coding, source, random_sprite(rng, coding, source, width, height));
    constexpr int kFrameWidth = 300, kFrameHeight = 40;
    for (const std::uint32_t drawn : drawn_sizes(static_cast<std::uint32_t>(width))) {
        const std::uint32_t drawn_height = 1 + drawn % 23;
        const int span = static_cast<int>(std::min<std::uint32_t>(drawn, 400));
        for (const int x : {-span + 9, -span / 2, 3, 8, 9, 150, kFrameWidth - 8 - span / 2}) {
            for (const int y : {-5, 9}) {
                const DrawCall call{x, y, drawn, drawn_height};
                const auto want = draw_with<Px>(sprdll_test::scalar_set(), bank, call, kFrameWidth, kFrameHeight);
                for (const Isa isa : sprdll_test::vector_isas()) {
                    const auto got = draw_with<Px>(sprdll::draw::routine_set(isa), bank, call, kFrameWidth,
                                                   kFrameHeight);
                    ASSERT_EQ(got, want) << sprdll::core::isa_name(isa) << " mode " << mode << " seed " << seed
                                         << " width " << width << " " << describe(call);
                }
            }
        }
    }
}

constexpr LineCoding kCodings[] = {LineCoding::kTwoKind, LineCoding::kFourKind, LineCoding::kFourKindHalf};

TEST(ZoomVectorSets, EveryMemberMatchesTheScalarSet) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        for (const LineCoding coding : kCodings) {
            for (const ColourSource source : {ColourSource::kPal16, ColourSource::kPal32, ColourSource::kDirect16}) {
                check_member<std::uint16_t>(0, coding, source, seed);
            }
            check_member<std::uint32_t>(2, coding, ColourSource::kPal32, seed);
        }
    }
}

// A gap of one pixel, one copy run of 128 random indices (a copy after a
// gap counts up to 128), a gap and a run of 30, shrunk by steps between
// one and two source pixels, cut by the clip at every offset: a vector of
// 64 samples then starts anywhere in the long run, reaches past its first
// 64 indices, and its last sample may fall on any of the second 64.
TEST(ZoomVectorSets, ShrunkLongRunsReadEveryIndexTheirSamplesReach) {
    std::mt19937 rng(5);
    Sprite sprite = Sprite::blank(160, 2);
    for (std::size_t y = 0; y < 2; ++y) {
        for (std::size_t x = 0; x < 160; ++x) {
            if (x != 0 && x != 129) sprite.at(x, y) = Pixel::opaque(rng() & 0xFFu);
        }
    }
    for (const auto& mode_source : {std::pair{0, ColourSource::kPal16}, std::pair{2, ColourSource::kPal32}}) {
        const int mode = mode_source.first;
        const ColourSource source = mode_source.second;
        sprdll_test::init_mode(mode);
        const Bank bank = make_bank(rng, LineCoding::kTwoKind, source, sprite);
        constexpr int kFrameWidth = 180, kFrameHeight = 20;
        for (std::uint32_t drawn = 81; drawn < 160; ++drawn) {
            for (int x = 8 - static_cast<int>(drawn) + 1; x <= 8; ++x) {
                const DrawCall call{x, 9, drawn, 2};
                const auto check = [&](auto pixel) {
                    using Px = decltype(pixel);
                    const auto want = draw_with<Px>(sprdll_test::scalar_set(), bank, call, kFrameWidth, kFrameHeight);
                    for (const Isa isa : sprdll_test::vector_isas()) {
                        ASSERT_EQ(draw_with<Px>(sprdll::draw::routine_set(isa), bank, call, kFrameWidth, kFrameHeight),
                                  want)
                            << sprdll::core::isa_name(isa) << " mode " << mode << " " << describe(call);
                    }
                };
                if (mode == 0) {
                    check(std::uint16_t{});
                } else {
                    check(std::uint32_t{});
                }
            }
        }
    }
}

// What a copy-only sprite shows, sampled naively: target column j of the
// scaled sprite shows source column floor(j * Sx / 65536).
template <class Px>
std::vector<Px> sampled_naively(const Bank& bank, bool paletted, const DrawCall& c, int frame_width,
                                int frame_height) {
    Frame<Px> frame(frame_width, frame_height, 99);
    const TargetSurface t = frame.surface();
    const Sprite& s = bank.sprite;
    const std::uint64_t step_x = (std::uint64_t{s.width} << 16) / c.drawn_width;
    const std::uint64_t step_y = (std::uint64_t{s.height} << 16) / c.drawn_height;
    for (std::int64_t i = 0; i < c.drawn_height; ++i) {
        const std::int64_t row = c.y + i;
        if (row < t.clip_top || row >= t.clip_bottom) continue;
        for (std::int64_t col = t.clip_left; col < t.clip_right; ++col) {
            const std::int64_t j = col - c.x;
            if (j < 0 || j >= c.drawn_width) continue;
            const Pixel& p = s.at(static_cast<std::size_t>((static_cast<std::uint64_t>(j) * step_x) >> 16),
                                  static_cast<std::size_t>((static_cast<std::uint64_t>(i) * step_y) >> 16));
            if (p.kind != PixelKind::kOpaque) continue;
            frame.pixels[static_cast<std::size_t>(row * frame_width + col)] =
                static_cast<Px>(paletted ? bank.palette[p.colour] : p.colour);
        }
    }
    return frame.pixels;
}

// Wide copy-only sprites: rows that sample more columns than the column
// table holds (the 32-bit run-by-run walk), and huge steps whose positions
// leave 32 bits (the 64-bit walk).
// Runs of 9 pixels and gaps of 3, of random colours.
Sprite striped_sprite(std::mt19937& rng, int width, int height) {
    Sprite s = Sprite::blank(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
    for (std::size_t y = 0; y < s.height; ++y) {
        for (std::size_t x = y; x < s.width; ++x) {
            if (x % 12 < 9) s.at(x, y) = Pixel::opaque(rng() & 0xFFu);
        }
    }
    return s;
}

template <class Px>
void check_wide(int mode, ColourSource source, int width, const std::vector<DrawCall>& calls,
                bool striped = false) {
    sprdll_test::init_mode(mode);
    std::mt19937 rng(static_cast<std::uint32_t>(width));
    const Bank bank = make_bank(rng, LineCoding::kTwoKind, source,
                                striped ? striped_sprite(rng, width, 3)
                                        : random_sprite(rng, LineCoding::kTwoKind, source, width, 3));
    const bool paletted = source != ColourSource::kDirect16;
    constexpr int kFrameWidth = 240, kFrameHeight = 24;
    for (const DrawCall& call : calls) {
        const auto want = sampled_naively<Px>(bank, paletted, call, kFrameWidth, kFrameHeight);
        ASSERT_EQ(draw_with<Px>(sprdll_test::scalar_set(), bank, call, kFrameWidth, kFrameHeight), want)
            << "scalar width " << width << " " << describe(call);
        for (const Isa isa : sprdll_test::vector_isas()) {
            ASSERT_EQ(draw_with<Px>(sprdll::draw::routine_set(isa), bank, call, kFrameWidth, kFrameHeight), want)
                << sprdll::core::isa_name(isa) << " width " << width << " " << describe(call);
        }
    }
}

TEST(ZoomVectorSets, RowsBeyondTheColumnTableMatchNaiveSampling) {
    // 1500 columns: at 1:1, 1:2 and 2:1 a row samples up to 1500 columns;
    // shifted left, the first columns are cut.
    const std::vector<DrawCall> calls = {{8, 8, 1500, 3}, {-700, 8, 1500, 3}, {-2000, 8, 3000, 6},
                                         {-400, 8, 750, 3}, {-1300, 8, 1400, 2}, {20, 8, 999, 5}};
    check_wide<std::uint16_t>(0, ColourSource::kDirect16, 1500, calls);
    check_wide<std::uint16_t>(0, ColourSource::kPal16, 1500, calls);
    check_wide<std::uint32_t>(2, ColourSource::kPal32, 1500, calls);
}

TEST(ZoomVectorSets, EnlargedRowsOfRunsApartMatchNaiveSampling) {
    // 100 columns of stripes (the lines starting a column apart), 3 lines
    // each drawn on 2 to 5 rows: rows gathered (one window of indices, the
    // wide windows of colours), and rows that sample the line of the row
    // before; cut on the left, and shrunk.
    const std::vector<DrawCall> calls = {{8, 8, 150, 12}, {-30, 8, 150, 9}, {8, 8, 100, 15},
                                         {-61, 8, 200, 10}, {20, 8, 60, 9}};
    check_wide<std::uint16_t>(0, ColourSource::kDirect16, 100, calls, true);
    check_wide<std::uint16_t>(0, ColourSource::kPal16, 100, calls, true);
    check_wide<std::uint32_t>(2, ColourSource::kPal32, 100, calls, true);
    // 50 columns: one window of direct colours (100 take the wide ones).
    const std::vector<DrawCall> narrow = {{8, 8, 75, 12}, {-20, 8, 75, 9}, {8, 8, 50, 15}, {-31, 8, 100, 10},
                                          {20, 8, 30, 9}};
    check_wide<std::uint16_t>(0, ColourSource::kDirect16, 50, narrow, true);
    check_wide<std::uint32_t>(2, ColourSource::kPal32, 50, narrow, true);
    // 200 columns (two windows) and 300 (more than two hold: drawn run by
    // run); stripes, and runs of up to 140 pixels, some split where the
    // first window ends.
    const std::vector<DrawCall> wide = {{8, 8, 450, 9}, {-200, 8, 450, 12}, {-61, 8, 300, 6}, {-90, 8, 330, 10}};
    for (const int width : {200, 300}) {
        for (const bool striped : {true, false}) {
            check_wide<std::uint16_t>(0, ColourSource::kDirect16, width, wide, striped);
            check_wide<std::uint16_t>(0, ColourSource::kPal16, width, wide, striped);
            check_wide<std::uint32_t>(2, ColourSource::kPal32, width, wide, striped);
        }
    }
}

// Rows of 100 one-pixel copy runs, each line drawn on two rows or three:
// more runs than a row's copies can be repeated from (64), so every row
// samples its line.
TEST(ZoomVectorSets, EnlargedRowsOfManyRunsMatchNaiveSampling) {
    std::mt19937 rng(7);
    Sprite sprite = Sprite::blank(200, 3);
    for (std::size_t y = 0; y < sprite.height; ++y) {
        for (std::size_t x = 0; x < sprite.width; x += 2) sprite.at(x, y) = Pixel::opaque(rng() & 0xFFu);
    }
    for (const auto& mode_source : {std::pair{0, ColourSource::kPal16}, std::pair{2, ColourSource::kPal32}}) {
        sprdll_test::init_mode(mode_source.first);
        const Bank bank = make_bank(rng, LineCoding::kTwoKind, mode_source.second, sprite);
        constexpr int kFrameWidth = 240, kFrameHeight = 24;
        for (const DrawCall& call : {DrawCall{8, 8, 200, 6}, DrawCall{8, 8, 200, 8}}) {
            const auto check = [&](auto pixel) {
                using Px = decltype(pixel);
                const auto want = sampled_naively<Px>(bank, true, call, kFrameWidth, kFrameHeight);
                for (const Isa isa : sprdll_test::every_isa()) {
                    EXPECT_EQ(draw_with<Px>(sprdll::draw::routine_set(isa), bank, call, kFrameWidth, kFrameHeight), want)
                        << sprdll::core::isa_name(isa) << " mode " << mode_source.first << " " << describe(call);
                }
            };
            if (mode_source.first == 0) {
                check(std::uint16_t{});
            } else {
                check(std::uint32_t{});
            }
        }
    }
}

// Rows closer than the drawn width: a pitch of 50 pixels under a clip 150
// wide (which callers must not pass: the rows overlap). Drawn top to
// bottom, each row still shows its own samples where it covers, including
// the rows that sample the line of the row before and could be copied from
// it.
TEST(ZoomVectorSets, OverlappingRowsEachShowTheirOwnSamples) {
    sprdll_test::init_mode(0);
    std::mt19937 rng(100);
    const Bank bank = make_bank(rng, LineCoding::kTwoKind, ColourSource::kDirect16, striped_sprite(rng, 100, 3));
    constexpr int kPitch = 50, kRows = 12, kWidth = 150;
    const DrawCall call{0, 0, kWidth, kRows};
    std::vector<std::uint16_t> noise((kRows - 1) * kPitch + kWidth);
    for (auto& p : noise) p = static_cast<std::uint16_t>(rng());
    std::vector<std::uint16_t> want = noise;
    const std::uint32_t step_x = (100u << 16) / kWidth, step_y = (3u << 16) / kRows;
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kWidth; ++j) {
            const Pixel& p = bank.sprite.at((static_cast<std::uint32_t>(j) * step_x) >> 16,
                                            (static_cast<std::uint32_t>(i) * step_y) >> 16);
            if (p.kind == PixelKind::kOpaque) want[static_cast<std::size_t>(i * kPitch + j)] = static_cast<std::uint16_t>(p.colour);
        }
    }
    for (const Isa isa : sprdll_test::every_isa()) {
        std::vector<std::uint16_t> got = noise;
        draw_onto<std::uint16_t>(sprdll::draw::routine_set(isa), bank, call, {got.data(), kPitch, 0, kRows, 0, kWidth});
        EXPECT_EQ(got, want) << sprdll::core::isa_name(isa);
    }
}

TEST(ZoomVectorSets, HugeStepsMatchNaiveSampling) {
    // 40000 columns shrunk to 1, 2, 3 or 5: steps of 40000 / W' source
    // pixels. At W' = 1 the positions leave 32 bits (stop + step >= 2^32);
    // from W' = 2 on they stay in them, a row walked run by run.
    const std::vector<DrawCall> narrow = {{10, 8, 1, 4}, {10, 8, 2, 4}, {10, 8, 3, 4}, {9, 8, 2, 4}, {7, 8, 5, 4}};
    check_wide<std::uint16_t>(0, ColourSource::kDirect16, 40000, narrow);
    check_wide<std::uint16_t>(0, ColourSource::kPal32, 40000, narrow);
    check_wide<std::uint32_t>(2, ColourSource::kPal32, 40000, narrow);
    // 65535 columns to 1 or 2 target pixels: steps just below 2^32 and 2^31,
    // both beyond 32 bits.
    check_wide<std::uint16_t>(0, ColourSource::kDirect16, 65535, {{12, 9, 1, 2}, {12, 9, 2, 2}});
}

}  // namespace
