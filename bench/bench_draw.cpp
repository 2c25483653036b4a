// Drawing speed of the families on a typical game sprite: 64 x 64 pixels of
// opaque body, anti-aliased edges, a shade and transparent gaps, drawn onto
// a 640 x 480 frame, unclipped and cut on both sides.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "sprdll/encoder/bank_encoder.h"
#include "sprdll.h"

namespace {

using sprdll::encoder::BankEncoder;
using sprdll::encoder::ColourSource;
using sprdll::encoder::LineCoding;
using sprdll::encoder::Pixel;
using sprdll::encoder::Sprite;

// Times the library's drawing calls on one test sprite, and its collision test on points of that
// sprite. Each drawing benchmark first encodes a sprite into a bank, outside the timed loop, then
// hands run a lambda with the library call to time. run starts the library in the wanted mode,
// owns the frame and the clip, and repeats the lambda down two columns of the frame. The pixel
// type given to run has to fit the mode and the bank: 16-bit pixels go with mode 0, 32-bit pixels
// with mode 2.
constexpr int kSize = 64;
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

// A disc with a soft rim and a shadow below it.
Sprite disc(ColourSource source, LineCoding coding) {
    Sprite s = Sprite::blank(kSize, kSize);
    const bool direct = source == ColourSource::kDirect16 || source == ColourSource::kDirect32;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double d = std::hypot(x - 28.0, y - 28.0);
            // A direct source stores the colour itself, masked to 16 bits; a paletted one stores
            // an index, which must stay below 256. At (40, 20) the direct value is 40 * 977 + 20 *
            // 131 = 41700 and the index is 60.
            const std::uint32_t colour = direct ? static_cast<std::uint32_t>(x * 977 + y * 131) & 0xFFFF
                                                : static_cast<std::uint32_t>(x + y) & 0xFF;
            // With two-kind coding this is the one branch that can be taken, so its disc ends hard
            // at distance 26.
            if (d < 26.0) {
                s.at(x, y) = Pixel::opaque(colour);
            } else if (d < 28.0 && coding != LineCoding::kTwoKind) {
                // The edge level falls from 30 at distance 26 towards 0 at 28, and the cast drops
                // the fraction: distance 27 gives 15.
                s.at(x, y) = Pixel::edge(static_cast<std::uint8_t>((28.0 - d) * 15.0), colour);
            } else if (coding != LineCoding::kTwoKind && y > 36 && x > 20 && d < 34.0) {
                // The disc and rim were handled above, so the shadow is the part between distances
                // 28 and 34 that lies right of column 20 and below row 36.
                s.at(x, y) = coding == LineCoding::kFourKind ? Pixel::shade(12) : Pixel::half_shade();
            }
        }
    }
    return s;
}

std::vector<std::uint8_t> bank_of(ColourSource source, LineCoding coding) {
    BankEncoder encoder({coding, source, false, false, sprdll::encoder::BlendColours::kStored});
    if (source == ColourSource::kPal16) {
        std::array<std::uint16_t, 256> pal{};
        // Puts the index in both bytes: 1 becomes 0x0101, and 255 * 257 = 65535 still fits 16
        // bits.
        for (int i = 0; i < 256; ++i) pal[i] = static_cast<std::uint16_t>(i * 257);
        encoder.set_palette16(pal);
    } else if (source == ColourSource::kPal32) {
        std::array<std::uint32_t, 256> pal{};
        for (int i = 0; i < 256; ++i) pal[i] = static_cast<std::uint32_t>(i) * 0x010101u;
        encoder.set_palette32(pal);
    }
    encoder.add_sprite(disc(source, coding));
    return encoder.build();
}

void init(int mode) {
    const std::uint8_t options[7] = {static_cast<std::uint8_t>(mode), 11, 3, 5, 2, 0, 3};
    SprDll_Init("Pentium", options);
}

