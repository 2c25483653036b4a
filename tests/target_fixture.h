// A frame buffer with a guard margin around its clip rectangle: every pixel
// starts with a known pattern, and the margin must come out unchanged.
#pragma once

#include <cstdint>
#include <vector>

#include "sprdll.h"

namespace sprdll_test {

template <class Pixel>
class TargetFixture {
public:
    // width x height pixels; clip rectangle [left, right) x [top, bottom).
    TargetFixture(std::int32_t width, std::int32_t height, std::int32_t left, std::int32_t top,
                  std::int32_t right, std::int32_t bottom, Pixel fill)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {
        surface_ = {pixels_.data(), width, top, bottom, left, right};
    }

    const TargetSurface* surface() const { return &surface_; }
    TargetSurface& surface_mutable() { return surface_; }
    Pixel& at(std::int32_t x, std::int32_t y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    Pixel at(std::int32_t x, std::int32_t y) const {
        return pixels_[static_cast<std::size_t>(y * width_ + x)];
    }
    std::vector<Pixel>& pixels() { return pixels_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }

    bool inside_clip(std::int32_t x, std::int32_t y) const {
        return x >= surface_.clip_left && x < surface_.clip_right && y >= surface_.clip_top &&
               y < surface_.clip_bottom;
    }

private:
    std::int32_t width_;
    std::int32_t height_;
    std::vector<Pixel> pixels_;
    TargetSurface surface_{};
};

}  // namespace sprdll_test
