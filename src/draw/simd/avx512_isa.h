// The AVX-512 primitives the vector kernels are written on: 64-byte
// vectors and byte-masked moves (BW), which touch no byte outside the mask,
// so a short run is one move. Included by draw/isa/avx512_set.h alone:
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

// Byte-masked moves of 32- and 64-byte vectors, which touch no byte
// outside the mask.
inline __m256i masked_load(__mmask32 k, const void* p) { return _mm256_maskz_loadu_epi8(k, p); }
inline __m512i masked_load(__mmask64 k, const void* p) { return _mm512_maskz_loadu_epi8(k, p); }
inline void masked_store(void* p, __mmask32 k, __m256i v) { _mm256_mask_storeu_epi8(p, k, v); }
inline void masked_store(void* p, __mmask64 k, __m512i v) { _mm512_mask_storeu_epi8(p, k, v); }

// Bytes [0, n) of a vector, n <= its bytes, for a set whose first_bytes(n)
// gives the mask.
template <class Set>
struct MaskedMoves {
    static constexpr bool kMaskedMoves = true;

    template <class V>
    static V load_n(const void* p, std::uint32_t n) {
        const auto v = masked_load(Set::first_bytes(n), p);
        static_assert(sizeof(V) == sizeof v);
        V r;
        std::memcpy(&r, &v, sizeof r);
        return r;
    }
    template <class V>
    static void store_n(void* p, V v, std::uint32_t n) {
        const auto k = Set::first_bytes(n);
        decltype(masked_load(k, p)) m;
        static_assert(sizeof(V) == sizeof m);
        std::memcpy(&m, &v, sizeof m);
        masked_store(p, k, m);
    }
    // Up to a vector of bytes: one masked move.
    [[gnu::always_inline]] static void copy_short(void* d, const void* s, std::uint32_t n) {
        const auto k = Set::first_bytes(n);
        masked_store(d, k, masked_load(k, s));
    }
};

// 32-byte vectors with the same masked moves (VL): the 16-bit kernels draw
// runs shorter than a 64-byte vector of pixels in them, one masked move for
// the whole run.
struct Avx512HalfIsa : MaskedMoves<Avx512HalfIsa> {
    static constexpr int kBytes = 32;
    using L = Lanes<kBytes>;

    // The mask of bytes [0, n), n <= 32.
    [[gnu::always_inline]] static __mmask32 first_bytes(std::uint32_t n) {
        return _cvtu32_mask32(_bzhi_u32(~0u, n));
    }
    [[gnu::always_inline]] static void copy_bytes(void* d, const void* s, std::size_t n) {
        if (n <= 32) {
            copy_short(d, s, static_cast<std::uint32_t>(n));
        } else {
            copy_overlapping<32>(static_cast<std::uint8_t*>(d), static_cast<const std::uint8_t*>(s), n);
        }
    }
};

struct Avx512Isa : MaskedMoves<Avx512Isa> {
    static constexpr int kBytes = 64;
    using L = Lanes<kBytes>;
    // The set of 32-bit pixel runs shorter than a vector (channel_lanes.h):
    // on runs of 9 pixels a masked 64-byte vector measured up to a third
    // slower than the 32-byte set's whole vector and partial moves.
    using Narrow32 = UnmaskedIsa<32>;
#if defined(__x86_64__)
    // The set of 16-bit runs shorter than a vector (plain16_kernels.h). The
    // 32-bit builds keep the unmasked 16-byte one: there the masked form
    // measured up to 20 % slower on runs of 9 pixels.
    using Narrow = Avx512HalfIsa;
#else
    using Narrow = UnmaskedIsa<16>;
#endif

