// Arithmetic on the four byte channels of vectors of 32-bit pixels, the
// vector twins of draw/byte_channels.h: each 16-bit lane holds two
// channels, the even one in its low byte and the odd one in its high byte,
// so no channel carries into its neighbour. A pixel's weight is carried in
// both 16-bit lanes of its 32-bit lane.
//
// Also the run loop of the 32-bit kernels (whole vectors, then one partial
// move for the tail) and the per-lane read of a 32-entry table row.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "draw/simd/colour_fetch.h"
#include "draw/simd/lanes.h"

namespace sprdll::simd {

template <class Isa>
struct ChannelLanes {
    using U32 = typename Isa::L::u32;
    using U16 = typename Isa::L::u16;
    using I16 = typename Isa::L::i16;
    static constexpr std::uint32_t kPixels = Isa::kBytes / 4;

    static constexpr std::uint16_t kLowByte = 0x00FF;
    static constexpr std::uint16_t kHighByte = 0xFF00;

    static U32 splat(std::uint32_t v) { return U32{} + v; }
    // Every pixel's weight in both of its 16-bit lanes.
    static U16 paired(U32 w) { return reinterpret_cast<U16>(w | (w << 16)); }
    static U16 paired(std::uint32_t w) { return U16{} + static_cast<std::uint16_t>(w); }

    // (p * (32 - w) + q * w) >> 5 per channel, w in 0..32 per pixel (a U16
    // from paired). Where the set multiplies bytes by signed bytes and adds
    // the pairs (SSSE3 on), each channel of p beside its channel of q, the
    // pair weighted by 32 - w and w: the sum is at most 255 * 32, a
    // word, and 7 operations a vector where the form below takes 14.
    static U32 mix(U32 p, U32 q, U16 w) {
        if constexpr (kPairedBytes) {
            const PixelHalves bytes = pixel_halves((w << 8) | (U16{} + 32 - w));
            return packed_mix(p, q, bytes.low, bytes.high);
        } else {
            return mix_by_difference(p, q, w);
        }
    }
    // The same for one weight w of every pixel, made once by uniform
    // (GCC made a held weight's bytes again on every vector).
    static U16 uniform(std::uint32_t w) {
        if constexpr (kPairedBytes) {
            return U16{} + static_cast<std::uint16_t>((w << 8) | (32u - w));
        } else {
            return paired(w);
        }
    }
    static U32 mix_uniform(U32 p, U32 q, U16 weight) {
        if constexpr (kPairedBytes) {
            return packed_mix(p, q, weight, weight);
        } else {
            return mix_by_difference(p, q, weight);
        }
    }
    // (p * m) >> 5 per channel, m in 0..32 per pixel (a U16 from paired).
    // The odd channel is scaled by 8m in place: c * 8m < 65536, and its
    // high byte is (c * m) >> 5.
    static U32 scale(U32 p, U16 m) {
        const U16 pw = reinterpret_cast<U16>(p);
        const U16 even = ((pw & kLowByte) * m) >> 5;
        const U16 odd = ((pw >> 8) * (m << 3)) & kHighByte;
        return reinterpret_cast<U32>(even | odd);
    }

    // (p & mask) >> 1: every channel halved when the mask clears each
    // channel's lowest bit.
    static U32 halve(U32 p, std::uint32_t mask) { return (p & mask) >> 1; }

