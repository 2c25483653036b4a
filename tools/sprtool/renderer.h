// Frames in the library's pixel formats and the drawing calls, for the
// render command, the gallery and the tests: every sprite reaches the frame
// through the library's exported functions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "png_io.h"
#include "sprdll.h"

namespace sprtool {

enum class Op { kPlain, kZoom, kTrs, kTrs50, kAlpha, kLighten, kShadow };

// "plain", "zoom", ...; and back (throws a usage error for other names).
const char* op_name(Op op);
Op op_of(const std::string& name);

// Starts the library for `mode` (0 = 5:6:5, 1 = 5:5:5, 2 and 3 = 32-bit
// 0x00RRGGBB), with the option bytes a program passes for it.
void start_library(int mode);
void stop_library();

// A frame of width x height pixels of one mode.
class Frame {
public:
    Frame(int mode, std::uint32_t width, std::uint32_t height);

    int mode() const { return mode_; }
    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    bool sixteen_bit() const { return mode_ < 2; }

    void fill(std::uint32_t rgb);
    // The image's colours, composited over black where it is not opaque;
    // `image` must have the frame's size.
    void fill(const Image& image);
    // The pixel value of a colour in this mode, and back.
    std::uint32_t pixel_of(std::uint32_t rgb) const;
    std::uint32_t rgb_at(std::uint32_t x, std::uint32_t y) const;

    // The whole frame, clipped to [left, right) x [top, bottom).
    TargetSurface surface(std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom);
    TargetSurface surface() { return surface(0, 0, std::int32_t(width_), std::int32_t(height_)); }

    Image to_image() const;

private:
    int mode_;
    std::uint32_t width_, height_;
    std::vector<std::uint16_t> pixels16_;
    std::vector<std::uint32_t> pixels32_;
};

struct DrawCall {
    Op op = Op::kPlain;
    std::uint32_t index = 0;  // slot; or group for a two-level bank
    std::uint32_t element = 0;
    bool two_level = false;  // AFF_SPW: drawn at (0, 0), plain only
    std::int32_t x = 0, y = 0;
    std::uint32_t zoom_width = 0, zoom_height = 0;
    std::uint32_t opacity = 16;            // trs: 0 to 31
    std::uint32_t strength[3] = {16, 16, 16};  // lighten, shadow: red, green, blue, 0 to 31
};

// The library's return value.
std::int32_t draw(const void* bank, const TargetSurface& target, const DrawCall& call);

}  // namespace sprtool
