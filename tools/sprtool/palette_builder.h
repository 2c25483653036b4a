// The palette of a paletted bank, from the colours of its sprites: every
// distinct colour in first-seen order, or, when quantising, at most a given
// number chosen by median cut, each sprite colour then taking its nearest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "sprdll/encoder/sprite.h"

namespace sprtool {

// Colour values as the sprites hold them (16-bit or 0x00RRGGBB), with the
// conversion of each to 0x00RRGGBB and back for distances and averages.
struct ColourSpace {
    std::function<std::uint32_t(std::uint32_t)> to_rgb;
    std::function<std::uint32_t(std::uint32_t)> from_rgb;
};

class PaletteBuilder {
public:
    explicit PaletteBuilder(ColourSpace space) : space_(std::move(space)) {}

    // Counts the colours of the opaque and edge pixels.
    void add(const sprdll::encoder::Sprite& sprite);
    std::size_t distinct() const { return order_.size(); }

    // At most `size` colours: all of them when they fit, else median-cut
    // averages.
    std::vector<std::uint32_t> palette(std::size_t size) const;

    // Replaces each opaque and edge colour by the index of the nearest entry.
    void map_to(sprdll::encoder::Sprite& sprite, const std::vector<std::uint32_t>& palette) const;

private:
    ColourSpace space_;
    std::map<std::uint32_t, std::size_t> counts_;
    std::vector<std::uint32_t> order_;
};

// Median cut of weighted 0x00RRGGBB colours into at most `size` averages.
std::vector<std::uint32_t> median_cut(const std::map<std::uint32_t, std::size_t>& counts,
                                      std::size_t size);

}  // namespace sprtool
