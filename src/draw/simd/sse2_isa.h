// The SSE2 primitives the vector kernels are written on: 16-byte vectors,
// no masked moves. Included by draw/isa/sse2_set.h alone: everything
// here is private to it.
#pragma once

#include <emmintrin.h>

#include "draw/simd/partial_moves.h"

namespace sprdll::simd {
namespace {

struct Sse2Isa : UnmaskedIsa<16> {};

}  // namespace
}  // namespace sprdll::simd
