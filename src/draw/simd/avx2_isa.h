// The AVX2 primitives the vector kernels are written on: 32-byte vectors,
// no masked byte moves. Included by draw/isa/avx2_set.cpp alone: everything
// here is private to it.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "draw/simd/lanes.h"
#include "draw/simd/partial_moves.h"

namespace sprdll::simd {
namespace {

struct Avx2Isa {
    static constexpr int kBytes = 32;
    static constexpr bool kMaskedMoves = false;
    using L = Lanes<kBytes>;

    // Bytes [0, n) of a vector, n < kBytes; nothing beyond is touched.
    template <class V>
    static V load_n(const void* p, std::uint32_t n) { return load_partial<V>(p, n); }
    template <class V>
    static void store_n(void* p, V v, std::uint32_t n) { store_partial(p, v, n); }
    // 16-byte moves measured faster than 32-byte ones here, on short runs
    // and long ones alike.
    static void copy_bytes(void* d, const void* s, std::size_t n) {
        copy_overlapping<16>(static_cast<std::uint8_t*>(d), static_cast<const std::uint8_t*>(s), n);
    }
};

}  // namespace
}  // namespace sprdll::simd
