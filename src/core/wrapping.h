// Two's-complement arithmetic of the 32-bit processor, written without
// signed overflow: sums and differences wrap at 32 bits, and a 16-bit
// coordinate is read back as a signed value.
#pragma once

#include <cstdint>

namespace sprdll {

constexpr std::int32_t wrapping_add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrapping_sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// The low 16 bits of v as a signed number.
constexpr std::int32_t signed16(std::uint32_t v) {
    return static_cast<std::int32_t>((v & 0xFFFFu) ^ 0x8000u) - 0x8000;
}

// Where a sprite starts on one axis: position minus hot coordinate, counted
// modulo 65536 and read as signed 16 bits.
constexpr std::int32_t placed_start16(std::int32_t position, std::int32_t hot) {
    return signed16(static_cast<std::uint32_t>(position) - static_cast<std::uint32_t>(hot));
}

static_assert(signed16(0xFFFB) == -5);
static_assert(placed_start16(0x10014, 0) == 20);
static_assert(placed_start16(32767, -1) == -32768);

}  // namespace sprdll
