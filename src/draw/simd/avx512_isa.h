// The AVX-512 primitives the vector kernels are written on: 64-byte
// vectors and byte-masked moves (BW), which touch no byte outside the mask,
// so a short run is one move. Included by draw/isa/avx512_set.cpp alone:
// everything here is private to it.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "draw/simd/lanes.h"
#include "draw/simd/partial_moves.h"

namespace sprdll::simd {
namespace {

#if !defined(__x86_64__)
// Masks of bytes [0, n) for n = 0..64, as stored: without a 64-bit
// register, shifting a register pair and moving it through memory stalls
// on the store, and a constant vector to compare with takes one of the
// eight vector registers.
struct FirstBytesTable {
    __mmask64 mask[65];
};
constexpr FirstBytesTable first_bytes_table() {
    FirstBytesTable t{};
    for (int n = 0; n < 64; ++n) t.mask[n] = (__mmask64{1} << n) - 1;
    t.mask[64] = ~__mmask64{0};
    return t;
}
alignas(64) constexpr FirstBytesTable kFirstBytes = first_bytes_table();
#endif

// 32-byte vectors with the same byte-masked moves (VL): the 16-bit kernels
// draw runs shorter than a 64-byte vector of pixels in them, one masked
// move for the whole run.
struct Avx512HalfIsa {
    static constexpr int kBytes = 32;
    static constexpr bool kMaskedMoves = true;
    using L = Lanes<kBytes>;

    // The mask of bytes [0, n), n <= 32.
    [[gnu::always_inline]] static __mmask32 first_bytes(std::uint32_t n) {
        return _cvtu32_mask32(n >= 32 ? ~0u : (1u << n) - 1u);
    }
    template <class V>
    static V load_n(const void* p, std::uint32_t n) {
        static_assert(sizeof(V) == 32);
        const __m256i v = _mm256_maskz_loadu_epi8(first_bytes(n), p);
        V r;
        std::memcpy(&r, &v, sizeof r);
        return r;
    }
    template <class V>
    static void store_n(void* p, V v, std::uint32_t n) {
        static_assert(sizeof(V) == 32);
        __m256i m;
        std::memcpy(&m, &v, sizeof m);
        _mm256_mask_storeu_epi8(p, first_bytes(n), m);
    }
    [[gnu::always_inline]] static void copy_bytes(void* d, const void* s, std::size_t n) {
        if (n <= 32) {
            const __mmask32 m = first_bytes(static_cast<std::uint32_t>(n));
            _mm256_mask_storeu_epi8(d, m, _mm256_maskz_loadu_epi8(m, s));
        } else {
            copy_overlapping<32>(static_cast<std::uint8_t*>(d), static_cast<const std::uint8_t*>(s), n);
        }
    }
};

struct Avx512Isa {
    static constexpr int kBytes = 64;
    // The set of 16-bit runs shorter than a vector (plain16_kernels.h).
    using Narrow = Avx512HalfIsa;
    static constexpr bool kMaskedMoves = true;
    using L = Lanes<kBytes>;

    // The mask of bytes [0, n), n <= 64.
    [[gnu::always_inline]] static __mmask64 first_bytes(std::uint32_t n) {
#if defined(__x86_64__)
        return n >= 64 ? ~__mmask64{0} : (__mmask64{1} << n) - 1;
#else
        return _load_mask64(const_cast<__mmask64*>(&kFirstBytes.mask[n]));
#endif
    }
    // Bytes [0, n) of a vector, n <= kBytes; nothing beyond is touched.
    template <class V>
    static V load_n(const void* p, std::uint32_t n) {
        static_assert(sizeof(V) == 64);
        const __m512i v = _mm512_maskz_loadu_epi8(first_bytes(n), p);
        V r;
        std::memcpy(&r, &v, sizeof r);
        return r;
    }
    template <class V>
    static void store_n(void* p, V v, std::uint32_t n) {
        static_assert(sizeof(V) == 64);
        __m512i m;
        std::memcpy(&m, &v, sizeof m);
        _mm512_mask_storeu_epi8(p, first_bytes(n), m);
    }
    // Up to 64 bytes: one masked move, inlined into the run loop (a call
    // there costs more than the move). Longer runs go to copy_long.
    [[gnu::always_inline]] static void copy_bytes(void* d, const void* s, std::size_t n) {
        if (__builtin_expect(n <= 64, 1)) {
            const __mmask64 m = first_bytes(static_cast<std::uint32_t>(n));
            _mm512_mask_storeu_epi8(d, m, _mm512_maskz_loadu_epi8(m, s));
        } else {
            copy_long(static_cast<std::uint8_t*>(d), static_cast<const std::uint8_t*>(s), n);
        }
    }
    // Up to 256 bytes (every 16-bit run): 32-byte moves, the last one
    // ending at n; on such runs half-width moves, which cross a 64-byte
    // line half as often, measured faster. Longer runs: 64-byte moves and
    // a masked tail.
    [[gnu::noinline]] static void copy_long(std::uint8_t* dst, const std::uint8_t* src, std::size_t n) {
        if (n <= 256) {
            // Each move's load next to its store: nothing is held across the
            // loop.
            for (std::size_t i = 0; i + 32 < n; i += 32) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
            }
            _mm256_storeu_si256(
                reinterpret_cast<__m256i*>(dst + n - 32),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + n - 32)));
        } else {
            for (; n > 64; n -= 64, dst += 64, src += 64) {
                _mm512_storeu_si512(dst, _mm512_loadu_si512(src));
            }
            const __mmask64 m = first_bytes(static_cast<std::uint32_t>(n));
            _mm512_mask_storeu_epi8(dst, m, _mm512_maskz_loadu_epi8(m, src));
        }
    }
};

}  // namespace
}  // namespace sprdll::simd