// Draws the sprite at a grid of places; `cut` moves the clip so that every
// drawing is cut on the left and right.
template <class Px, class Draw>
void run(benchmark::State& state, int mode, bool cut, Draw draw, int drawn_size = kSize) {
    // The draw calls take no mode, so the library has to be started in the right one before each
    // benchmark draws.
    init(mode);
    // The cast keeps the low bits, so a 16-bit frame starts as 0x5A5A. The frame is filled once: a
    // blend reads what earlier iterations left there.
    std::vector<Px> frame(kFrameWidth * kFrameHeight, static_cast<Px>(0x5A5A5A5A));
    const int margin = cut ? 10 : 0;
    TargetSurface target{frame.data(), kFrameWidth, 0, kFrameHeight, margin, kFrameWidth - margin};
    std::int64_t pixels = 0;
    for (auto _ : state) {
        // A row that would stick out below the frame is left out: size 64 gives 7 rows and 14
        // draws an iteration, size 96 gives 5 rows and 10 draws.
        for (int y = 0; y + drawn_size <= kFrameHeight; y += drawn_size) {
            // In a cut run a 64-pixel sprite at -20 loses the 30 columns left of 10, and one at
            // 596 loses the 30 from column 630 on, so 34 columns of each remain.
            draw(&target, cut ? -20 : 16, y);
            draw(&target, cut ? kFrameWidth - 44 : 200, y);
            // Counts the whole box, transparent and clipped pixels included, so cut and uncut
            // rates use the same measure.
            pixels += 2 * drawn_size * drawn_size;
        }
        // Makes the compiler assume the frame's memory is read, so the writes must really happen.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(pixels);
}

void BM_PlainFourPal16(benchmark::State& state) {
    const auto bank = bank_of(ColourSource::kPal16, LineCoding::kFourKind);
    // The argument becomes the cut flag. The lambda only borrows the bank, which outlives it
    // because run returns first.
    run<std::uint16_t>(state, 0, state.range(0) != 0, [&](const TargetSurface* t, int x, int y) {
        AFF_SPR(bank.data(), t, x, y, 0);
    });
}

void BM_PlainTwoDirect16(benchmark::State& state) {
    const auto bank = bank_of(ColourSource::kDirect16, LineCoding::kTwoKind);
    run<std::uint16_t>(state, 0, state.range(0) != 0, [&](const TargetSurface* t, int x, int y) {
        AFF_SPR(bank.data(), t, x, y, 0);
    });
}

void BM_PlainFourPal32Mmx(benchmark::State& state) {
    const auto bank = bank_of(ColourSource::kPal32, LineCoding::kFourKind);
    run<std::uint32_t>(state, 2, state.range(0) != 0, [&](const TargetSurface* t, int x, int y) {
        AFF_SPR(bank.data(), t, x, y, 0);
    });
}

// Enlarged by half.
void BM_ZoomFourPal16(benchmark::State& state) {
    const auto bank = bank_of(ColourSource::kPal16, LineCoding::kFourKind);
    // 64 * 3 / 2 = 96. run needs this size too, to space the rows so that enlarged sprites don't
    // overlap.
    constexpr int kDrawn = kSize * 3 / 2;
    run<std::uint16_t>(
        state, 0, state.range(0) != 0,
        [&](const TargetSurface* t, int x, int y) { AFF_SPRZOOM(bank.data(), t, x, y, kDrawn, kDrawn, 0); },
        kDrawn);
}

void BM_TrsFourPal16(benchmark::State& state) {
    const auto bank = bank_of(ColourSource::kPal16, LineCoding::kFourKind);
    run<std::uint16_t>(state, 0, state.range(0) != 0, [&](const TargetSurface* t, int x, int y) {
        AFF_SPRTRS(bank.data(), t, x, y, 0, 20);
    });
}

void BM_TrsFourPal32Mmx(benchmark::State& state) {
    const auto bank = bank_of(ColourSource::kPal32, LineCoding::kFourKind);
    run<std::uint32_t>(state, 2, state.range(0) != 0, [&](const TargetSurface* t, int x, int y) {
        AFF_SPRTRS(bank.data(), t, x, y, 0, 20);
    });
}

void BM_AlphaFourIndexed(benchmark::State& state) {
    const auto bank = bank_of(ColourSource::kPal16, LineCoding::kFourKind);
    run<std::uint16_t>(state, 0, state.range(0) != 0, [&](const TargetSurface* t, int x, int y) {
        AFF_SPRALPHA(bank.data(), t, x, y, 0);
    });
}

void BM_EffectFourIndexedLighten(benchmark::State& state) {
    const auto bank = bank_of(ColourSource::kPal16, LineCoding::kFourKind);
    run<std::uint16_t>(state, 0, state.range(0) != 0, [&](const TargetSurface* t, int x, int y) {
        AFF_SPRECL(bank.data(), t, x, y, 0, 10, 12, 8);
    });
}

void BM_ShadowFourIndexedMmx(benchmark::State& state) {
    const auto bank = bank_of(ColourSource::kPal32, LineCoding::kFourKind);
    run<std::uint32_t>(state, 2, state.range(0) != 0, [&](const TargetSurface* t, int x, int y) {
        AFF_SPROMB(bank.data(), t, x, y, 0, 10, 12, 8);
    });
}

// A sprite whose runs change kind every 1 to 3 pixels: per-run costs dominate.
void BM_PlainFourPal16Noisy(benchmark::State& state) {
    BankEncoder encoder({LineCoding::kFourKind, ColourSource::kPal16, false, false,
                         sprdll::encoder::BlendColours::kStored});
    Sprite s = Sprite::blank(kSize, kSize);
    // A fixed seed gives the same sprite in every run, which keeps results comparable.
    std::uint32_t seed = 7;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize;) {
            // Unsigned arithmetic wraps at 32 bits. Kind and length use higher bits because the
            // lowest bits of such a generator repeat quickly. The first step gives 3429651764,
            // hence kind 0 and length 1: one transparent pixel.
            seed = seed * 1103515245u + 12345u;
            const std::uint32_t kind = (seed >> 16) % 4;
            const int run = 1 + static_cast<int>((seed >> 20) % 3);
            // x advances here and not in the outer loop; its test stops the last run at the row's
            // end.
            for (int i = 0; i < run && x < kSize; ++i, ++x) {
                s.at(x, y) = kind == 0   ? Pixel::transparent()
                             : kind == 1 ? Pixel::opaque(5)
                             : kind == 2 ? Pixel::edge(9, 5)
                                         : Pixel::shade(4);
            }
        }
    }
    encoder.add_sprite(s);
    const auto bank = encoder.build();
    run<std::uint16_t>(state, 0, state.range(0) != 0, [&](const TargetSurface* t, int x, int y) {
        AFF_SPR(bank.data(), t, x, y, 0);
    });
}