    // min(255, p + s) and max(0, p - s) per channel.
    static U32 add_saturate(U32 p, U32 s) {
#if defined(__AVX512BW__)
        if constexpr (Isa::kBytes == 64) {
            return reinterpret_cast<U32>(_mm512_adds_epu8(reinterpret_cast<__m512i>(p),
                                                          reinterpret_cast<__m512i>(s)));
        } else
#endif
#if defined(__AVX2__)
        if constexpr (Isa::kBytes == 32) {
            return reinterpret_cast<U32>(_mm256_adds_epu8(reinterpret_cast<__m256i>(p),
                                                          reinterpret_cast<__m256i>(s)));
        } else
#endif
        {
            static_assert(Isa::kBytes == 16);
            return reinterpret_cast<U32>(_mm_adds_epu8(reinterpret_cast<__m128i>(p),
                                                       reinterpret_cast<__m128i>(s)));
        }
    }
    static U32 sub_saturate(U32 p, U32 s) {
#if defined(__AVX512BW__)
        if constexpr (Isa::kBytes == 64) {
            return reinterpret_cast<U32>(_mm512_subs_epu8(reinterpret_cast<__m512i>(p),
                                                          reinterpret_cast<__m512i>(s)));
        } else
#endif
#if defined(__AVX2__)
        if constexpr (Isa::kBytes == 32) {
            return reinterpret_cast<U32>(_mm256_subs_epu8(reinterpret_cast<__m256i>(p),
                                                          reinterpret_cast<__m256i>(s)));
        } else
#endif
        {
            static_assert(Isa::kBytes == 16);
            return reinterpret_cast<U32>(_mm_subs_epu8(reinterpret_cast<__m128i>(p),
                                                       reinterpret_cast<__m128i>(s)));
        }
    }

private:
#if defined(__SSSE3__)
    static constexpr bool kPairedBytes = true;
#else
    static constexpr bool kPairedBytes = false;
#endif

    // As p + floor((q - p) * w / 32): the difference times w fits a signed
    // 16-bit lane, and the result is a byte again.
    static U32 mix_by_difference(U32 p, U32 q, U16 w) {
        const I16 pw = reinterpret_cast<I16>(p);
        const I16 qw = reinterpret_cast<I16>(q);
        const I16 sw = reinterpret_cast<I16>(w);
        const I16 pe = pw & kLowByte;
        const I16 po = reinterpret_cast<I16>(reinterpret_cast<U16>(pw) >> 8);
        const I16 qe = qw & kLowByte;
        const I16 qo = reinterpret_cast<I16>(reinterpret_cast<U16>(qw) >> 8);
        const U16 even = reinterpret_cast<U16>(pe + (((qe - pe) * sw) >> 5));
        const U16 odd = reinterpret_cast<U16>(po + (((qo - po) * sw) >> 5));
        return reinterpret_cast<U32>(even | (odd << 8));
    }

    // p's and q's bytes interleaved (in each 128-bit lane, its low eight
    // then its high eight), each pair weighted by a word of wlo or whi, the
    // sums shifted and packed back in p's order. wlo holds each weight of
    // the lane's first two pixels four times, whi those of its last two
    // (pixel_halves).
    static U32 packed_mix(U32 p, U32 q, U16 wlo, [[maybe_unused]] U16 whi) {
#if defined(__AVX512BW__)
        if constexpr (Isa::kBytes == 64) {
            const auto a = reinterpret_cast<__m512i>(p), b = reinterpret_cast<__m512i>(q);
            const __m512i lo =
                _mm512_srli_epi16(_mm512_maddubs_epi16(_mm512_unpacklo_epi8(a, b), reinterpret_cast<__m512i>(wlo)), 5);
            const __m512i hi =
                _mm512_srli_epi16(_mm512_maddubs_epi16(_mm512_unpackhi_epi8(a, b), reinterpret_cast<__m512i>(whi)), 5);
            return reinterpret_cast<U32>(_mm512_packus_epi16(lo, hi));
        } else
#endif
#if defined(__AVX2__)
        if constexpr (Isa::kBytes == 32) {
            const auto a = reinterpret_cast<__m256i>(p), b = reinterpret_cast<__m256i>(q);
            const __m256i lo =
                _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), reinterpret_cast<__m256i>(wlo)), 5);
            const __m256i hi =
                _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), reinterpret_cast<__m256i>(whi)), 5);
            return reinterpret_cast<U32>(_mm256_packus_epi16(lo, hi));
        } else
