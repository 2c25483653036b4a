// The AVX2 primitives the vector kernels are written on. Included by
// draw/isa/avx2_set.cpp alone: everything here is private to it.
#pragma once

#include <cstdint>

#include "draw/simd/lanes.h"

namespace sprdll::simd {
namespace {

struct Avx2Isa {
    static constexpr int kBytes = 32;
    using L = Lanes<kBytes>;
};

}  // namespace
}  // namespace sprdll::simd
