// The AVX2 routine set: every family over the vector run kernels, this
// file compiled for AVX2 alone.
#include <immintrin.h>

#include "draw/routine_set_builder.h"
#include "draw/simd/kernels.h"
#include "draw/simd/avx2_isa.h"

namespace sprdll::draw {

using Runs = simd::VectorRuns<simd::Avx2Isa>;

extern const RoutineSet kAvx2Routines = make_routine_set<Runs>(core::Isa::kAvx2);
static_assert(complete_routine_set<Runs>(make_routine_set<Runs>(core::Isa::kAvx2)));

}  // namespace sprdll::draw
