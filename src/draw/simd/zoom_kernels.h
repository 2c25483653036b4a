// Copy runs of scaled drawing in the AVX-512 set, sampled a vector of
// target pixels at a time: the source column of each lane is computed from
// the 16.16 position of the vector's first pixel, and the run's 16-bit
// colours, or its indices (then expanded through the palette's byte planes,
// palette_planes.h), are picked by a permute from two masked loads of the
// pixels those lanes can reach. The AVX2 set's copiers are in
// sampled_copy_avx2.h; sampled_copy.h says what every copier provides.
//
// serves() is false for steps above two source pixels a target pixel (a
// vector's lanes would reach beyond the loads): those runs keep the scalar
// loop.
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

#include "draw/simd/colour_fetch.h"
#include "draw/simd/op_traits.h"
#include "draw/simd/palette_planes.h"
#include "draw/simd/sampled_copy.h"
#include "draw/simd/sampled_copy_avx2.h"
#include "draw/simd/vector_runs.h"

namespace sprdll::simd {

#if defined(__AVX512BW__) && defined(__AVX512VBMI__)

#if defined(__x86_64__)
// Bits a .. b - 1 of 64, a and b taken as 64 from there on (both below
// 256): a window's columns of a run in one of its 64-column halves.
[[gnu::always_inline]] inline std::uint64_t columns_between(std::uint32_t a, std::uint32_t b) {
    return _bzhi_u64(~std::uint64_t{0}, b) & ~_bzhi_u64(~std::uint64_t{0}, a);
}
#endif

// Paletted copies: through the palette's byte planes, 64 target pixels a
// step.
template <class Isa, class Op, class Source>
constexpr bool samples_by_planes() {
    if constexpr (!CopyWritesColour<Op>::value || Source::Line::kDirect) {
        return false;
    } else {
        return PaletteTable<Isa, Source, typename Op::Pixel>::kExists;
    }
}

// Direct-colour 16-bit copies: from the line's pixel stream, 32 target
// pixels a step.
template <class Isa, class Op, class Source>
struct SampledCopy<VectorRuns<Isa>, Op, Source,
                   std::enable_if_t<Isa::kBytes == 64 && samples_direct16<Op, Source>()>> {
    static constexpr bool kExists = true;
#if defined(__x86_64__)
    static constexpr bool kGathersRows = true;
#else
    static constexpr bool kGathersRows = false;
#endif
    using Pixel = std::uint16_t;
    using Line = typename Source::Line;
    static constexpr std::uint32_t kLanes = 32;
    // The lanes of one vector then span at most 64 source pixels: two
    // 64-byte loads of colours.
    static constexpr std::uint64_t kMaxStep = 2u << 16;

    SampledCopy(const std::uint8_t*, std::uint64_t step)
        : serves_(step <= kMaxStep), step_(static_cast<std::uint32_t>(step)) {
        const __m512i lanes = _mm512_set_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
        const __m512i s = _mm512_set1_epi32(static_cast<int>(step_));
        offsets_lo_ = _mm512_mullo_epi32(lanes, s);
        offsets_hi_ = _mm512_mullo_epi32(_mm512_add_epi32(lanes, _mm512_set1_epi32(16)), s);
    }

    // n: the run's target pixels.
    bool serves(std::uint32_t) const { return serves_; }

    // n target pixels dst[0 .. n) at positions at, at + step, ... into a
    // run of `pixels` pixels (all of them below its end).
    [[gnu::always_inline]] void run(const Line& line, std::uint32_t pixels, std::uint32_t at, std::uint32_t n, Pixel* dst) const {
        for (;;) {
            const std::uint32_t first = at >> 16;
            const __m512i fraction = _mm512_set1_epi32(static_cast<int>(at & 0xFFFFu));
            const __m512i colours = sample(line, first, pixels - first, fraction);
            if (n <= kLanes) {
                _mm512_mask_storeu_epi16(dst, _cvtu32_mask32(first_lanes32(n)), colours);
                return;
            }
            _mm512_storeu_si512(dst, colours);
            dst += kLanes;
            n -= kLanes;
            at += kLanes * step_;
        }
    }

#if defined(__x86_64__)
    // A row's copy runs, gathered: source columns 0 .. kWindow - 1 from
    // the window's first one, their colours in two registers.
    static constexpr std::uint32_t kWindow = 64;
    struct Window {
        __m512i colours[2];     // columns 0 .. 31, 32 .. 63
        std::uint64_t covered;  // a bit per column a run has put
    };
    static Window empty_window() { return {{_mm512_setzero_si512(), _mm512_setzero_si512()}, 0}; }

    // Columns c .. c + k - 1 of the window (c + k <= kWindow) from pixels
    // from .. from + k - 1 of the current run.
    [[gnu::always_inline]] static void put(Window& w, const Line& line, std::uint32_t from, std::uint32_t c,
                                           std::uint32_t k) {
        const std::uint64_t columns = columns_between(c, c + k);
        // Where column 0 would lie: only the masked pixels are read.
        const std::uintptr_t column0 = reinterpret_cast<std::uintptr_t>(line.colour_cursor() + 2u * from) - 2u * c;
        const auto low = static_cast<__mmask32>(columns), high = static_cast<__mmask32>(columns >> 32);
        w.colours[0] = _mm512_or_si512(w.colours[0], _mm512_maskz_loadu_epi16(low, reinterpret_cast<const void*>(column0)));
        w.colours[1] = _mm512_or_si512(w.colours[1],
                                       _mm512_maskz_loadu_epi16(high, reinterpret_cast<const void*>(column0 + 64)));
        w.covered |= columns;
    }

    // n target pixels dst[0 .. n) (n >= 1) at positions at, at + step, ...
    // from the window's first column: those on columns a run has put are
    // stored, the others left as they are.
    void draw(const Window& w, std::uint32_t at, std::uint32_t n, Pixel* dst) const {
        const __m512i covered_low = _mm512_movm_epi16(static_cast<__mmask32>(w.covered));
        const __m512i covered_high = _mm512_movm_epi16(static_cast<__mmask32>(w.covered >> 32));
        for (;;) {
            const __m512i columns = columns_from_first(_mm512_set1_epi32(static_cast<int>(at)));
            const __m512i colours = _mm512_permutex2var_epi16(w.colours[0], columns, w.colours[1]);
            const std::uint32_t stored =
                _mm512_movepi16_mask(_mm512_permutex2var_epi16(covered_low, columns, covered_high));
            if (!store_step(dst, n, at, stored, colours)) return;
        }
    }

    // A step's colours stored where `stored` says, of its first n lanes;
    // then dst, n and at move to the next step. False after the last.
    [[gnu::always_inline]] bool store_step(Pixel*& dst, std::uint32_t& n, std::uint32_t& at, std::uint32_t stored,
                                           __m512i colours) const {
        if (n <= kLanes) {
            _mm512_mask_storeu_epi16(dst, _cvtu32_mask32(stored & first_lanes32(n)), colours);
            return false;
        }
        _mm512_mask_storeu_epi16(dst, _cvtu32_mask32(stored), colours);
        dst += kLanes;
        n -= kLanes;
        at += kLanes * step_;
        return true;
    }

    // The same over 128 columns, their colours in four registers, for
    // rows of two windows: each step picks from both pairs and blends by
    // the column's bit 6 (rows of 64 columns or fewer drew 0.81-0.86x so).
    static constexpr std::uint32_t kWideWindow = 128;
    struct WideWindow {
        __m512i colours[4];        // columns 0 .. 31, 32 .. 63, 64 .. 95, 96 .. 127
        std::uint64_t covered[2];  // a bit per column a run has put
    };
    static WideWindow empty_wide_window() {
        const __m512i z = _mm512_setzero_si512();
        return {{z, z, z, z}, {0, 0}};
    }

    [[gnu::always_inline]] static void put(WideWindow& w, const Line& line, std::uint32_t from, std::uint32_t c,
                                           std::uint32_t k) {
        const std::uint32_t e = c + k;
        const std::uint64_t low = columns_between(c, e);
        const std::uint64_t high = columns_between(c > 64 ? c - 64 : 0, e > 64 ? e - 64 : 0);
        // Where column 0 would lie: only the masked pixels are read.
        const std::uintptr_t column0 = reinterpret_cast<std::uintptr_t>(line.colour_cursor() + 2u * from) - 2u * c;
        const std::uint64_t halves[2] = {low, high};
        for (int q = 0; q < 4; ++q) {
            const auto lanes = static_cast<__mmask32>(halves[q / 2] >> (32 * (q % 2)));
            w.colours[q] = _mm512_or_si512(
                w.colours[q], _mm512_maskz_loadu_epi16(lanes, reinterpret_cast<const void*>(column0 + 64 * q)));
        }
        w.covered[0] |= low;
        w.covered[1] |= high;
    }

    void draw(const WideWindow& w, std::uint32_t at, std::uint32_t n, Pixel* dst) const {
        const __m512i c0 = _mm512_movm_epi16(static_cast<__mmask32>(w.covered[0]));
        const __m512i c1 = _mm512_movm_epi16(static_cast<__mmask32>(w.covered[0] >> 32));
        const __m512i c2 = _mm512_movm_epi16(static_cast<__mmask32>(w.covered[1]));
        const __m512i c3 = _mm512_movm_epi16(static_cast<__mmask32>(w.covered[1] >> 32));
        const __m512i sixty_four = _mm512_set1_epi16(64);
        for (;;) {
            const __m512i columns = columns_from_first(_mm512_set1_epi32(static_cast<int>(at)));
            const __mmask32 upper = _mm512_test_epi16_mask(columns, sixty_four);
            const __m512i colours = _mm512_mask_blend_epi16(
                upper, _mm512_permutex2var_epi16(w.colours[0], columns, w.colours[1]),
                _mm512_permutex2var_epi16(w.colours[2], columns, w.colours[3]));
            const __m512i covered = _mm512_mask_blend_epi16(upper, _mm512_permutex2var_epi16(c0, columns, c1),
                                                            _mm512_permutex2var_epi16(c2, columns, c3));
            if (!store_step(dst, n, at, _mm512_movepi16_mask(covered), colours)) return;
        }
    }

#endif

private:
    // (fraction + k * step) >> 16 for the lanes k, as words: each lane's
    // source pixel counted from the vector's first one (0 .. 63), or, from
    // a window's position, its column.
    [[gnu::always_inline]] __m512i columns_from_first(__m512i fraction) const {
        using U32 = typename Isa::L::u32;
        const __m512i lo = __m512i(U32(_mm512_add_epi32(fraction, offsets_lo_)) >> 16);
        const __m512i hi = __m512i(U32(_mm512_add_epi32(fraction, offsets_hi_)) >> 16);
        // The 32 columns as words: the low halves of both registers.
        const __m512i evens = _mm512_set_epi16(62, 60, 58, 56, 54, 52, 50, 48, 46, 44, 42, 40, 38,
                                               36, 34, 32, 30, 28, 26, 24, 22, 20, 18, 16, 14, 12,
                                               10, 8, 6, 4, 2, 0);
        return _mm512_permutex2var_epi16(lo, evens, hi);
    }

    // The colours of every lane; lanes beyond the run's samples hold
    // whatever they pick, and are not stored. `available`: the run's pixels
    // from `first` on, which alone are read.
    [[gnu::always_inline]] __m512i sample(const Line& line, std::uint32_t first, std::uint32_t available,
                                          __m512i fraction) const {
        const __m512i columns = columns_from_first(fraction);
        const std::uint8_t* colours = line.colour_cursor() + std::size_t{first} * 2u;
        const __m512i low = _mm512_maskz_loadu_epi16(_cvtu32_mask32(first_lanes32(available)), colours);
        const __m512i high =
            available > 32 ? _mm512_maskz_loadu_epi16(_cvtu32_mask32(first_lanes32(available - 32)), colours + 64)
                           : _mm512_setzero_si512();
        return _mm512_permutex2var_epi16(low, columns, high);
    }

    bool serves_;
    std::uint32_t step_;
    __m512i offsets_lo_;  // k * step, lanes k = 0 .. 15
    __m512i offsets_hi_;  // k * step, lanes k = 16 .. 31
};

// 64 target pixels a step: their source columns as bytes, which pick their
// indices by one byte permute from two loads of the run's indices, and the
// indices expanded through the palette's byte planes. The columns are
// made in the order the planes take their indices (BytePlanes512::arrange),
// by ordering the lanes' offsets so once per sprite.
//
// In the 64-bit build a row's copy runs can be gathered instead: each
// run's indices go into a window of 128 source columns (two registers, and
// a bit per column it covers), and the window's target pixels are selected
// 64 a step and stored where a run covers them. A row of short runs then
// costs one select per 64 target pixels, not one per run. The direct
// colours above gather the same way, 64 columns of colours a window.
template <class Isa, class Op, class Source>
struct SampledCopy<VectorRuns<Isa>, Op, Source,
                   std::enable_if_t<Isa::kBytes == 64 && samples_by_planes<Isa, Op, Source>()>> {
    static constexpr bool kExists = true;
    using Pixel = typename Op::Pixel;
    using Line = typename Source::Line;
    // 64 lanes then span at most 128 source pixels (columns 0 .. 126): two
    // 64-byte loads of indices.
    static constexpr std::uint64_t kMaxStep = 2u << 16;
    static constexpr std::uint32_t kFewest = sizeof(void*) == 8 ? 0 : 8;
#if defined(__x86_64__)
    static constexpr bool kGathersRows = true;
#else
    static constexpr bool kGathersRows = false;
#endif

    SampledCopy(const std::uint8_t* palette, std::uint64_t step)
        : planes_(palette), serves_(step <= kMaxStep), step_(static_cast<std::uint32_t>(step)) {
        alignas(64) std::uint32_t offsets[64];
        for (std::uint32_t p = 0; p < 64; ++p) offsets[p] = pixel_at(p) * step_;
        for (int k = 0; k < 4; ++k) offsets_[k] = _mm512_load_si512(offsets + 16 * k);
#if defined(__x86_64__)
        for (std::uint32_t p = 0; p < 64; ++p) offsets[p] = p * step_;
        for (int k = 0; k < 4; ++k) row_offsets_[k] = _mm512_load_si512(offsets + 16 * k);
#endif
    }

#if defined(__x86_64__)
    // A row's copy runs, gathered: source columns 0 .. kWindow - 1 from
    // the window's first one.
    static constexpr std::uint32_t kWindow = 128;
    struct Window {
        __m512i indices[2];        // columns 0 .. 63, 64 .. 127
        std::uint64_t covered[2];  // a bit per column a run has put
    };
    static Window empty_window() { return {{_mm512_setzero_si512(), _mm512_setzero_si512()}, {0, 0}}; }
    // Rows of two windows take two of these too.
    static constexpr std::uint32_t kWideWindow = kWindow;
    using WideWindow = Window;
    static Window empty_wide_window() { return empty_window(); }

    // Columns c .. c + k - 1 of the window (c + k <= kWindow) from pixels
    // from .. from + k - 1 of the current run.
    [[gnu::always_inline]] static void put(Window& w, const Line& line, std::uint32_t from, std::uint32_t c,
                                           std::uint32_t k) {
        const std::uint32_t e = c + k;
        const std::uint64_t low = columns_between(c, e);
        const std::uint64_t high = columns_between(c > 64 ? c - 64 : 0, e > 64 ? e - 64 : 0);
        // Where column 0 would lie: only the masked bytes are read.
        const std::uintptr_t column0 = reinterpret_cast<std::uintptr_t>(line.control_cursor() + from) - c;
        w.indices[0] = _mm512_or_si512(w.indices[0], _mm512_maskz_loadu_epi8(low, reinterpret_cast<const void*>(column0)));
        w.indices[1] = _mm512_or_si512(w.indices[1],
                                       _mm512_maskz_loadu_epi8(high, reinterpret_cast<const void*>(column0 + 64)));
        w.covered[0] |= low;
        w.covered[1] |= high;
    }

    // n target pixels dst[0 .. n) (n >= 1) at positions at, at + step, ...
    // from the window's first column: those on columns a run has put are
    // stored, the others left as they are.
    void draw(const Window& w, std::uint32_t at, std::uint32_t n, Pixel* dst) const {
        constexpr std::uint32_t kPerVector = 64 / sizeof(Pixel);
        const __m512i covered_low = _mm512_movm_epi8(w.covered[0]);
        const __m512i covered_high = _mm512_movm_epi8(w.covered[1]);
        __m512i out[sizeof(Pixel)];
        for (;;) {
            const __m512i columns = columns_at(at, row_offsets_);
            planes_.select(_mm512_permutex2var_epi8(w.indices[0], Planes::arrange(columns), w.indices[1]), out);
            std::uint64_t stored = _mm512_movepi8_mask(_mm512_permutex2var_epi8(covered_low, columns, covered_high));
            if (n <= 64) {
                stored = _bzhi_u64(stored, n);
                for (std::uint32_t q = 0; q < sizeof(Pixel); ++q) {
                    if (q == 0 || n > kPerVector * q) store_where(dst + kPerVector * q, stored >> (kPerVector * q), out[q]);
                }
                return;
            }
            for (std::uint32_t q = 0; q < sizeof(Pixel); ++q) {
                store_where(dst + kPerVector * q, stored >> (kPerVector * q), out[q]);
            }
            dst += 64;
            n -= 64;
            at += 64 * step_;
        }
    }
#endif

    // n: the run's target pixels. In the 32-bit builds, whose selects read
    // the planes from memory, runs of fewer than kFewest keep the scalar
    // loop. Selected from 8 pixels on, the 32 bpp stripes (runs of 13 or
    // 14) drew 1.13-1.20x faster than from 24; from 1, 0.95-1.02x.
    bool serves(std::uint32_t n) const { return serves_ && n >= kFewest; }

    // n target pixels dst[0 .. n) at positions at, at + step, ... into a
    // run of `pixels` pixels (all of them below its end).
    [[gnu::always_inline]] void run(const Line& line, std::uint32_t pixels, std::uint32_t at,
                                    std::uint32_t n, Pixel* dst) const {
        constexpr std::uint32_t kPerVector = 64 / sizeof(Pixel);
        const Planes& planes = planes_in_place(planes_);
        __m512i out[sizeof(Pixel)];
        for (;;) {
            const std::uint32_t first = at >> 16;
            planes.select(sample(line, first, pixels - first, at & 0xFFFFu), out);
            if (n <= 64) {
                for (std::uint32_t q = 0; q < sizeof(Pixel); ++q) {
                    if (q == 0 || n > kPerVector * q) store_first(dst + kPerVector * q, n - kPerVector * q, out[q]);
                }
                return;
            }
            for (std::uint32_t q = 0; q < sizeof(Pixel); ++q) {
                _mm512_storeu_si512(dst + kPerVector * q, out[q]);
            }
            dst += 64;
            n -= 64;
            at += 64 * step_;
        }
    }

private:
    using Planes = BytePlanes512<sizeof(Pixel), Source::kId == bank::ColourSource::kPal16 ? 2 : 4>;

    // The target pixel (0 .. 63 of a step) whose index the planes take at
    // position p: groups of 16 / planes transposed (BytePlanes512::arrange).
    static constexpr std::uint32_t pixel_at(std::uint32_t p) {
        constexpr std::uint32_t kGroup = 16 / sizeof(Pixel);  // 4 or 8 bytes
        const std::uint32_t lane = p / 16, group = p % 16 / kGroup, e = p % kGroup;
        return group * (64 / (16 / kGroup)) + lane * kGroup + e;
    }

    // The arranged indices of the 64 lanes; lanes beyond the run's samples
    // hold whatever they pick, and are not stored. `available`: the run's
    // pixels from `first` on, which alone are read.
    [[gnu::always_inline]] __m512i sample(const Line& line, std::uint32_t first,
                                          std::uint32_t available, std::uint32_t fraction) const {
        const __m512i columns = columns_at(fraction, offsets_);
        const std::uint8_t* indices = line.control_cursor() + first;
        const __m512i low = _mm512_maskz_loadu_epi8(Isa::first_bytes(available < 64 ? available : 64), indices);
        const __m512i high = available > 64
                                 ? _mm512_maskz_loadu_epi8(Isa::first_bytes(std::min(available - 64, 64u)), indices + 64)
                                 : _mm512_setzero_si512();
        return _mm512_permutex2var_epi8(low, columns, high);
    }

    // Byte 2 of at + offsets[k] for the 64 lanes: the lanes' columns, as
    // long as those are below 256 (and at + offsets below 2^24).
    [[gnu::always_inline]] static __m512i columns_at(std::uint32_t at, const __m512i (&offsets)[4]) {
        const __m512i f = _mm512_set1_epi32(static_cast<int>(at));
        const __m512i c0 = _mm512_add_epi32(f, offsets[0]), c1 = _mm512_add_epi32(f, offsets[1]);
        const __m512i c2 = _mm512_add_epi32(f, offsets[2]), c3 = _mm512_add_epi32(f, offsets[3]);
        // The low 32 bytes of the first, the high 32 of the second: a
        // shuffle of their 128-bit lanes, where a blend's 64-bit mask would
        // be made in memory by the 32-bit builds, two 32-bit stores then one
        // 64-bit load that waits for both (a stall on every run). The
        // zero-masked form: the plain one starts from an undefined register.
        return _mm512_maskz_shuffle_i64x2(0xFF, _mm512_permutex2var_epi8(c0, byte2_low(), c1),
                                          _mm512_permutex2var_epi8(c2, byte2_high(), c3), 0xE4);
    }

#if defined(__x86_64__)
    [[gnu::always_inline]] static void store_where(std::uint16_t* d, std::uint64_t lanes, __m512i v) {
        _mm512_mask_storeu_epi16(d, _cvtu32_mask32(static_cast<std::uint32_t>(lanes)), v);
    }
    [[gnu::always_inline]] static void store_where(std::uint32_t* d, std::uint64_t lanes, __m512i v) {
        _mm512_mask_storeu_epi32(d, static_cast<__mmask16>(lanes), v);
    }
#endif

    // Byte 2 of each of two registers' 32 dwords, into bytes 0 .. 31 (low)
    // or 32 .. 63 (high).
    static constexpr std::array<std::uint8_t, 64> byte2_of(bool high) {
        std::array<std::uint8_t, 64> pick{};
        for (std::uint32_t i = 0; i < 32; ++i) {
            pick[high ? 32 + i : i] = static_cast<std::uint8_t>(4 * (i % 16) + 2 + (i / 16) * 64);
        }
        return pick;
    }
    static __m512i byte2_low() {
        static constexpr std::array<std::uint8_t, 64> kPick = byte2_of(false);
        return _mm512_loadu_si512(kPick.data());
    }
    static __m512i byte2_high() {
        static constexpr std::array<std::uint8_t, 64> kPick = byte2_of(true);
        return _mm512_loadu_si512(kPick.data());
    }

    Planes planes_;
    bool serves_;
    std::uint32_t step_;
    __m512i offsets_[4];  // pixel_at(p) * step, positions p = 16k .. 16k + 15 in offsets_[k]
#if defined(__x86_64__)
    __m512i row_offsets_[4];  // p * step, in the same places
#endif
};

#endif

}  // namespace sprdll::simd
