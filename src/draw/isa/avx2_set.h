// The run kernels of the AVX2 set: the vector kernels over
// its primitives. Included by that set's part units alone, which are
// compiled for it.
#pragma once

#include <immintrin.h>

#include "core/isa.h"
#include "draw/simd/kernels.h"
#include "draw/simd/avx2_isa.h"

namespace sprdll::draw {
namespace {
constexpr core::Isa kSet = core::Isa::kAvx2;
using SetRuns = simd::VectorRuns<simd::Avx2Isa>;
}  // namespace
}  // namespace sprdll::draw
