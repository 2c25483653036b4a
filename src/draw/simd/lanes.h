// Vector types of a given width, as the compiler's generic vector
// extensions: lane-wise +, -, *, >>, <<, &, |, comparisons. The same kernel
// source compiles to SSE2, AVX2 or AVX-512 code in the translation unit of
// each instruction set.
#pragma once

#include <cstdint>
#include <cstring>

namespace sprdll::simd {

template <int Bytes>
struct Lanes;

// The vector size must be a literal, hence one specialisation per width.
template <>
struct Lanes<16> {
    typedef std::uint8_t u8 __attribute__((vector_size(16), may_alias));
    typedef std::uint16_t u16 __attribute__((vector_size(16), may_alias));
    typedef std::int16_t i16 __attribute__((vector_size(16), may_alias));
    typedef std::uint32_t u32 __attribute__((vector_size(16), may_alias));
    typedef std::int32_t i32 __attribute__((vector_size(16), may_alias));
};

template <>
struct Lanes<32> {
    typedef std::uint8_t u8 __attribute__((vector_size(32), may_alias));
    typedef std::uint16_t u16 __attribute__((vector_size(32), may_alias));
    typedef std::int16_t i16 __attribute__((vector_size(32), may_alias));
    typedef std::uint32_t u32 __attribute__((vector_size(32), may_alias));
    typedef std::int32_t i32 __attribute__((vector_size(32), may_alias));
};

template <>
struct Lanes<64> {
    typedef std::uint8_t u8 __attribute__((vector_size(64), may_alias));
    typedef std::uint16_t u16 __attribute__((vector_size(64), may_alias));
    typedef std::int16_t i16 __attribute__((vector_size(64), may_alias));
    typedef std::uint32_t u32 __attribute__((vector_size(64), may_alias));
    typedef std::int32_t i32 __attribute__((vector_size(64), may_alias));
};

// Unaligned whole-vector load and store.
template <class V>
inline V load(const void* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class V>
inline void store(void* p, V v) {
    std::memcpy(p, &v, sizeof v);
}

}  // namespace sprdll::simd