#endif
        {
#if defined(__SSSE3__)
            static_assert(Isa::kBytes == 16);
            const auto a = reinterpret_cast<__m128i>(p), b = reinterpret_cast<__m128i>(q);
            const __m128i lo =
                _mm_srli_epi16(_mm_maddubs_epi16(_mm_unpacklo_epi8(a, b), reinterpret_cast<__m128i>(wlo)), 5);
            const __m128i hi =
                _mm_srli_epi16(_mm_maddubs_epi16(_mm_unpackhi_epi8(a, b), reinterpret_cast<__m128i>(whi)), 5);
            return reinterpret_cast<U32>(_mm_packus_epi16(lo, hi));
#else
            return mix_by_difference(p, q, wlo);
#endif
        }
    }
    // Each pixel's 32-bit lane of w twice: for the first two pixels of
    // each 128-bit lane (low) and for its last two (high), as packed_mix
    // takes them. The zero-masked 512-bit unpacks: the plain ones start
    // from an undefined register, which GCC warns of.
    struct PixelHalves {
        U16 low, high;
    };
    static PixelHalves pixel_halves(U16 w) {
#if defined(__AVX512BW__)
        if constexpr (Isa::kBytes == 64) {
            const auto k = reinterpret_cast<__m512i>(w);
            return {reinterpret_cast<U16>(_mm512_maskz_unpacklo_epi32(0xFFFF, k, k)),
                    reinterpret_cast<U16>(_mm512_maskz_unpackhi_epi32(0xFFFF, k, k))};
        } else
#endif
#if defined(__AVX2__)
        if constexpr (Isa::kBytes == 32) {
            const auto k = reinterpret_cast<__m256i>(w);
            return {reinterpret_cast<U16>(_mm256_unpacklo_epi32(k, k)),
                    reinterpret_cast<U16>(_mm256_unpackhi_epi32(k, k))};
        } else
#endif
        {
            const auto k = reinterpret_cast<__m128i>(w);
            return {reinterpret_cast<U16>(_mm_unpacklo_epi32(k, k)), reinterpret_cast<U16>(_mm_unpackhi_epi32(k, k))};
        }
    }
};

// The first n (< a vector) pixels at p into a vector, the rest 0, and
// back: masked moves where the set has them, else moves of 4, 2 and 1
// pixels (a wide vector built in registers, never through memory, so that
// the store of the last run forwards to the load of the next).
template <class Isa>
struct PixelTail {
    using U32 = typename Isa::L::u32;

#if defined(__SSE2__)
    static __m128i load4(const std::uint32_t* p, std::uint32_t n) {  // n in 0..3
        switch (n) {
        case 1: return _mm_cvtsi32_si128(static_cast<int>(p[0]));
        case 2: return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        case 3:
            return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                      _mm_cvtsi32_si128(static_cast<int>(p[2])));
        default: return _mm_setzero_si128();
        }
    }
    static __m128i low128(U32 v) {
        __m128i low;
        std::memcpy(&low, &v, sizeof low);
        return low;
    }
    static void store4(std::uint32_t* p, __m128i v, std::uint32_t n) {
        if (n & 2u) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
            v = _mm_srli_si128(v, 8);
            p += 2;
        }
        if (n & 1u) *p = static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
    }
#endif

    static U32 load(const std::uint32_t* p, std::uint32_t n) {
        if constexpr (Isa::kMaskedMoves) {
#if defined(__AVX512F__)
            if (n < 4) return reinterpret_cast<U32>(_mm512_inserti32x4(_mm512_setzero_si512(), load4(p, n), 0));
#endif
            return Isa::template load_n<U32>(p, n * 4u);
        } else if constexpr (Isa::kBytes == 16) {
            return reinterpret_cast<U32>(load4(p, n));
        } else {
#if defined(__AVX2__)
            if (n < 4) return reinterpret_cast<U32>(_mm256_zextsi128_si256(load4(p, n)));
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            return reinterpret_cast<U32>(_mm256_inserti128_si256(_mm256_castsi128_si256(low),
                                                                 load4(p + 4, n - 4), 1));
#else
            static_assert(Isa::kBytes == 32, "the 32-byte set is built with AVX2");
            return U32{};
#endif
        }
    }
    static void store(std::uint32_t* p, U32 v, std::uint32_t n) {
        if constexpr (Isa::kMaskedMoves) {
#if defined(__AVX512F__)
            if (n < 4) return store4(p, low128(v), n);
#endif
            Isa::store_n(p, v, n * 4u);
        } else if constexpr (Isa::kBytes == 16) {
            store4(p, reinterpret_cast<__m128i>(v), n);
        } else {
#if defined(__AVX2__)
            const __m256i w = reinterpret_cast<__m256i>(v);
            if (n < 4) {
                store4(p, _mm256_castsi256_si128(w), n);
            } else {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(w));
                store4(p + 4, _mm256_extracti128_si256(w, 1), n - 4);
            }
#endif
        }
    }
};

