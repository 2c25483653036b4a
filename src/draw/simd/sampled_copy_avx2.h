// Scaled copy runs in the AVX2 set, without the masked moves and the word
// and byte permutes of AVX-512:
// - 16-bit direct colours: each half of a step picks from its own 16-byte
//   load of the source pixels its lanes can reach, by a byte shuffle. A
//   load that would reach past the run's end is moved back to end there,
//   and its lanes' columns with it: nothing past the run is read.
// - 32-bit palette entries: the run's sampled columns are looked up once
//   each, into a buffer, and each step picks from 8 of them by a dword
//   permute.
// The last step ends at the run's last target pixel, overlapping the one
// before; a copy stores every lane it covers with the same colour twice,
// so that changes nothing. Any run a copier does not serve keeps the
// scalar loop.
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "bank/line_layout.h"
#include "core/bytes.h"
#include "draw/simd/sampled_copy.h"
#include "draw/simd/vector_runs.h"

namespace sprdll::simd {

#if defined(__AVX2__)

// 16-bit direct colours, 16 target pixels a step, each half of a step from
// its own load of 8 pixels: for steps up to one source pixel a target pixel
// (8 lanes then reach 8 source pixels at most), runs of 8 target pixels or
// more, and runs of 8 source pixels or more.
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
    // half; run() asks only for samples inside the run.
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

// Indices of 32-bit palette entries drawn to 32-bit pixels, 8 target
// pixels a step. Enlarged 1.5x, a column's entry is looked up once for
// every 1.5 target pixels, where the scalar loop looks one up for each.
// (Gathering each step's 8 entries drew 0.94-1.17x the scalar loop's
// speed.) For steps up to one source pixel a target pixel (8 lanes then
// reach 8 source columns at most) and runs of kFewest target pixels or
// more (16, 24 and 32 drew within 2 % of each other).
template <class Op, class Source>
constexpr bool samples_pal32() {
    if constexpr (!CopyWritesColour<Op>::value || Source::Line::kDirect) {
        return false;
    } else {
        return Source::kId == bank::ColourSource::kPal32 && sizeof(typename Op::Pixel) == 4;
    }
}

template <class Isa, class Op, class Source>
struct SampledCopy<VectorRuns<Isa>, Op, Source,
                   std::enable_if_t<Isa::kBytes == 32 && samples_pal32<Op, Source>()>> {
    static constexpr bool kExists = true;
    static constexpr bool kGathersRows = false;
    using Pixel = std::uint32_t;
    using Line = typename Source::Line;
    static constexpr std::uint32_t kLanes = 8;
    // A control byte counts at most 128 pixels, and paletted runs are not
    // joined: longer runs (which no walker makes) keep the scalar loop.
    static constexpr std::uint32_t kBuffer = 128;
    static constexpr std::uint32_t kFewest = 16;  // target pixels
    static constexpr std::uint64_t kMaxStep = 1u << 16;

    // No vector member: the row loop holds the copier, and one would make
    // its frame realign.
    SampledCopy(const std::uint8_t* palette, std::uint64_t step)
        : palette_(palette), fewest_(step <= kMaxStep ? kFewest : ~0u), step_(static_cast<std::uint32_t>(step)) {}

    bool serves(std::uint32_t n) const { return n >= fewest_; }

    // Out of line: inlined, its buffer and vectors made the row loop's
    // scalar copies of short runs (32 bpp stripes) 0.82-0.87x as fast.
    [[gnu::noinline]] void run(const Line& line, std::uint32_t pixels, std::uint32_t at, std::uint32_t n,
                               Pixel* dst) const {
        if (pixels > kBuffer) {
            for (std::uint32_t k = 0; k < n; ++k, at += step_) {
                dst[k] = load_u32(palette_ + 4u * line.copy_index(at >> 16));
            }
            return;
        }
        const std::uint32_t first = at >> 16;
        const std::uint32_t columns = ((at + (n - 1) * step_) >> 16) - first + 1;
        alignas(32) std::uint32_t entries[kBuffer + kLanes];
        const std::uint8_t* indices = line.control_cursor() + first;
        for (std::uint32_t c = 0; c < columns; ++c) {
            // Opaque to the compiler, which would otherwise vectorise the
            // loop into lane extracts and inserts, several times slower.
            std::uint32_t index = indices[c];
            asm("" : "+r"(index));
            entries[c] = load_u32(palette_ + 4u * index);
        }
        // What the lanes past the last column load; no lane stored picks it.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(entries + columns), _mm256_setzero_si256());
        at -= first << 16;
        const __m256i offsets = _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7),
                                                   _mm256_set1_epi32(static_cast<int>(step_)));
        for (; n > kLanes; n -= kLanes, dst += kLanes, at += kLanes * step_) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), sample(entries, offsets, at));
        }
        // Back over pixels the step before stored.
        const std::uint32_t back = kLanes - n;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst - back), sample(entries, offsets, at - back * step_));
    }

private:
    // The entries of the 8 target pixels from 16.16 position a on.
    // offsets: k * step, lanes k = 0 .. 7.
    [[gnu::always_inline]] static __m256i sample(const std::uint32_t* entries, __m256i offsets, std::uint32_t a) {
        const __m256i columns =
            _mm256_srli_epi32(_mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(a & 0xFFFFu)), offsets), 16);
        const __m256i loaded = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(entries + (a >> 16)));
        return _mm256_permutevar8x32_epi32(loaded, columns);
    }

    const std::uint8_t* palette_;
    std::uint32_t fewest_;  // the fewest target pixels of a run served
    std::uint32_t step_;
};

#endif

}  // namespace sprdll::simd
