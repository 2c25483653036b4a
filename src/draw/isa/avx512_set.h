// The run kernels of the AVX-512 (F, BW, VL, VBMI, with BMI2) set: the
// vector kernels over its primitives. Included by that set's part units
// alone, which are compiled for it.
#pragma once

#include <immintrin.h>

#include "core/isa.h"
#include "draw/simd/kernels.h"
#include "draw/simd/avx512_isa.h"

namespace sprdll::draw {
namespace {
constexpr core::Isa kSet = core::Isa::kAvx512;
using SetRuns = simd::VectorRuns<simd::Avx512Isa>;
}  // namespace
}  // namespace sprdll::draw