// dst[0 .. count) through f(pixels, i, n), which returns the new values of
// the n (<= a vector) pixels dst[i ..] given their old ones: whole
// vectors, then one partial move that touches nothing past dst[count - 1].
template <class Isa, class F>
void for_each_pixel_vector(std::uint32_t count, std::uint32_t* dst, F f) {
    using U32 = typename Isa::L::u32;
    constexpr std::uint32_t kPixels = ChannelLanes<Isa>::kPixels;
    std::uint32_t i = 0;
    for (; i + kPixels <= count; i += kPixels) {
        store(dst + i, f(load<U32>(dst + i), i, kPixels));
    }
    if (i < count) {
        const std::uint32_t n = count - i;
        PixelTail<Isa>::store(dst + i, f(PixelTail<Isa>::load(dst + i, n), i, n), n);
    }
}

// Blend runs shorter than a vector take the scalar loop on the sets
// without masked moves: gathering a few pixels' colours and levels into a
// vector there costs more than it saves (measured on the 32-bit plain and
// transparency benchmarks; lighten and shadow gain even on short runs).
template <class Isa>
inline constexpr std::uint32_t kShortBlendRun = Isa::kMaskedMoves ? 0u : Isa::kBytes / 4u;

// The set that draws runs of 32-bit pixels shorter than a vector of Isa:
// Isa::Narrow32 where the set names one, else Isa itself.
template <class Isa, class = void>
struct Narrow32Of {
    using type = Isa;
};
template <class Isa>
struct Narrow32Of<Isa, std::void_t<typename Isa::Narrow32>> {
    using type = typename Isa::Narrow32;
};
template <class Isa>
using Narrow32 = typename Narrow32Of<Isa>::type;

// Whether a run of count pixels goes to Narrow32<Isa>'s kernel.
template <class Isa>
constexpr bool is_narrow32_run(std::uint32_t count) {
    if constexpr (std::is_same_v<Narrow32<Isa>, Isa>) {
        return false;
    } else {
        return count < ChannelLanes<Isa>::kPixels;
    }
}

// The kernels' runs over the loop above. f(p, q) for copy pixels, f(p, q,
// level) for blend pixels, with the run's colours and levels from the
// colour source; f(p) for shades, which read no payload. kDwords: the
// colours put together in registers (ColourFetch).
template <class Isa, class Source, bool kDwords = kDwordLanesInRegisters, class Line, class F>
void copy_pixels(const Line& line, std::uint32_t first, std::uint32_t count, std::uint32_t* dst,
                 const std::uint8_t* palette, F f) {
    const ColourFetch<Isa, Source, std::uint32_t, kDwords> fetch(palette, count);
    for_each_pixel_vector<Isa>(count, dst, [&](auto p, std::uint32_t i, std::uint32_t n) {
        return f(p, fetch.copy_colours(line, first + i, n));
    });
}
template <class Isa, class Source, bool kDwords = kDwordLanesInRegisters, class Line, class F>
void blend_pixels(const Line& line, std::uint32_t first, std::uint32_t count, std::uint32_t* dst,
                  const std::uint8_t* palette, F f) {
    const ColourFetch<Isa, Source, std::uint32_t, kDwords> fetch(palette, count);
    for_each_pixel_vector<Isa>(count, dst, [&](auto p, std::uint32_t i, std::uint32_t n) {
        return f(p, fetch.blend_colours(line, first + i, n), fetch.blend_levels(line, first + i, n));
    });
}
template <class Isa, class Source, class Line, class F>
void blend_levels(const Line& line, std::uint32_t first, std::uint32_t count, std::uint32_t* dst, F f) {
    using Fetch = ColourFetch<Isa, Source, std::uint32_t>;
    for_each_pixel_vector<Isa>(count, dst, [&](auto p, std::uint32_t i, std::uint32_t n) {
        return f(p, Fetch::blend_levels(line, first + i, n));
    });
}
template <class Isa, class F>
void shade_pixels(std::uint32_t count, std::uint32_t* dst, F f) {
    for_each_pixel_vector<Isa>(count, dst, [&](auto p, std::uint32_t, std::uint32_t) { return f(p); });
}

