// Lighten and shadow: the sprite's coverage lightens or darkens the target
// per channel by strengths (R, G, B); blend pixels at the strengths scaled
// by their level, shade runs leave the target as it is.
#pragma once

#include <cstdint>

#include "blend/blend_routines.h"
#include "core/state.h"
#include "draw/byte_channels.h"

namespace sprdll::blend {

// 16-bit set: the current effect table, red column the high byte, green
// column pixel bits 5 to 12, blue column the low byte.
struct EffectOps16 {
    using Pixel = std::uint16_t;
    static constexpr bool kReadsColour = false;
    static constexpr bool kDrawsShades = false;
    const std::uint32_t* table;
    const std::uint8_t* level_scale;
    Strengths strength;
    core::EffectOptions options;  // what the table was built from, for the vector sets

    EffectOps16(const core::Tables& t, Strengths s)
        : table(t.current_effect), level_scale(t.level_scale8.data()), strength(s),
          options(t.current_effect_options) {}

    // E.red[r, p >> 8] + E.green[g, (p >> 5) & 0xFF] + E.blue[b, p & 0xFF]
    Pixel apply(Pixel p, std::uint32_t r, std::uint32_t g, std::uint32_t b) const {
        using core::table_index;
        return static_cast<Pixel>(table[core::kEffectRedOffset + table_index(r, p >> 8)] +
                                  table[core::kEffectGreenOffset + table_index(g, (p >> 5) & 0xFFu)] +
                                  table[core::kEffectBlueOffset + table_index(b, p & 0xFFu)]);
    }
    std::uint32_t scaled(std::uint32_t s, std::uint32_t level) const {
        return level_scale[core::table_index(s, level)];
    }
    Pixel copy(Pixel p, std::uint32_t) const {
        return apply(p, strength.red, strength.green, strength.blue);
    }
    Pixel blend(Pixel p, std::uint32_t, std::uint32_t level) const {
        return apply(p, scaled(strength.red, level), scaled(strength.green, level),
                     scaled(strength.blue, level));
    }
    std::uint32_t shade_param(std::uint32_t) const { return 0; }
    Pixel shade(Pixel p, std::uint32_t) const { return p; }
    Pixel half_shade(Pixel p) const { return p; }
};

// Strengths in the byte layout of a 32-bit pixel, each times 8.
constexpr std::uint32_t pack_strengths(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return ((r * 8u) << 16) | ((g * 8u) << 8) | (b * 8u);
}

// 32-bit set: saturating byte-wise addition (lighten) or subtraction (shadow)
// of the packed strengths.
template <bool kLighten>
struct EffectOpsMmx {
    using Pixel = std::uint32_t;
    static constexpr bool kReadsColour = false;
    static constexpr bool kDrawsShades = false;
    const std::uint32_t* level_scale;
    Strengths strength;
    std::uint32_t packed;

    EffectOpsMmx(const core::Tables& t, Strengths s)
        : level_scale(t.level_scale32.data()), strength(s),
          packed(pack_strengths(s.red, s.green, s.blue)) {}

    static Pixel apply(Pixel p, std::uint32_t s) {
        return kLighten ? draw::add_saturate_channels(p, s) : draw::sub_saturate_channels(p, s);
    }
    std::uint32_t scaled(std::uint32_t s, std::uint32_t level) const {
        return level_scale[core::table_index(s, level)] & 31u;
    }
    Pixel copy(Pixel p, std::uint32_t) const { return apply(p, packed); }
    Pixel blend(Pixel p, std::uint32_t, std::uint32_t level) const {
        return apply(p, pack_strengths(scaled(strength.red, level), scaled(strength.green, level),
                                       scaled(strength.blue, level)));
    }
    std::uint32_t shade_param(std::uint32_t) const { return 0; }
    Pixel shade(Pixel p, std::uint32_t) const { return p; }
    Pixel half_shade(Pixel p) const { return p; }
};

using LightenOpsMmx = EffectOpsMmx<true>;
using ShadowOpsMmx = EffectOpsMmx<false>;

}  // namespace sprdll::blend
