// Scaled copy runs of 16-bit direct colours in the AVX2 set, 16 target
// pixels a step. AVX2 has no word permute across its two 128-bit halves,
// nor masked loads of words, so each half of a step takes its own 16-byte
// load of the 8 source pixels its lanes can reach, and picks from it with
// a byte shuffle. A load that would reach past the run's end is moved back
// to end there, and its lanes' columns with it: nothing past the run is
// read. The last step ends at the run's last target pixel, overlapping the
// one before; a copy stores every lane it covers with the same colour
// twice, so that changes nothing.
//
// For steps up to one source pixel a target pixel (8 lanes then reach 8
// source pixels at most), runs of 8 target pixels or more, and runs of 8
// source pixels or more; any other run keeps the scalar loop.
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "core/bytes.h"
#include "draw/simd/sampled_copy.h"
#include "draw/simd/vector_runs.h"

namespace sprdll::simd {

#if defined(__AVX2__)

template <class Isa, class Op, class Source>
struct SampledCopy<VectorRuns<Isa>, Op, Source,
                   std::enable_if_t<Isa::kBytes == 32 && samples_direct16<Op, Source>()>> {
    static constexpr bool kExists = true;
    static constexpr bool kGathersRows = false;
    using Pixel = std::uint16_t;
    using Line = typename Source::Line;
    static constexpr std::uint32_t kHalf = 8;  // lanes, and source pixels, of a half's load
    static constexpr std::uint64_t kMaxStep = 1u << 16;

    SampledCopy(const std::uint8_t*, std::uint64_t step)
        : serves_(step <= kMaxStep), step_(static_cast<std::uint32_t>(step)) {
        const __m256i s = _mm256_set1_epi32(static_cast<int>(step_));
        // Lanes 0 .. 3 of each half, then 4 .. 7: packed to words, the two
        // registers give both halves' lanes in order.
        first_lanes_ = _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 0, 1, 2, 3), s);
        last_lanes_ = _mm256_mullo_epi32(_mm256_setr_epi32(4, 5, 6, 7, 4, 5, 6, 7), s);
    }

    bool serves(std::uint32_t n) const { return serves_ && n >= kHalf; }

    [[gnu::always_inline]] void run(const Line& line, std::uint32_t pixels, std::uint32_t at, std::uint32_t n,
                                    Pixel* dst) const {
        const std::uint8_t* colours = line.colour_cursor();
        if (pixels < kHalf) {
            for (std::uint32_t k = 0; k < n; ++k, at += step_) dst[k] = load_u16(colours + 2u * (at >> 16));
            return;
        }
        const std::uint32_t last_load = pixels - kHalf;
        for (; n > 2 * kHalf; n -= 2 * kHalf, dst += 2 * kHalf, at += 2 * kHalf * step_) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst),
                                sample(colours, last_load, at, at + kHalf * step_));
        }
        if (n < kHalf) {
            // Back over pixels the step before stored.
            const std::uint32_t back = kHalf - n;
            at -= back * step_;
            dst -= back;
            n = kHalf;
        }
        const __m256i v = sample(colours, last_load, at, at + (n - kHalf) * step_);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm256_castsi256_si128(v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - kHalf), _mm256_extracti128_si256(v, 1));
    }

private:
    // The 8 pixels from 16.16 positions a and b on, in the low and the high
    // half. Lanes past the run's samples pick whatever they pick.
    [[gnu::always_inline]] __m256i sample(const std::uint8_t* colours, std::uint32_t last_load, std::uint32_t a,
                                          std::uint32_t b) const {
        const std::uint32_t from_a = std::min(a >> 16, last_load), from_b = std::min(b >> 16, last_load);
        // Positions from each half's first loaded pixel.
        const __m256i at = _mm256_setr_m128i(_mm_set1_epi32(static_cast<int>(a - (from_a << 16))),
                                             _mm_set1_epi32(static_cast<int>(b - (from_b << 16))));
        const __m256i columns = _mm256_packus_epi32(_mm256_srli_epi32(_mm256_add_epi32(at, first_lanes_), 16),
                                                    _mm256_srli_epi32(_mm256_add_epi32(at, last_lanes_), 16));
        // Word column c picks bytes 2c and 2c + 1.
        const __m256i picks = _mm256_add_epi16(_mm256_mullo_epi16(columns, _mm256_set1_epi16(0x0202)),
                                               _mm256_set1_epi16(0x0100));
        const __m256i loaded = _mm256_setr_m128i(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + 2u * from_a)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + 2u * from_b)));
        return _mm256_shuffle_epi8(loaded, picks);
    }

    bool serves_;
    std::uint32_t step_;
    __m256i first_lanes_;  // k * step, lanes k = 0 .. 3 of each half
    __m256i last_lanes_;   // k * step, lanes k = 4 .. 7 of each half
};

#endif

}  // namespace sprdll::simd
