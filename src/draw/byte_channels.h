// Arithmetic on the four independent byte channels of a 32-bit pixel (the
// top byte included), two channels per 32-bit lane pair so that no channel
// carries into its neighbour.
#pragma once

#include <cstdint>

namespace sprdll::draw {

inline constexpr std::uint32_t kEvenBytes = 0x00FF00FF;

// Every byte channel c becomes (c * m) >> 5, for m in 0..32.
constexpr std::uint32_t scale_channels(std::uint32_t p, std::uint32_t m) {
    const std::uint32_t even = (((p & kEvenBytes) * m) >> 5) & kEvenBytes;
    const std::uint32_t odd = ((((p >> 8) & kEvenBytes) * m) >> 5) & kEvenBytes;
    return even | (odd << 8);
}

// Every byte channel becomes (p * (32 - w) + q * w) >> 5, for w in 0..32.
constexpr std::uint32_t mix_channels(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    const std::uint32_t keep = 32u - w;
    const std::uint32_t even = (((p & kEvenBytes) * keep + (q & kEvenBytes) * w) >> 5) & kEvenBytes;
    const std::uint32_t odd =
        ((((p >> 8) & kEvenBytes) * keep + ((q >> 8) & kEvenBytes) * w) >> 5) & kEvenBytes;
    return even | (odd << 8);
}

// Bit 8 of each 16-bit lane: the carry (or no-borrow) of a byte channel.
inline constexpr std::uint32_t kLaneCarry = 0x01000100;

// Every byte channel becomes min(255, p + s).
constexpr std::uint32_t add_saturate_channels(std::uint32_t p, std::uint32_t s) {
    auto lanes = [](std::uint32_t a, std::uint32_t b) {
        const std::uint32_t sum = (a & kEvenBytes) + (b & kEvenBytes);
        return (sum | (((sum & kLaneCarry) >> 8) * 0xFFu)) & kEvenBytes;
    };
    return lanes(p, s) | (lanes(p >> 8, s >> 8) << 8);
}

// Every byte channel becomes max(0, p - s).
constexpr std::uint32_t sub_saturate_channels(std::uint32_t p, std::uint32_t s) {
    auto lanes = [](std::uint32_t a, std::uint32_t b) {
        const std::uint32_t diff = ((a & kEvenBytes) | kLaneCarry) - (b & kEvenBytes);
        return diff & (((diff & kLaneCarry) >> 8) * 0xFFu) & kEvenBytes;
    };
    return lanes(p, s) | (lanes(p >> 8, s >> 8) << 8);
}

static_assert(mix_channels(0x00000000, 0x00FF00FF, 16) == 0x007F007F);
static_assert(scale_channels(0xFFFFFFFF, 31) == 0xF7F7F7F7);
static_assert(add_saturate_channels(0x40404040, 0x00F8A050) == 0x40FFE090);
static_assert(sub_saturate_channels(0x40404040, 0x00F8A050) == 0x40000000);

}  // namespace sprdll::draw
