// The run kernels of the scalar set, built for the library's baseline
// processor. Included by the scalar set's part units alone.
#pragma once

#include "core/isa.h"
#include "draw/scalar_runs.h"

namespace sprdll::draw {
namespace {
constexpr core::Isa kSet = core::Isa::kScalar;
struct ScalarSet;
using SetRuns = ScalarRuns<ScalarSet>;
}  // namespace
}  // namespace sprdll::draw
