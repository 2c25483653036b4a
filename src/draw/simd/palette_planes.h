// A 256-entry palette held as planes of bytes, byte b of every entry in
// plane b (256 bytes, four registers each), for AVX-512 with VBMI: two
// planes give 16-bit pixels, four give 32-bit ones. 64 pixels are selected
// per step: per plane two byte permutes over 128 entries and a blend by the
// index's top bit, then the planes are interleaved back into pixels by
// unpacks. Against selecting whole entries (a pair of permutes per 32 or 64
// entries and a tree of blends, per 32 or 16 pixels) that is a half of the
// steps per 16-bit pixel and a third per 32-bit one.
#pragma once

#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace sprdll::simd {

#if defined(__AVX512VBMI__)
namespace {

// kPlanes: the pixel's bytes (2 or 4); kEntryBytes: the palette entry's
// (2 or 4, at least kPlanes). A pixel is the low kPlanes bytes of its entry.
template <std::size_t kPlanes, std::size_t kEntryBytes>
class BytePlanes512 {
    static_assert((kPlanes == 2 || kPlanes == 4) && (kEntryBytes == 2 || kEntryBytes == 4) &&
                  kPlanes <= kEntryBytes);

public:
    explicit BytePlanes512(const std::uint8_t* entries) {
        for (std::size_t r = 0; r < 4; ++r) load_part(entries + 64 * kEntryBytes * r, r);
    }

    // 64 indices, a byte each, in the order select() takes them: groups of
    // 16 / kPlanes transposed, so that the lane-wise unpacks of the planes
    // give the pixels in order.
    static __m512i arrange(__m512i indices) {
        // The zero-masked forms: the plain ones start from an undefined register.
        if constexpr (kPlanes == 2) {
            return _mm512_maskz_permutexvar_epi64(0xFF, _mm512_set_epi64(7, 3, 6, 2, 5, 1, 4, 0),
                                                  indices);
        } else {
            return _mm512_maskz_permutexvar_epi32(
                0xFFFF, _mm512_set_epi32(15, 11, 7, 3, 14, 10, 6, 2, 13, 9, 5, 1, 12, 8, 4, 0),
                indices);
        }
    }

    // The pixels of 64 arranged indices, 64 / kPlanes of them in each out[q].
    void select(__m512i arranged, __m512i (&out)[kPlanes]) const {
        const __mmask64 high = _mm512_movepi8_mask(arranged);
        const __m512i b0 = plane(0, arranged, high), b1 = plane(1, arranged, high);
        if constexpr (kPlanes == 2) {
            out[0] = _mm512_unpacklo_epi8(b0, b1);
            out[1] = _mm512_unpackhi_epi8(b0, b1);
        } else {
            const __m512i b2 = plane(2, arranged, high), b3 = plane(3, arranged, high);
            const __m512i lo01 = _mm512_unpacklo_epi8(b0, b1), hi01 = _mm512_unpackhi_epi8(b0, b1);
            const __m512i lo23 = _mm512_unpacklo_epi8(b2, b3), hi23 = _mm512_unpackhi_epi8(b2, b3);
            out[0] = _mm512_unpacklo_epi16(lo01, lo23);
            out[1] = _mm512_unpackhi_epi16(lo01, lo23);
            out[2] = _mm512_unpacklo_epi16(hi01, hi23);
            out[3] = _mm512_unpackhi_epi16(hi01, hi23);
        }
    }

private:
    // Byte offsets into two registers of entries: for 2-byte entries,
    // byte b of the 64 they hold; for 4-byte ones, byte b of their 32 and
    // then byte b + 1.
    static constexpr std::array<std::uint8_t, 64> pick_of(std::size_t b) {
        std::array<std::uint8_t, 64> pick{};
        for (std::size_t i = 0; i < 64; ++i) {
            pick[i] = static_cast<std::uint8_t>(kEntryBytes == 2 ? 2 * i + b
                                                                 : 4 * (i % 32) + b + i / 32);
        }
        return pick;
    }
    static __m512i pick(std::size_t b) {
        static constexpr std::array<std::uint8_t, 64> kPicks[4] = {pick_of(0), pick_of(1),
                                                                    pick_of(2), pick_of(3)};
        return _mm512_loadu_si512(kPicks[b].data());
    }

    // Register r of every plane: entries 64r .. 64r + 63, at p.
    void load_part(const std::uint8_t* p, std::size_t r) {
        if constexpr (kEntryBytes == 2) {
            const __m512i a = _mm512_loadu_si512(p), b = _mm512_loadu_si512(p + 64);
            for (std::size_t k = 0; k < kPlanes; ++k) {
                plane_[k][r] = _mm512_permutex2var_epi8(a, pick(k), b);
            }
        } else {
            const __m512i a0 = _mm512_loadu_si512(p), a1 = _mm512_loadu_si512(p + 64);
            const __m512i b0 = _mm512_loadu_si512(p + 128), b1 = _mm512_loadu_si512(p + 192);
            for (std::size_t k = 0; k < kPlanes; k += 2) {
                // Planes k and k + 1 of a's 32 entries, then of b's 32, joined
                // by halves (the zero-masked form: the plain one starts from
                // an undefined register).
                const __m512i a = _mm512_permutex2var_epi8(a0, pick(k), a1);
                const __m512i b = _mm512_permutex2var_epi8(b0, pick(k), b1);
                plane_[k][r] = _mm512_maskz_shuffle_i64x2(0xFF, a, b, 0x44);
                plane_[k + 1][r] = _mm512_maskz_shuffle_i64x2(0xFF, a, b, 0xEE);
            }
        }
    }

    __m512i plane(std::size_t b, __m512i arranged, __mmask64 high) const {
        return _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(plane_[b][0], arranged, plane_[b][1]),
                                      _mm512_permutex2var_epi8(plane_[b][2], arranged, plane_[b][3]));
    }

    __m512i plane_[kPlanes][4];
};

// A sprite's planes, as a select reads them. The 32-bit builds' eight
// vector registers cannot hold them, so their selects read them from
// memory, through a pointer the compiler cannot follow: GCC would take
// the planes for values and, short of registers, copy every one of them
// to other stack slots before each run.
template <class Planes>
[[gnu::always_inline]] inline const Planes& planes_in_place(const Planes& planes) {
    const Planes* at = &planes;
    if constexpr (sizeof(void*) == 4) asm("" : "+r"(at));
    return *at;
}

// The first n pixels at d (n >= 1; all the vector's from 32 or 16 on),
// and back: the masked moves of a vector of selected pixels. One bzhi on
// 32 bits, in either build.
[[gnu::always_inline]] inline __m512i load_first(const std::uint16_t* d, std::uint32_t n) {
    return _mm512_maskz_loadu_epi16(_cvtu32_mask32(_bzhi_u32(~0u, n)), d);
}
[[gnu::always_inline]] inline __m512i load_first(const std::uint32_t* d, std::uint32_t n) {
    return _mm512_maskz_loadu_epi32(static_cast<__mmask16>(_bzhi_u32(~0u, n)), d);
}
[[gnu::always_inline]] inline void store_first(std::uint16_t* d, std::uint32_t n, __m512i v) {
    _mm512_mask_storeu_epi16(d, _cvtu32_mask32(_bzhi_u32(~0u, n)), v);
}
[[gnu::always_inline]] inline void store_first(std::uint32_t* d, std::uint32_t n, __m512i v) {
    _mm512_mask_storeu_epi32(d, static_cast<__mmask16>(_bzhi_u32(~0u, n)), v);
}

}  // namespace
#endif

}  // namespace sprdll::simd
