// The colours and levels of a run's pixels, gathered into vectors of the
// target's pixel lanes, for the kernels that compute with them. The generic
// forms read pixel by pixel through the colour source, exactly as the
// scalar loop does; faster forms for particular sets and sources are
// specialisations of ColourFetch.
#pragma once

#include <cstdint>

#include "draw/simd/lanes.h"

namespace sprdll::simd {

// The vector of Pixel lanes of a set: u16 lanes for the 16-bit set, u32
// lanes for the 32-bit set.
template <class Isa, class Pixel>
struct PixelLanes;
template <class Isa>
struct PixelLanes<Isa, std::uint16_t> {
    using V = typename Isa::L::u16;
    static constexpr std::uint32_t kCount = Isa::kBytes / 2;
};
template <class Isa>
struct PixelLanes<Isa, std::uint32_t> {
    using V = typename Isa::L::u32;
    static constexpr std::uint32_t kCount = Isa::kBytes / 4;
};

template <class Isa, class Source, class Pixel, class Enable = void>
struct ColourFetch {
    using V = typename PixelLanes<Isa, Pixel>::V;

    // Colours of copy pixels first .. first + n - 1 (n <= lanes; lanes
    // beyond n are 0), as the scalar loop reads them, cut to Pixel.
    template <class Line>
    static V copy_colours(const Line& line, std::uint32_t first, std::uint32_t n,
                          const std::uint8_t* palette) {
        V v{};
        for (std::uint32_t i = 0; i < n; ++i) {
            v[i] = static_cast<Pixel>(Source::copy_colour(line, first + i, palette));
        }
        return v;
    }

    // Colours and levels of blend pixels first .. first + n - 1.
    template <class Line>
    static V blend_colours(const Line& line, std::uint32_t first, std::uint32_t n,
                           const std::uint8_t* palette) {
        V v{};
        for (std::uint32_t i = 0; i < n; ++i) {
            v[i] = static_cast<Pixel>(Source::blend_colour(line, first + i, palette));
        }
        return v;
    }
    template <class Line>
    static V blend_levels(const Line& line, std::uint32_t first, std::uint32_t n) {
        V v{};
        for (std::uint32_t i = 0; i < n; ++i) v[i] = Source::blend_level(line, first + i);
        return v;
    }
};

}  // namespace sprdll::simd
