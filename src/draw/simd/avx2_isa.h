// The AVX2 primitives the vector kernels are written on: 32-byte vectors,
// no masked moves. Included by draw/isa/avx2_set.h alone: everything
// here is private to it.
#pragma once

#include <immintrin.h>

#include "draw/simd/partial_moves.h"

namespace sprdll::simd {
namespace {

struct Avx2Isa : UnmaskedIsa<32> {
    // The set of 16-bit runs shorter than a vector (plain16_kernels.h).
    using Narrow = UnmaskedIsa<16>;
    // The set of 32 bpp transparency runs shorter than a vector
    // (blend32_kernels.h).
    using Narrow32 = UnmaskedIsa<16>;
};

}  // namespace
}  // namespace sprdll::simd
