// Clearing the upper halves of the vector registers after a routine set's
// bare-line counts, in the sets built for AVX. Their scalar fallback
// returned with those halves set (GCC, having called a function of its own
// unit that uses no vector register, took them for clean, and cleared
// nothing before the next call or return), and code built without AVX then
// paid for it: the placement of the next sprite, in the shared code, took
// 14 % of a sparse box's time instead of 1 %. In other units: nothing.
#pragma once

#if defined(__AVX__)
#include <immintrin.h>
#endif

namespace sprdll::draw {

[[gnu::always_inline]] inline void clear_upper_halves() {
#if defined(__AVX__)
    _mm256_zeroupper();
#endif
}

}  // namespace sprdll::draw
