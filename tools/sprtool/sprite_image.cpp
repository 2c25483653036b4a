/*
 * Translates between RGBA images and encoder sprites, in both directions. Going in, a pixel's
 * alpha decides its kind, and an optional mask image supplies the shade pixels where the image
 * itself is fully transparent. Going out, opaque and edge pixels return to the image and shade
 * pixels to a separate mask, so the pair can be read in again. source_colour and rgb_of_source
 * convert single colours between RGB and the form a bank stores.
 */
#include "sprite_image.h"

#include <limits>

#include "sprdll/encoder/colour16.h"
#include "tool_error.h"

namespace sprtool {
namespace {

constexpr std::uint32_t kMaxSide = std::numeric_limits<std::uint16_t>::max();
// A half-shade pixel carries no level, so this fixed alpha stands for it in an extracted mask.
// Reading it back under kFourKindHalf gives half shade again, since any nonzero mask alpha does.
constexpr std::uint8_t kHalfShadeAlpha = 128;

std::string size_of(const Image& image) {
    return std::to_string(image.width) + " x " + std::to_string(image.height);
}

std::string at(std::uint32_t x, std::uint32_t y) {
    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

Pixel shade_pixel(std::uint8_t alpha, LineCoding coding) {
    // Under kFourKindHalf the strength of the mask is ignored; under other codings its alpha is
    // turned into a level.
    return coding == LineCoding::kFourKindHalf ? Pixel::half_shade()
                                               : Pixel::shade(level_of_alpha(alpha));
}

}  // namespace

std::uint32_t source_colour(std::uint32_t rgb, ColourSource source, Format16 format) {
    // Only the two 16-bit sources are packed. All others keep the 24-bit value.
    if (source != ColourSource::kPal16 && source != ColourSource::kDirect16) return rgb;
    return sprdll::encoder::pack16(static_cast<std::uint8_t>(rgb >> 16),
                                   static_cast<std::uint8_t>(rgb >> 8),
                                   static_cast<std::uint8_t>(rgb), format);
}

std::uint32_t rgb_of_source(std::uint32_t colour, ColourSource source, Format16 format) {
    if (source != ColourSource::kPal16 && source != ColourSource::kDirect16) {
        // Clears the top byte so that the result is plain 0x00RRGGBB.
        return colour & 0xFFFFFFu;
    }
    const auto c = sprdll::encoder::unpack16(static_cast<std::uint16_t>(colour), format);
    return rgb_of(c.data());
}

bool has_partial_alpha(const Image& image) {
    // Starts at 3 and steps by 4 to visit only the alpha bytes.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 0 && image.rgba[i] != 255) return true;
    }
    return false;
}

Sprite sprite_from_image(const Image& image, const std::string& name, const Image* mask,
                         const std::string& mask_name, LineCoding coding, ColourSource source,
                         Format16 format) {
    // Has to come before the casts to 16 bits below, which would turn a width of 65536 into 0.
    if (image.width > kMaxSide || image.height > kMaxSide) {
        throw input_error(name, size_of(image) + " pixels: sprites are at most 65535 x 65535");
    }
    if (image.width == 0 || image.height == 0) throw input_error(name, "empty image");
    // The mask is read at the image's coordinates, so a different size would pair the wrong pixels
    // or read outside it.
    if (mask && (mask->width != image.width || mask->height != image.height)) {
        throw input_error(mask_name, "shade mask is " + size_of(*mask) + ", its image " + name +
                                         " is " + size_of(image));
    }
    // Pixels with alpha 0 and no mask are never assigned in the loop and keep what blank gave
    // them.
    Sprite sprite = Sprite::blank(static_cast<std::uint16_t>(image.width),
                                  static_cast<std::uint16_t>(image.height));
    for (std::uint32_t y = 0; y < image.height; ++y) {
        for (std::uint32_t x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            const std::uint32_t colour = source_colour(rgb_of(p), source, format);
            Pixel& out = sprite.at(x, y);
            // The image takes precedence: 255 is opaque, 1 to 254 is an edge, and only at 0 is the
            // mask consulted. A mask pixel under a visible image pixel therefore has no effect.
            if (p[3] == 255) {
                out = Pixel::opaque(colour);
            } else if (p[3] != 0) {
                // Two-kind lines cannot hold a blended pixel, so the first one stops the
                // conversion and its position is reported instead of being rounded to 0 or 255.
                if (coding == LineCoding::kTwoKind) {
                    throw input_error(name, at(x, y) + " is partly transparent (alpha " +
                                                std::to_string(p[3]) +
                                                "); two-kind lines hold only alpha 0 and 255");
                }
                out = Pixel::edge(level_of_alpha(p[3]), colour);
            } else if (mask && mask->pixel(x, y)[3] != 0) {
                if (coding == LineCoding::kTwoKind) {
                    throw input_error(mask_name, "two-kind lines have no shade runs");
                }
                // Only the mask's alpha counts; its colours are not read.
                out = shade_pixel(mask->pixel(x, y)[3], coding);
            }
        }
    }
    return sprite;
}

// Colours are read as 0x00RRGGBB, so 16-bit values or palette indexes must be converted by the
// caller beforehand. Pixels that are neither opaque nor edge stay all zero in the image, hence
// transparent.
SpriteImages images_of_sprite(const Sprite& sprite) {
    SpriteImages out{Image(sprite.width, sprite.height), std::nullopt};
    for (std::uint32_t y = 0; y < sprite.height; ++y) {
        for (std::uint32_t x = 0; x < sprite.width; ++x) {
            const Pixel& pixel = sprite.at(x, y);
            std::uint8_t* p = out.image.pixel(x, y);
            const bool coloured = pixel.kind == PixelKind::kOpaque || pixel.kind == PixelKind::kEdge;
            if (coloured) {
                p[0] = static_cast<std::uint8_t>(pixel.colour >> 16);
                p[1] = static_cast<std::uint8_t>(pixel.colour >> 8);
                p[2] = static_cast<std::uint8_t>(pixel.colour);
                p[3] = pixel.kind == PixelKind::kOpaque ? 255 : alpha_of_level(pixel.level);
            }
            if (pixel.kind != PixelKind::kShade && pixel.kind != PixelKind::kHalfShade) continue;
            // Created at the first shade pixel, so a sprite without shade returns no mask. A new
            // Image is all zero, which leaves every other mask pixel transparent.
            if (!out.mask) out.mask = Image(sprite.width, sprite.height);
            // Sets alpha alone, so shade appears as black of varying strength in the mask.
            out.mask->pixel(x, y)[3] =
                pixel.kind == PixelKind::kShade ? alpha_of_level(pixel.level) : kHalfShadeAlpha;
        }
    }
    return out;
}

}  // namespace sprtool
