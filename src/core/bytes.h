// Little-endian loads and stores on unaligned bank bytes.
#pragma once

#include <cstdint>
#include <cstring>

namespace sprdll {

inline std::uint16_t load_u16(const std::uint8_t* p) {
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline std::uint32_t load_u32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline std::int16_t load_i16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(load_u16(p));
}

inline void store_u16(std::uint8_t* p, std::uint16_t v) { std::memcpy(p, &v, sizeof v); }
inline void store_u32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, sizeof v); }

// Shift counts that the x86 shift instructions take modulo 32.
constexpr std::uint32_t shl32(std::uint32_t v, std::uint32_t count) { return v << (count & 31u); }
constexpr std::uint32_t shr32(std::uint32_t v, std::uint32_t count) { return v >> (count & 31u); }

}  // namespace sprdll
