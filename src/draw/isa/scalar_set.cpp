// The scalar routine set: every family over the scalar run kernels, built
// for the library's baseline processor.
#include "draw/routine_set_builder.h"
#include "draw/scalar_runs.h"

namespace sprdll::draw {

namespace {
struct ScalarSet;
using Runs = ScalarRuns<ScalarSet>;
}  // namespace

extern const RoutineSet kScalarRoutines = make_routine_set<Runs>(core::Isa::kScalar);
static_assert(complete_routine_set<Runs>(make_routine_set<Runs>(core::Isa::kScalar)));

}  // namespace sprdll::draw
