// The AVX2 primitives the vector kernels are written on: 32-byte vectors,
// no masked moves. Included by draw/isa/avx2_set.h alone: everything
// here is private to it.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "draw/simd/partial_moves.h"

namespace sprdll::simd {
namespace {

struct Avx2Isa : UnmaskedIsa<32> {
    // The set of 16-bit runs shorter than a vector (plain16_kernels.h).
    using Narrow = UnmaskedIsa<16>;
    // The set of 32 bpp transparency runs shorter than a vector
    // (blend32_kernels.h).
    using Narrow32 = UnmaskedIsa<16>;
    // Where a fetch puts 32-bit colours together in registers
    // (colour_fetch.h), whole vectors of them too: in the 32-bit builds
    // only, where 32 bpp 50 % drew 1.0-1.31x so (stripes 1.12-1.31x) and
    // transparency 0.98-1.03x; in the 64-bit build 50 % drew 0.82-0.88x.
    static constexpr bool kWideDwordLanes = sizeof(void*) == 4;

    // The 32-bit builds copy runs of more than 64 bytes in 32-byte moves,
    // out of line: GCC merges the unmasked copy's 16-byte moves into those
    // in the 64-bit build (where the call drew 256-pixel discs at 0.85x),
    // not in the 32-bit ones. Inlined, the longer loop drew the 9-pixel
    // stripes at 0.78x; out of line, 16 bpp discs and blocks of 256 pixels
    // 1.10-1.26x.
    [[gnu::noinline]] static void copy_long(std::uint8_t* d, const std::uint8_t* s, std::size_t n) {
        copy_overlapping<32, 2>(d, s, n);
    }
    [[gnu::always_inline]] static void copy_bytes(void* d, const void* s, std::size_t n) {
        auto* to = static_cast<std::uint8_t*>(d);
        const auto* from = static_cast<const std::uint8_t*>(s);
        if (sizeof(void*) == 4 && n > 64) {
            copy_long(to, from, n);
        } else {
            UnmaskedIsa::copy_bytes(to, from, n);
        }
    }
};

}  // namespace
}  // namespace sprdll::simd