    // The mask of bytes [0, n), n <= 64.
    [[gnu::always_inline]] static __mmask64 first_bytes(std::uint32_t n) {
#if defined(__x86_64__)
        // One bzhi: the set requires BMI2, which every AVX-512 processor has.
        return _cvtu64_mask64(_bzhi_u64(~std::uint64_t{0}, n));
#else
        return _load_mask64(const_cast<__mmask64*>(&kFirstBytes.mask[n]));
#endif
    }
    // The same mask, read straight into a mask register in the 32-bit
    // Windows build: there GCC reads first_bytes' table entry into two
    // general registers and moves them through the stack in the paletted
    // copies' tails, and the masked load then waits on both stores (the
    // DLL drew 16 bpp paletted discs and blocks of 256 pixels 1.42-2.07x
    // faster so). Only there: used for every mask, this form drew the
    // 16-bit transparency and 50 % at 0.63-0.72x, and the Linux build's
    // direct-colour copies at 0.66-1.05x.
    [[gnu::always_inline]] static __mmask64 first_bytes_in_mask(std::uint32_t n) {
#if !defined(__x86_64__) && defined(_WIN32)
        __mmask64 k;
        asm("kmovq %1, %0" : "=k"(k) : "m"(kFirstBytes.mask[n]));
        return k;
#else
        return first_bytes(n);
#endif
    }
    // Copies are inlined into the run loop up to 256 bytes (a call there
    // costs more than the moves: through copy_long, blocks of 32 and 64
    // pixels drew 1.1-1.3x slower); longer runs go to copy_long.
    //
    // The 64-bit build moves whole vectors where the run fills them, the
    // last one ending at the run's end, and masks only runs of up to 32
    // bytes (in a 32-byte vector). Against one masked 64-byte move up to 64
    // bytes and a whole one and a masked one up to 128, its 32 bpp stripes
    // drew 1.08-1.23x faster, 32-pixel rows at 32 bpp 1.06-1.1x and 16 bpp
    // discs and blocks 1.04-1.1x. The 32-bit builds keep those masked
    // moves: there whole ones drew 0.92-1.06x.
    static constexpr bool kWholeMovesUpTo128 = sizeof(void*) == 8;

    [[gnu::always_inline]] static void copy_bytes(void* d, const void* s, std::size_t n) {
        auto* dst = static_cast<std::uint8_t*>(d);
        const auto* src = static_cast<const std::uint8_t*>(s);
        if (__builtin_expect(n <= 64, 1)) {
            if constexpr (kWholeMovesUpTo128) {
                if (n <= 32) {
                    Avx512HalfIsa::copy_short(dst, src, static_cast<std::uint32_t>(n));
                } else {
                    copy_overlapping<32>(dst, src, n);
                }
            } else {
                copy_short(dst, src, static_cast<std::uint32_t>(n));
            }
        } else if (n <= 128) {
            if constexpr (kWholeMovesUpTo128) {
                copy_overlapping<64>(dst, src, n);
            } else {
                copy_overlapping<64>(dst, src, 64);
                copy_short(dst + 64, src + 64, static_cast<std::uint32_t>(n - 64));
            }
        } else if (n <= 256) {
            copy_four(dst, src, n);
        } else {
            copy_long(dst, src, n);
        }
    }
    // 129 to 256 bytes (a row of 64 pixels at 32 bpp): four whole moves,
    // the last two ending at n, every load before any store. Through
    // copy_long's loop, 64-pixel blocks drew 1.2x slower.
    [[gnu::always_inline]] static void copy_four(std::uint8_t* d, const std::uint8_t* s,
                                                 std::size_t n) {
        const __m512i head0 = _mm512_loadu_si512(s);
        const __m512i head1 = _mm512_loadu_si512(s + 64);
        const __m512i tail0 = _mm512_loadu_si512(s + n - 128);
        const __m512i tail1 = _mm512_loadu_si512(s + n - 64);
        _mm512_storeu_si512(d, head0);
        _mm512_storeu_si512(d + 64, head1);
        _mm512_storeu_si512(d + n - 128, tail0);
        _mm512_storeu_si512(d + n - 64, tail1);
    }
    // n zero bytes: one masked store up to 64, else 64-byte stores.
    [[gnu::always_inline]] static void zero_bytes(void* d, std::size_t n) {
        if (__builtin_expect(n <= 64, 1)) {
            masked_store(d, first_bytes(static_cast<std::uint32_t>(n)), _mm512_setzero_si512());
        } else {
            zero_overlapping<64>(static_cast<std::uint8_t*>(d), n);
        }
    }
    // Runs past 256 bytes: 32-byte moves, the last one ending at n.
    // Measured faster than 64-byte moves with a masked tail, on the joined
    // copy runs of long lines (line_walker.h) too, and as fast as eight
    // whole 64-byte moves on runs of up to 512 bytes.
    [[gnu::noinline]] static void copy_long(std::uint8_t* dst, const std::uint8_t* src, std::size_t n) {
        copy_overlapping<32>(dst, src, n);
    }
};

}  // namespace
}  // namespace sprdll::simd
