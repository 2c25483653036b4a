// The AVX-512 (F, BW, VL, VBMI) primitives the vector kernels are written on. Included by
// draw/isa/avx512_set.cpp alone: everything here is private to it.
#pragma once

#include <cstdint>

#include "draw/simd/lanes.h"

namespace sprdll::simd {
namespace {

struct Avx512Isa {
    static constexpr int kBytes = 64;
    using L = Lanes<kBytes>;
};

}  // namespace
}  // namespace sprdll::simd
