// 16-bit pixel values (5:6:5 and 5:5:5): packing from 8-bit channels, and
// the weighting that 16-bit banks need for their blend colours.
//
// The 16-bit drawing routines add a blend pixel's stored colour to the
// faded target without weighting it, so a bank for the 16-bit modes stores
// each blend colour already weighted by its level: every channel scaled by
// level / 31, rounded down (rounding up could carry a full channel into the
// next one). The 32-bit routines weight colours themselves.
#pragma once

#include <array>
#include <cstdint>

namespace sprdll::encoder {

enum class Format16 : std::uint8_t {
    k565,  // red 11-15, green 5-10, blue 0-4
    k555,  // red 10-14, green 5-9, blue 0-4; bit 15 unused
};

struct Channel16 {
    unsigned shift;
    unsigned bits;
    constexpr unsigned max() const { return (1u << bits) - 1u; }
    constexpr unsigned of(std::uint16_t colour) const { return (colour >> shift) & max(); }
};

// Red, green, blue.
constexpr std::array<Channel16, 3> channels16(Format16 format) {
    return format == Format16::k565 ? std::array<Channel16, 3>{{{11, 5}, {5, 6}, {0, 5}}}
                                    : std::array<Channel16, 3>{{{10, 5}, {5, 5}, {0, 5}}};
}

// An 8-bit channel to `bits` bits and back, each rounded to nearest, so that
// narrowing a widened value gives it back.
constexpr unsigned narrow_channel(unsigned value8, unsigned bits) {
    const unsigned max = (1u << bits) - 1u;
    return (value8 * max + 127u) / 255u;
}
constexpr unsigned widen_channel(unsigned value, unsigned bits) {
    const unsigned max = (1u << bits) - 1u;
    return (value * 255u + max / 2u) / max;
}

constexpr std::uint16_t pack16(std::uint8_t r, std::uint8_t g, std::uint8_t b, Format16 format) {
    const auto c = channels16(format);
    return static_cast<std::uint16_t>((narrow_channel(r, c[0].bits) << c[0].shift) |
                                      (narrow_channel(g, c[1].bits) << c[1].shift) |
                                      (narrow_channel(b, c[2].bits) << c[2].shift));
}

// Red, green, blue in 8 bits each.
constexpr std::array<std::uint8_t, 3> unpack16(std::uint16_t colour, Format16 format) {
    const auto c = channels16(format);
    std::array<std::uint8_t, 3> rgb{};
    for (std::size_t i = 0; i < 3; ++i) {
        rgb[i] = static_cast<std::uint8_t>(widen_channel(c[i].of(colour), c[i].bits));
    }
    return rgb;
}

// The stored form of a blend colour of `level` (0 to 31).
constexpr std::uint16_t weight16(std::uint16_t colour, std::uint8_t level, Format16 format) {
    unsigned out = 0;
    for (const Channel16& c : channels16(format)) {
        out |= (c.of(colour) * level / 31u) << c.shift;
    }
    return static_cast<std::uint16_t>(out);
}

// The smallest straight colour whose weighted form is `stored`: weighting
// it again gives `stored` back. Level 0 keeps no colour and gives 0.
constexpr std::uint16_t unweight16(std::uint16_t stored, std::uint8_t level, Format16 format) {
    if (level == 0) return 0;
    unsigned out = 0;
    for (const Channel16& c : channels16(format)) {
        unsigned v = (c.of(stored) * 31u + level - 1u) / level;
        if (v > c.max()) v = c.max();
        out |= v << c.shift;
    }
    return static_cast<std::uint16_t>(out);
}

static_assert(weight16(0xF800, 31, Format16::k565) == 0xF800);
static_assert(weight16(0xF800, 16, Format16::k565) == 0x8000);  // red 31 -> 16
static_assert(weight16(0xFFFF, 16, Format16::k555) == 0x4210);  // bit 15 dropped
static_assert(weight16(unweight16(0x1082, 5, Format16::k565), 5, Format16::k565) == 0x1082);
static_assert(pack16(255, 255, 255, Format16::k565) == 0xFFFF);
static_assert(unpack16(pack16(200, 100, 50, Format16::k555), Format16::k555)[1] ==
              widen_channel(narrow_channel(100, 5), 5));

}  // namespace sprdll::encoder
