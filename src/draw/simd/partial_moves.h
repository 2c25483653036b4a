// Moves of part of a vector for the sets without masked moves: the bytes
// [0, n) only, so that a run's tail never reads past its data nor writes
// past its last pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "draw/simd/lanes.h"

namespace sprdll::simd {
namespace {

template <class V>
V load_partial(const void* p, std::uint32_t n) {
    V v{};
    std::memcpy(&v, p, n);
    return v;
}

template <class V>
void store_partial(void* p, V v, std::uint32_t n) {
    std::memcpy(p, &v, n);
}

// Copies n bytes with moves of at most kWidth bytes: whole moves, the last
// one ending at n (overlapping the one before it), and below kWidth two
// overlapping moves of the largest power of two that fits. Inlined into
// the run loops: a call there costs more than the copy of a short run.
// kSteps > 1: runs longer than kSteps moves take kSteps a loop step, held
// in vector registers, the last step ending at n.
template <std::size_t kWidth, std::size_t kSteps = 1>
[[gnu::always_inline]] inline void copy_overlapping(std::uint8_t* d, const std::uint8_t* s, std::size_t n) {
    if constexpr (kSteps > 1) {
        constexpr std::size_t kStep = kSteps * kWidth;
        if (n > kStep) {
            using V = typename Lanes<kWidth>::u8;
            const auto step = [&](std::size_t at) {
                V v[kSteps];
                for (std::size_t k = 0; k < kSteps; ++k) v[k] = load<V>(s + at + k * kWidth);
                for (std::size_t k = 0; k < kSteps; ++k) store(d + at + k * kWidth, v[k]);
            };
            for (std::size_t i = 0; i + kStep < n; i += kStep) step(i);
            step(n - kStep);
            return;
        }
    }
    if constexpr (kWidth == 1) {
        if (n != 0) *d = *s;
    } else {
        if (n >= kWidth) {
            std::uint8_t block[kWidth];
            for (std::size_t i = 0; i + kWidth < n; i += kWidth) {
                std::memcpy(block, s + i, kWidth);
                std::memcpy(d + i, block, kWidth);
            }
            std::memcpy(block, s + n - kWidth, kWidth);
            std::memcpy(d + n - kWidth, block, kWidth);
        } else if (n >= kWidth / 2) {
            std::uint8_t head[kWidth / 2];
            std::uint8_t tail[kWidth / 2];
            std::memcpy(head, s, kWidth / 2);
            std::memcpy(tail, s + n - kWidth / 2, kWidth / 2);
            std::memcpy(d, head, kWidth / 2);
            std::memcpy(d + n - kWidth / 2, tail, kWidth / 2);
        } else {
            copy_overlapping<kWidth / 2>(d, s, n);
        }
    }
}

// n zero bytes at d: moves of kWidth bytes, the last one ending at n (they
// may overlap, every byte being 0); below kWidth, those of half the width.
template <std::size_t kWidth>
[[gnu::always_inline]] inline void zero_overlapping(std::uint8_t* d, std::size_t n) {
    static constexpr std::uint8_t kZeros[kWidth] = {};
    if (n >= kWidth) {
        for (std::size_t i = 0; i + kWidth < n; i += kWidth) std::memcpy(d + i, kZeros, kWidth);
        std::memcpy(d + n - kWidth, kZeros, kWidth);
    } else if constexpr (kWidth > 1) {
        zero_overlapping<kWidth / 2>(d, n);
    }
}

// The primitives of a set without masked moves, kBytes-wide vectors.
// Copies use 16-byte moves: on the machines measured they beat 32-byte
// ones on short runs and long ones alike. Runs of more than 64 bytes move
// four a loop step: moved one a step, where that loop crossed a 64-byte
// code boundary, blocks of 256 pixels drew at 0.68-0.73x of the scalar
// set's (four a step: AVX2 discs and blocks 1.2-1.85x, stripes 1.0-1.15x).
template <int kVectorBytes>
struct UnmaskedIsa {
    static constexpr int kBytes = kVectorBytes;
    static constexpr bool kMaskedMoves = false;
    using L = Lanes<kBytes>;

    // Bytes [0, n) of a vector, n < kBytes; nothing beyond is touched.
    template <class V>
    static V load_n(const void* p, std::uint32_t n) { return load_partial<V>(p, n); }
    template <class V>
    static void store_n(void* p, V v, std::uint32_t n) { store_partial(p, v, n); }
    [[gnu::always_inline]] static void copy_bytes(void* d, const void* s, std::size_t n) {
        copy_overlapping<16, 4>(static_cast<std::uint8_t*>(d), static_cast<const std::uint8_t*>(s), n);
    }
    [[gnu::always_inline]] static void zero_bytes(void* d, std::size_t n) {
        zero_overlapping<16>(static_cast<std::uint8_t*>(d), n);
    }
};

}  // namespace
}  // namespace sprdll::simd
