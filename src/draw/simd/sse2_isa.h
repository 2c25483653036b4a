// The SSE2 primitives the vector kernels are written on: 16-byte vectors,
// no masked moves. Included by draw/isa/sse2_set.h alone: everything
// here is private to it.
#pragma once

#include <emmintrin.h>

#include "draw/simd/partial_moves.h"

namespace sprdll::simd {
namespace {

struct Sse2Isa : UnmaskedIsa<16> {
    // Paletted copy runs of the operations that gain by it slide their
    // last vector of colours from the one before (plain16_kernels.h). The
    // AVX2 set's 16-byte runs do not: there its own kernels then went out
    // of line, 16-bit 50 % at 0.71-0.76x in the 32-bit builds.
    static constexpr bool kSlidesColours = true;
};

}  // namespace
}  // namespace sprdll::simd
