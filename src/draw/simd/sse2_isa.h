// The SSE2 primitives the vector kernels are written on. Included by
// draw/isa/sse2_set.cpp alone: everything here is private to it.
#pragma once

#include <cstdint>

#include "draw/simd/lanes.h"

namespace sprdll::simd {
namespace {

struct Sse2Isa {
    static constexpr int kBytes = 16;
    using L = Lanes<kBytes>;
};

}  // namespace
}  // namespace sprdll::simd