// Level shades and halving shades of the 32-bit families: scale(keep; p)
// with a per-run weight, and (p & mask) >> 1.
template <class Isa>
void scale_run(std::uint32_t keep, std::uint32_t count, std::uint32_t* dst) {
    using C = ChannelLanes<Isa>;
    const auto m = C::paired(keep);
    shade_pixels<Isa>(count, dst, [&](auto p) { return C::scale(p, m); });
}
template <class Isa>
void halve_run(std::uint32_t mask, std::uint32_t count, std::uint32_t* dst) {
    shade_pixels<Isa>(count, dst, [&](auto p) { return ChannelLanes<Isa>::halve(p, mask); });
}

// Entries 0..31 of a 32-bit table row, each masked to 5 bits, read per lane
// by an index vector (indices 0..31): one two-register permute with
// AVX-512, four permutes and three selects with AVX2, one read a lane
// with SSE2 (no variable permute).
template <class Isa>
class FiveBitRow {
public:
    using U32 = typename Isa::L::u32;
    static constexpr std::uint32_t kEntries = 32;
    static constexpr std::uint32_t kMask = kEntries - 1;

    explicit FiveBitRow(const std::uint32_t* row) {
        if constexpr (Isa::kBytes == 16) {
            row_ = row;
        } else {
            for (std::uint32_t k = 0; k < kParts; ++k) part_[k] = load<U32>(row + k * kPerPart) & kMask;
        }
    }

    U32 operator()(U32 index) const {
#if defined(__AVX512F__)
        if constexpr (Isa::kBytes == 64) {
            return reinterpret_cast<U32>(_mm512_permutex2var_epi32(
                reinterpret_cast<__m512i>(part_[0]), reinterpret_cast<__m512i>(index),
                reinterpret_cast<__m512i>(part_[1])));
        }
#endif
#if defined(__AVX2__)
        if constexpr (Isa::kBytes == 32) {
            const __m256i i = reinterpret_cast<__m256i>(index);
            auto pick = [&](std::uint32_t k) {
                return _mm256_castsi256_ps(
                    _mm256_permutevar8x32_epi32(reinterpret_cast<__m256i>(part_[k]), i));
            };
            // blendv selects by each lane's sign bit: index bit 3, then bit 4.
            const __m256 bit3 = _mm256_castsi256_ps(_mm256_slli_epi32(i, 28));
            const __m256 bit4 = _mm256_castsi256_ps(_mm256_slli_epi32(i, 27));
            const __m256 low = _mm256_blendv_ps(pick(0), pick(1), bit3);
            const __m256 high = _mm256_blendv_ps(pick(2), pick(3), bit3);
            return reinterpret_cast<U32>(_mm256_castps_si256(_mm256_blendv_ps(low, high, bit4)));
        }
#endif
        U32 r{};
        if constexpr (Isa::kBytes == 16) {
            for (std::uint32_t k = 0; k < 4; ++k) r[k] = row_[index[k] & kMask] & kMask;
        }
        return r;
    }

private:
    static constexpr std::uint32_t kPerPart = Isa::kBytes / 4;
    static constexpr std::uint32_t kParts = Isa::kBytes == 16 ? 1 : kEntries / kPerPart;
    const std::uint32_t* row_ = nullptr;
    U32 part_[kParts]{};
};

}  // namespace sprdll::simd
