// Bank flag bits and what follows from them: palette area size, line coding,
// and the format index that the plain and scaled dispatch tables use.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sprdll.h"

namespace sprdll::bank {

inline constexpr std::uint32_t kSpw = SPRF_SPW;
inline constexpr std::uint32_t kForm1 = SPRF_FORM1;
inline constexpr std::uint32_t kPal16 = SPRF_PAL16;
inline constexpr std::uint32_t kPal32 = SPRF_PAL32;
inline constexpr std::uint32_t kBlend = SPRF_BLEND;
inline constexpr std::uint32_t kRuns = SPRF_RUNS;
inline constexpr std::uint32_t kIndexed = SPRF_INDEXED;
inline constexpr std::uint32_t kDirect16 = SPRF_DIRECT16;
inline constexpr std::uint32_t kDirect32 = SPRF_DIRECT32;
inline constexpr std::uint32_t kHalfShade = SPRF_HALFSHADE;
inline constexpr std::uint32_t kPalConv = SPRF_PALCONV;
inline constexpr std::uint32_t kDefPos = SPRF_DEFPOS;

inline constexpr std::size_t kPalette16Bytes = 512;
inline constexpr std::size_t kPalette32Bytes = 1024;
inline constexpr std::size_t kPaletteOffset = 4;

// Bytes between the flags word and the count: 512 for either palette bit,
// 512 more for a 32-bit palette.
constexpr std::size_t palette_area_bytes(std::uint32_t flags) {
    return ((flags & (kPal16 | kPal32)) != 0 ? 512u : 0u) + ((flags & kPal32) != 0 ? 512u : 0u);
}

// Offset of the entry count.
constexpr std::size_t count_offset(std::uint32_t flags) {
    return kPaletteOffset + palette_area_bytes(flags);
}

// Format index p + 4k + g of the plain and scaled dispatch tables.
inline constexpr std::size_t kFormatCount = 60;

constexpr std::uint32_t format_index(std::uint32_t flags) {
    const std::uint32_t p = (flags & kPal32)   ? 3u
                            : (flags & kPal16) ? 2u
                            : (flags & kForm1) ? 1u
                                               : 0u;
    const std::uint32_t k = (flags & kDirect32) ? 2u : (flags & kDirect16) ? 1u : 0u;
    const std::uint32_t g = (flags & kHalfShade) ? 48u : 12u * ((flags >> 4) & 3u);
    return p + 4u * k + g;
}

}  // namespace sprdll::bank
