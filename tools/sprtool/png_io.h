// RGBA images and PNG files, through libspng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "file_io.h"

namespace sprtool {

// 8-bit straight (not premultiplied) RGBA, rows top to bottom.
struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(std::uint32_t w, std::uint32_t h) : width(w), height(h), rgba(std::size_t{w} * h * 4) {}
    std::uint8_t* pixel(std::uint32_t x, std::uint32_t y) {
        return rgba.data() + (std::size_t{y} * width + x) * 4;
    }
    const std::uint8_t* pixel(std::uint32_t x, std::uint32_t y) const {
        return rgba.data() + (std::size_t{y} * width + x) * 4;
    }
};

// Any PNG, converted to RGBA. Throws an input error naming `path` for a
// missing file, a file that is not a PNG, or a damaged or truncated one.
Image read_png(const std::string& path);
Image decode_png(const Bytes& png, const std::string& name);

Bytes encode_png(const Image& image);
// Written whole or not at all.
void write_png(const std::string& path, const Image& image);

}  // namespace sprtool
