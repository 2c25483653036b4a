// The AVX-512 (F, BW, VL, VBMI, with BMI2) routine set: every family over
// the vector run kernels, this file compiled for that set alone.
#include <immintrin.h>

#include "draw/routine_set_builder.h"
#include "draw/simd/kernels.h"
#include "draw/simd/avx512_isa.h"

namespace sprdll::draw {

using Runs = simd::VectorRuns<simd::Avx512Isa>;

extern const RoutineSet kAvx512Routines = make_routine_set<Runs>(core::Isa::kAvx512);
static_assert(complete_routine_set<Runs>(make_routine_set<Runs>(core::Isa::kAvx512)));

}  // namespace sprdll::draw
