/*
 * Decides whether a sprite fits a bank layout and words the error when it does not. check_sprite
 * tests the size, then the pixel count, then each pixel, and stops at the first fault. pixel_ok
 * gives the verdict and pixel_fault explains it, so a new pixel rule has to go into both.
 */
#include "encoder/sprite_check.h"

#include <cstdio>

#include "sprdll/encoder/encode_error.h"

namespace sprdll::encoder {
namespace {

constexpr std::uint8_t kMaxLevel = 31;

// Half-shade pixels have no level of their own, so whatever their level field holds is ignored.
constexpr bool has_level(PixelKind kind) {
    return kind == PixelKind::kEdge || kind == PixelKind::kShade;
}

constexpr bool has_colour(PixelKind kind) {
    return kind == PixelKind::kOpaque || kind == PixelKind::kEdge;
}

// Sources other than the direct ones store a one-byte index, hence 0xFF.
constexpr std::uint32_t colour_limit(ColourSource source) {
    return source == ColourSource::kDirect32   ? 0xFFFFFFFFu
           : source == ColourSource::kDirect16 ? 0xFFFFu
                                               : 0xFFu;
}

bool pixel_ok(const Pixel& pixel, const BankLayout& layout) {
    return coding_holds(layout.coding, pixel.kind) &&
           !(has_level(pixel.kind) && pixel.level > kMaxLevel) &&
           !(has_colour(pixel.kind) && pixel.colour > colour_limit(layout.source));
}

// Call this only for a pixel that pixel_ok refused: once kind and level are ruled out, the colour
// is blamed without a test.
std::string pixel_fault(const Pixel& pixel, const BankLayout& layout) {
    if (!coding_holds(layout.coding, pixel.kind)) {
        return std::string(coding_name(layout.coding)) + " lines have no run for " +
               kind_name(pixel.kind) + " pixels";
    }
    if (has_level(pixel.kind) && pixel.level > kMaxLevel) {
        return "level " + std::to_string(pixel.level) + " above 31";
    }
    char colour[16];
    std::snprintf(colour, sizeof colour, "0x%X", static_cast<unsigned>(pixel.colour));
    // A direct source here means 16-bit, since the 32-bit limit admits every 32-bit value.
    return std::string("colour ") + colour + " wider than " +
           (is_direct(layout.source) ? "a 16-bit colour" : "a palette index");
}

}  // namespace

bool coding_holds(LineCoding coding, PixelKind kind) {
    switch (kind) {
    case PixelKind::kTransparent:
    case PixelKind::kOpaque: return true;
    case PixelKind::kEdge: return coding != LineCoding::kTwoKind;
    case PixelKind::kShade: return coding == LineCoding::kFourKind;
    case PixelKind::kHalfShade: return coding == LineCoding::kFourKindHalf;
    }
    return false;
}

void check_sprite(const Sprite& sprite, const BankLayout& layout, const std::string& name) {
    const std::string size = std::to_string(sprite.width) + " x " + std::to_string(sprite.height);
    // Zero sides are refused before the pixel loop, whose error message divides by the width.
    if (sprite.width == 0 || sprite.height == 0) {
        throw EncodeError(name + ": empty sprite (" + size + "); use an empty slot instead");
    }
    const std::size_t expected = std::size_t{sprite.width} * sprite.height;
    if (sprite.pixels.size() != expected) {
        throw EncodeError(name + ": " + std::to_string(sprite.pixels.size()) +
                          " pixels given for a " + size + " sprite (" + std::to_string(expected) +
                          " expected)");
    }
    for (std::size_t i = 0; i < expected; ++i) {
        if (pixel_ok(sprite.pixels[i], layout)) continue;
        // Index 6 in a sprite 4 wide is reported as pixel (2, 1).
        throw EncodeError(name + ": pixel (" + std::to_string(i % sprite.width) + ", " +
                          std::to_string(i / sprite.width) +
                          "): " + pixel_fault(sprite.pixels[i], layout));
    }
}

}  // namespace sprdll::encoder
