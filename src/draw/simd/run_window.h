// The window of one line's gathered short copy runs: the lanes its runs
// cover, and their palette indices, a byte a lane. The 16-bit blends
// gather theirs into one (line_copies.h), and so do the 32 bpp copies
// drawn from a sprite's palette planes (palette_kernels.h). Each keeps its
// window's fields itself: held in a shared object, GCC built the loops
// around them differently, and 16-bit 50 % drew at 0.66-0.75x.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

namespace sprdll::simd {

#if defined(__AVX512BW__)
namespace {

// The window's lane masks and its vector of indices, a byte per pixel: 64
// where masks of 64 bits move through general registers, else 32. Bytes
// `lanes` of the vector at p, the others kept from v, by merge_bytes: no
// byte outside the lanes is read.
#if defined(__x86_64__)
using WindowMask = std::uint64_t;
using WindowIndices = __m512i;
// Lanes 0 .. n - 1 (n < 64: no run gathered here takes a whole window).
[[gnu::always_inline]] inline WindowMask first_lanes(std::uint32_t n) {
    return (WindowMask{1} << n) - 1u;
}
[[gnu::always_inline]] inline __m512i merge_bytes(__m512i v, WindowMask lanes, const void* p) {
    return _mm512_mask_loadu_epi8(v, _cvtu64_mask64(lanes), p);
}
#else
using WindowMask = std::uint32_t;
using WindowIndices = __m256i;
// Lanes 0 .. n - 1 (n <= 32: runs of a whole window are gathered here).
[[gnu::always_inline]] inline WindowMask first_lanes(std::uint32_t n) { return _bzhi_u32(~0u, n); }
[[gnu::always_inline]] inline __m256i merge_bytes(__m256i v, WindowMask lanes, const void* p) {
    return _mm256_mask_loadu_epi8(v, _cvtu32_mask32(lanes), p);
}
#endif
constexpr std::size_t kWindowPixels = sizeof(WindowIndices);
static_assert(kWindowPixels == 8 * sizeof(WindowMask));

// Pixels first .. first + n - 1 of a line's current copy run added to a
// window at column `at` (0 < n, at + n <= kWindowPixels): their lanes set
// in cover and, where kReadsIndices (operations that read colour), their
// palette indices put in those lanes of indices.
template <bool kReadsIndices, class Line>
[[gnu::always_inline]] inline void add_to_window(WindowMask& cover, WindowIndices& indices,
                                                 std::size_t at, const Line& line,
                                                 std::uint32_t first, std::uint32_t n) {
    const WindowMask lanes = first_lanes(n) << at;
    if constexpr (kReadsIndices) {
        // Bytes below the run's first index are masked off: not read.
        const auto from = reinterpret_cast<const void*>(
            reinterpret_cast<std::uintptr_t>(line.colour_cursor() + first) - at);
        indices = merge_bytes(indices, lanes, from);
    }
    cover |= lanes;
}

}  // namespace
#endif

}  // namespace sprdll::simd
