/*
 * Holds a drawing surface in the pixel format of the chosen mode and passes draw requests to the
 * library. A Frame keeps its pixels in one of two vectors, 16-bit for modes 0 and 1 and 32-bit
 * otherwise, and converts to and from 24-bit RGB at its edges. A caller starts the library with
 * the frame's mode, fills the frame, draws through the surface it hands out, then stops the
 * library and reads the result with to_image.
 */
#include "renderer.h"

#include "sprdll/encoder/colour16.h"
#include "tool_error.h"

namespace sprtool {
namespace {

using sprdll::encoder::Format16;

// In the order of enum Op: op_name indexes this table by the enum value and op_of casts the
// position back, so position 3 is both "trs50" and Op::kTrs50. Add or move an entry in both
// places.
constexpr const char* kOpNames[] = {"plain", "zoom", "trs", "trs50", "alpha", "lighten", "shadow"};

// Meaningful only for modes 0 and 1; every mode but 1 yields 5:6:5, so callers test sixteen_bit()
// first.
Format16 format_of(int mode) { return mode == 1 ? Format16::k555 : Format16::k565; }

}  // namespace

const char* op_name(Op op) { return kOpNames[static_cast<int>(op)]; }

Op op_of(const std::string& name) {
    // The bound has to equal the number of entries in kOpNames.
    for (int i = 0; i < 7; ++i) {
        if (name == kOpNames[i]) return static_cast<Op>(i);
    }
    throw ToolError(kExitUsage, "--op: unknown operation '" + name + "'");
}

void start_library(int mode) {
    const auto m = static_cast<std::uint8_t>(mode);
    const std::uint8_t options565[7] = {m, 11, 3, 5, 2, 0, 3};
    const std::uint8_t options555[7] = {m, 10, 3, 5, 3, 0, 3};
    const std::uint8_t options32[7] = {m, 16, 0, 8, 0, 0, 0};
    // Modes 2 and 3 share one set of options and differ only in the first byte, which carries the
    // mode itself.
    SprDll_Init("Pentium", mode == 0 ? options565 : mode == 1 ? options555 : options32);
}

void stop_library() { SprDll_Free(); }

Frame::Frame(int mode, std::uint32_t width, std::uint32_t height)
    : mode_(mode), width_(width), height_(height) {
    const std::size_t n = std::size_t{width} * height;
    // Only the vector for this mode gets a size. The other stays empty, which fill relies on.
    if (sixteen_bit()) {
        pixels16_.resize(n);
    } else {
        pixels32_.resize(n);
    }
}

std::uint32_t Frame::pixel_of(std::uint32_t rgb) const {
    if (!sixteen_bit()) return rgb & 0xFFFFFFu;
    return sprdll::encoder::pack16(static_cast<std::uint8_t>(rgb >> 16),
                                   static_cast<std::uint8_t>(rgb >> 8),
                                   static_cast<std::uint8_t>(rgb), format_of(mode_));
}

std::uint32_t Frame::rgb_at(std::uint32_t x, std::uint32_t y) const {
    const std::size_t i = std::size_t{y} * width_ + x;
    if (!sixteen_bit()) return pixels32_[i] & 0xFFFFFFu;
    // A 16-bit pixel keeps fewer bits than the 24 it was made from, so the colour read back may
    // differ slightly from the one filled in.
    const auto c = sprdll::encoder::unpack16(pixels16_[i], format_of(mode_));
    return std::uint32_t{c[0]} << 16 | std::uint32_t{c[1]} << 8 | c[2];
}

void Frame::fill(std::uint32_t rgb) {
    const std::uint32_t value = pixel_of(rgb);
    // No test of the mode is needed, because one of these two loops runs over an empty vector.
    for (auto& p : pixels16_) p = static_cast<std::uint16_t>(value);
    for (auto& p : pixels32_) p = value;
}

void Frame::fill(const Image& image) {
    for (std::uint32_t y = 0; y < height_; ++y) {
        for (std::uint32_t x = 0; x < width_; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            std::uint32_t rgb = 0;
            // Scales each channel by alpha, rounded, and shifts it in with red first. A channel of
            // 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            for (int c = 0; c < 3; ++c) rgb = rgb << 8 | (p[c] * p[3] + 127u) / 255u;
            const std::size_t i = std::size_t{y} * width_ + x;
            if (sixteen_bit()) {
                pixels16_[i] = static_cast<std::uint16_t>(pixel_of(rgb));
            } else {
                pixels32_[i] = rgb;
            }
        }
    }
}

TargetSurface Frame::surface(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom) {
    void* pixels = sixteen_bit() ? static_cast<void*>(pixels16_.data())
                                 : static_cast<void*>(pixels32_.data());
    // The structure takes top and bottom before left and right, unlike this function's parameters.
    // It borrows the pixels, so it is valid only while the frame exists.
    return TargetSurface{pixels, static_cast<std::int32_t>(width_), top, bottom, left, right};
}

Image Frame::to_image() const {
    Image image(width_, height_);
    for (std::uint32_t y = 0; y < height_; ++y) {
        for (std::uint32_t x = 0; x < width_; ++x) {
            const std::uint32_t rgb = rgb_at(x, y);
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(rgb >> 16);
            p[1] = static_cast<std::uint8_t>(rgb >> 8);
            p[2] = static_cast<std::uint8_t>(rgb);
            // Frames store no alpha, so every output pixel is opaque.
            p[3] = 255;
        }
    }
    return image;
}

std::int32_t draw(const void* bank, const TargetSurface& target, const DrawCall& c) {
    // Decided before the operation is looked at, so op, x and y have no effect for a two-level
    // bank.
    if (c.two_level) return AFF_SPW(bank, &target, c.index, c.element);
    switch (c.op) {
    case Op::kPlain: return AFF_SPR(bank, &target, c.x, c.y, c.index);
    case Op::kZoom:
        return AFF_SPRZOOM(bank, &target, c.x, c.y, c.zoom_width, c.zoom_height, c.index);
    case Op::kTrs: return AFF_SPRTRS(bank, &target, c.x, c.y, c.index, c.opacity);
    case Op::kTrs50: return AFF_SPRTRS50(bank, &target, c.x, c.y, c.index);
    case Op::kAlpha: return AFF_SPRALPHA(bank, &target, c.x, c.y, c.index);
    case Op::kLighten:
        return AFF_SPRECL(bank, &target, c.x, c.y, c.index, c.strength[0], c.strength[1],
                          c.strength[2]);
    // Leaves the switch for the shadow call after it, which gives the function a return on every
    // path.
    case Op::kShadow: break;
    }
    return AFF_SPROMB(bank, &target, c.x, c.y, c.index, c.strength[0], c.strength[1],
                      c.strength[2]);
}

}  // namespace sprtool
