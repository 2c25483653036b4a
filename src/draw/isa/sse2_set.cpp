// The SSE2 routine set: every family over the vector run kernels, this
// file compiled for SSE2 alone.
#include <emmintrin.h>

#include "draw/routine_set_builder.h"
#include "draw/simd/kernels.h"
#include "draw/simd/sse2_isa.h"

namespace sprdll::draw {

using Runs = simd::VectorRuns<simd::Sse2Isa>;

extern const RoutineSet kSse2Routines = make_routine_set<Runs>(core::Isa::kSse2);
static_assert(complete_routine_set<Runs>(make_routine_set<Runs>(core::Isa::kSse2)));

}  // namespace sprdll::draw
