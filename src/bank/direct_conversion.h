// 5:5:5 to 5:6:5 conversion of one direct 16-bit colour.
#pragma once

#include <cstdint>

namespace sprdll::bank {

inline constexpr std::uint16_t kBlueField555 = 0x001F;
inline constexpr std::uint16_t kGreenRedFields555 = 0xFFE0;

// Blue stays; green and red move up one bit, green gaining a 0 as its new
// low bit; bit 15 falls out.
constexpr std::uint16_t rgb555_to_565(std::uint16_t p) {
    return static_cast<std::uint16_t>((p & kBlueField555) | ((p & kGreenRedFields555) << 1));
}

static_assert(rgb555_to_565(0x7FFF) == 0xFFDF);
static_assert(rgb555_to_565(0x8000) == 0x0000);

}  // namespace sprdll::bank
