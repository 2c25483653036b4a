// A sprite described pixel by pixel, the encoder's input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace sprdll::encoder {

enum class PixelKind : std::uint8_t { kTransparent, kOpaque, kEdge, kShade, kHalfShade };

// colour is a palette index in paletted banks and the colour itself in
// direct-colour banks (a 16-bit pixel value or a 32-bit 0x00RRGGBB). An edge
// pixel's colour is straight, not weighted by its level, unless the bank
// layout says its blend colours are given as stored (BlendColours). level
// is the coverage of an edge pixel (31 covers the most) or the darkening of
// a shade pixel, 0 to 31; other kinds keep both fields 0.
struct Pixel {
    PixelKind kind = PixelKind::kTransparent;
    std::uint8_t level = 0;
    std::uint32_t colour = 0;

    static constexpr Pixel transparent() { return {}; }
    static constexpr Pixel opaque(std::uint32_t colour) { return {PixelKind::kOpaque, 0, colour}; }
    static constexpr Pixel edge(std::uint8_t level, std::uint32_t colour) {
        return {PixelKind::kEdge, level, colour};
    }
    static constexpr Pixel shade(std::uint8_t level) { return {PixelKind::kShade, level, 0}; }
    static constexpr Pixel half_shade() { return {PixelKind::kHalfShade, 0, 0}; }

    friend constexpr bool operator==(const Pixel& a, const Pixel& b) {
        return a.kind == b.kind && a.level == b.level && a.colour == b.colour;
    }
    friend constexpr bool operator!=(const Pixel& a, const Pixel& b) { return !(a == b); }
};

const char* kind_name(PixelKind kind);

struct Sprite {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::int16_t hot_x = 0;
    std::int16_t hot_y = 0;
    std::uint16_t default_x = 0;  // stored only in banks with default positions
    std::uint16_t default_y = 0;
    std::vector<Pixel> pixels;  // row-major, width x height

    // A width x height sprite of transparent pixels.
    static Sprite blank(std::uint16_t width, std::uint16_t height);
    // One pixel per character, `legend` telling what each character is;
    // every row must be as long as the first.
    static Sprite from_rows(const std::vector<const char*>& rows,
                            const std::function<Pixel(char)>& legend);

    // The pixel at (x, y); throws std::out_of_range outside the sprite or
    // when `pixels` does not hold width x height pixels.
    Pixel& at(std::size_t x, std::size_t y) { return pixels.at(checked_index(x, y)); }
    const Pixel& at(std::size_t x, std::size_t y) const { return pixels.at(checked_index(x, y)); }
    // Row y, unchecked: for code that has checked the size (check_sprite).
    const Pixel* row(std::size_t y) const { return pixels.data() + y * width; }

private:
    std::size_t checked_index(std::size_t x, std::size_t y) const;
};

}  // namespace sprdll::encoder
