// A deliberately naive model of the drawing calls: random sprites and
// scenes, and the expected frame computed pixel by pixel from the sprite's
// description (never from its coded lines), one sprite pixel at a time.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "sprdll/encoder/bank_encoder.h"
#include "sprdll.h"

namespace sprdll_test::oracle {

using sprdll::encoder::ColourSource;
using sprdll::encoder::LineCoding;
using sprdll::encoder::Pixel;
using sprdll::encoder::PixelKind;
using sprdll::encoder::Sprite;

struct Layout {
    LineCoding coding;
    ColourSource source;
};
std::vector<Layout> all_layouts();
std::string layout_name(const Layout& layout);

struct RandomBank {
    Layout layout;
    std::uint32_t flags = 0;
    Sprite sprite;
    std::array<std::uint32_t, 256> palette{};
    std::vector<std::uint8_t> bytes;
};

// One sprite in slot 1 (slot 0 is empty), built of runs of random kinds and
// lengths, some longer than any count field.
RandomBank random_bank(std::mt19937& rng, const Layout& layout, bool default_positions);

// The colour a routine reads for a sprite pixel: the palette entry (whole)
// or the stored direct colour. 16-bit routines use its low 16 bits.
std::uint32_t colour_of(const RandomBank& bank, const Pixel& p);

// Naive per-channel arithmetic.
std::uint32_t fade16(int mode, std::uint32_t level, std::uint32_t p);  // (31 - L) / 32 per channel
std::uint32_t half16(int mode, std::uint32_t p);
std::uint32_t half32(std::uint32_t p);
std::uint32_t mix32(std::uint32_t w, std::uint32_t p, std::uint32_t q);
std::uint32_t scale32(std::uint32_t m, std::uint32_t p);
std::uint32_t level_scale(std::uint32_t row, std::uint32_t level);  // floor(L * row / 31)
// Lighten or shadow of a 16-bit pixel by per-channel strengths, channel by
// channel, in the layout of the mode.
std::uint32_t effect16(int mode, bool lighten, std::uint32_t p, std::uint32_t r, std::uint32_t g,
                       std::uint32_t b);

template <class Px>
struct Scene {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Px> pixels;
    TargetSurface surface{};

    Px& at(std::int32_t x, std::int32_t y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool in_clip(std::int64_t x, std::int64_t y) const {
        return x >= surface.clip_left && x < surface.clip_right && y >= surface.clip_top &&
               y < surface.clip_bottom;
    }
};

// Random size, clip rectangle inside it and random pixels.
template <class Px>
Scene<Px> random_scene(std::mt19937& rng) {
    Scene<Px> s;
    s.width = 24 + static_cast<std::int32_t>(rng() % 80);
    s.height = 8 + static_cast<std::int32_t>(rng() % 32);
    s.pixels.resize(static_cast<std::size_t>(s.width * s.height));
    for (Px& p : s.pixels) p = static_cast<Px>(rng());
    const auto left = static_cast<std::int32_t>(rng() % (s.width / 2));
    const auto top = static_cast<std::int32_t>(rng() % (s.height / 2));
    const auto right = left + 1 + static_cast<std::int32_t>(rng() % (s.width - left));
    const auto bottom = top + 1 + static_cast<std::int32_t>(rng() % (s.height - top));
    s.surface = {s.pixels.data(), s.width, top, bottom, left, right};
    return s;
}

// Applies f(target, sprite pixel) to every non-transparent sprite pixel that
// lands inside the clip, the sprite placed at its natural size.
template <class Px, class F>
void paint_plain(Scene<Px>& s, const Sprite& sprite, std::int32_t x, std::int32_t y, F f) {
    const auto x0 = static_cast<std::int16_t>(x - sprite.hot_x);
    const auto y0 = static_cast<std::int16_t>(y - sprite.hot_y);
    for (std::int32_t sy = 0; sy < sprite.height; ++sy) {
        for (std::int32_t sx = 0; sx < sprite.width; ++sx) {
            const Pixel& p = sprite.at(static_cast<std::size_t>(sx), static_cast<std::size_t>(sy));
            if (p.kind == PixelKind::kTransparent || !s.in_clip(x0 + sx, y0 + sy)) continue;
            Px& t = s.at(x0 + sx, y0 + sy);
            t = static_cast<Px>(f(t, p));
        }
    }
}

// The same for a sprite scaled to drawn_w x drawn_h by point sampling.
template <class Px, class F>
void paint_zoom(Scene<Px>& s, const Sprite& sprite, std::int32_t x, std::int32_t y,
                std::uint32_t drawn_w, std::uint32_t drawn_h, F f) {
    if (drawn_w == 0 || drawn_h == 0) return;
    const std::uint64_t sx_step = (std::uint64_t{sprite.width} << 16) / drawn_w;
    const std::uint64_t sy_step = (std::uint64_t{sprite.height} << 16) / drawn_h;
    const auto fx = static_cast<std::int64_t>((std::uint64_t{drawn_w} << 16) / sprite.width);
    const auto fy = static_cast<std::int64_t>((std::uint64_t{drawn_h} << 16) / sprite.height);
    auto floor_div = [](std::int64_t a) { return a >= 0 ? a / 65536 : -((-a + 65535) / 65536); };
    const std::int64_t x0 = x - floor_div(sprite.hot_x * fx);
    const std::int64_t y0 = y - floor_div(sprite.hot_y * fy);
    for (std::int64_t i = 0; i < drawn_h; ++i) {
        for (std::int64_t j = 0; j < drawn_w; ++j) {
            if (!s.in_clip(x0 + j, y0 + i)) continue;
            const auto sx = static_cast<std::size_t>((static_cast<std::uint64_t>(j) * sx_step) >> 16);
            const auto sy = static_cast<std::size_t>((static_cast<std::uint64_t>(i) * sy_step) >> 16);
            const Pixel& p = sprite.at(sx, sy);
            if (p.kind == PixelKind::kTransparent) continue;
            Px& t = s.at(static_cast<std::int32_t>(x0 + j), static_cast<std::int32_t>(y0 + i));
            t = static_cast<Px>(f(t, p));
        }
    }
}

// First pixel where two frames differ, as "(x, y): got G, expected E", or "".
template <class Px>
std::string first_difference(const Scene<Px>& got, const Scene<Px>& expected) {
    for (std::int32_t y = 0; y < got.height; ++y) {
        for (std::int32_t x = 0; x < got.width; ++x) {
            const auto i = static_cast<std::size_t>(y * got.width + x);
            if (got.pixels[i] != expected.pixels[i]) {
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): got " +
                       std::to_string(got.pixels[i]) + ", expected " +
                       std::to_string(expected.pixels[i]);
            }
        }
    }
    return "";
}

// A random position that lands the sprite anywhere from wholly outside to
// cut on any side of the scene.
std::int32_t random_position(std::mt19937& rng, std::int32_t extent);

}  // namespace sprdll_test::oracle
