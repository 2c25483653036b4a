// Images to sprites and back. Alpha 255 is opaque, 0 transparent, anything
// between an edge pixel whose level is the coverage; a shade mask marks,
// where the image is transparent, shade pixels whose level is the mask's
// alpha (any alpha for half shades).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "png_io.h"
#include "sprdll/encoder/sprite.h"
#include "sprdll/encoder/bank_layout.h"

namespace sprtool {

using sprdll::encoder::ColourSource;
using sprdll::encoder::Format16;
using sprdll::encoder::LineCoding;
using sprdll::encoder::Pixel;
using sprdll::encoder::PixelKind;
using sprdll::encoder::Sprite;

// Coverage levels 0 to 31 against alpha: level L covers about L / 32, and
// every level has one alpha that gives it back (level 0 is alpha 1).
constexpr std::uint8_t level_of_alpha(std::uint8_t alpha) {
    const unsigned level = (alpha * 32u + 127u) / 255u;
    return static_cast<std::uint8_t>(level > 31 ? 31 : level);
}
constexpr std::uint8_t alpha_of_level(std::uint8_t level) {
    return level == 0 ? 1 : static_cast<std::uint8_t>((level * 255u + 16u) / 32u);
}
static_assert(level_of_alpha(alpha_of_level(0)) == 0 && level_of_alpha(alpha_of_level(31)) == 31);
static_assert(level_of_alpha(254) == 31 && level_of_alpha(1) == 0);

// 0x00RRGGBB.
constexpr std::uint32_t rgb_of(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

// The colour a pixel gets in a bank of `source` before any palette: a
// 16-bit value for the 16-bit sources, else 0x00RRGGBB.
std::uint32_t source_colour(std::uint32_t rgb, ColourSource source, Format16 format);
// And back to 0x00RRGGBB.
std::uint32_t rgb_of_source(std::uint32_t colour, ColourSource source, Format16 format);

// Whether any pixel has an alpha strictly between 0 and 255.
bool has_partial_alpha(const Image& image);

// The sprite of `image` (colours as source_colour gives them). Throws an
// input error naming `name` or `mask_name` for a size above 65535, a mask
// of another size, or pixels the coding cannot hold.
Sprite sprite_from_image(const Image& image, const std::string& name, const Image* mask,
                         const std::string& mask_name, LineCoding coding, ColourSource source,
                         Format16 format);

// A sprite read back, with colours as 0x00RRGGBB: the image, and the shade
// mask when the sprite has shade pixels (black, alpha from the level; half
// shades alpha 128).
struct SpriteImages {
    Image image;
    std::optional<Image> mask;
};
SpriteImages images_of_sprite(const Sprite& rgb_sprite);

}  // namespace sprtool
