// The run kernels of the SSE2 set: the vector kernels over
// its primitives. Included by that set's part units alone, which are
// compiled for it.
#pragma once

#include <emmintrin.h>

#include "core/isa.h"
#include "draw/simd/kernels.h"
#include "draw/simd/sse2_isa.h"

namespace sprdll::draw {
namespace {
constexpr core::Isa kSet = core::Isa::kSse2;
using SetRuns = simd::VectorRuns<simd::Sse2Isa>;
}  // namespace
}  // namespace sprdll::draw