void BM_Collision(benchmark::State& state) {
    const auto bank = bank_of(ColourSource::kPal16, LineCoding::kFourKind);
    std::int64_t hits = 0;
    for (auto _ : state) {
        for (int y = 0; y < kSize; y += 4) {
            for (int x = 0; x < kSize; x += 4) {
                const std::int32_t point[2] = {x, y};
                hits += SPR_COLLISION(bank.data(), point, 0, 0, 0);
            }
        }
    }
    benchmark::DoNotOptimize(hits);
    // Items are tested points here, not pixels: every fourth column and row gives 16 * 16 = 256 an
    // iteration.
    state.SetItemsProcessed(state.iterations() * (kSize / 4) * (kSize / 4));
}

}  // namespace

// Argument: 0 unclipped, 1 cut on both sides.
BENCHMARK(BM_PlainFourPal16)->Arg(0)->Arg(1);
BENCHMARK(BM_PlainFourPal16Noisy)->Arg(0)->Arg(1);
BENCHMARK(BM_PlainTwoDirect16)->Arg(0)->Arg(1);
BENCHMARK(BM_PlainFourPal32Mmx)->Arg(0)->Arg(1);
BENCHMARK(BM_ZoomFourPal16)->Arg(0)->Arg(1);
// From here on the drawing rows are registered uncut only.
BENCHMARK(BM_TrsFourPal16)->Arg(0);
BENCHMARK(BM_TrsFourPal32Mmx)->Arg(0);
BENCHMARK(BM_AlphaFourIndexed)->Arg(0);
BENCHMARK(BM_EffectFourIndexedLighten)->Arg(0);
BENCHMARK(BM_ShadowFourIndexedMmx)->Arg(0);
BENCHMARK(BM_Collision);
