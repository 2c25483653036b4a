/*
 * Builds sprites and guards access to their pixels, which are stored row by row. blank() gives a
 * fully transparent sprite of a set size, and from_rows() fills one from text, one character a
 * pixel. Coordinates outside a sprite raise std::out_of_range, while rows that cannot form a
 * sprite raise EncodeError.
 */
#include "sprdll/encoder/sprite.h"

#include <cstring>
#include <limits>
#include <string>

#include "sprdll/encoder/encode_error.h"

namespace sprdll::encoder {

const char* kind_name(PixelKind kind) {
    switch (kind) {
    case PixelKind::kTransparent: return "transparent";
    case PixelKind::kOpaque: return "opaque";
    case PixelKind::kEdge: return "edge";
    case PixelKind::kShade: return "shade";
    case PixelKind::kHalfShade: return "half-shade";
    }
    return "unknown";
}

std::size_t Sprite::checked_index(std::size_t x, std::size_t y) const {
    // x needs its own test: on a sprite 4 wide, (5, 0) would give index 5, which is pixel (1, 1).
    if (x >= width || y >= height) {
        throw std::out_of_range("sprite pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside " + std::to_string(width) + " x " +
                                std::to_string(height));
    }
    return y * width + x;  // pixels.at checks the vector's own size
}

Sprite Sprite::blank(std::uint16_t width, std::uint16_t height) {
    Sprite sprite;
    sprite.width = width;
    sprite.height = height;
    // Widened first, as two 16-bit sides multiply as int and 65535 x 65535 does not fit a 32-bit
    // one.
    sprite.pixels.assign(std::size_t{width} * height, Pixel::transparent());
    return sprite;
}

Sprite Sprite::from_rows(const std::vector<const char*>& rows,
                         const std::function<Pixel(char)>& legend) {
    constexpr std::size_t kMaxSide = std::numeric_limits<std::uint16_t>::max();
    // The first row sets the width; an empty list gives a 0 x 0 sprite, which check_sprite
    // refuses.
    const std::size_t width = rows.empty() ? 0 : std::strlen(rows.front());
    // Must precede the casts below, which would cut 65536 down to 0.
    if (width > kMaxSide || rows.size() > kMaxSide) {
        throw EncodeError("sprite rows: " + std::to_string(width) + " x " +
                          std::to_string(rows.size()) + " is larger than 65535 x 65535");
    }
    Sprite sprite =
        blank(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        if (std::strlen(rows[y]) != width) {
            throw EncodeError("sprite rows: row " + std::to_string(y) + " is not " +
                              std::to_string(width) + " characters long");
        }
        for (std::size_t x = 0; x < width; ++x) sprite.at(x, y) = legend(rows[y][x]);
    }
    return sprite;
}

}  // namespace sprdll::encoder
