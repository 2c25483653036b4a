// Variable transparency: the sprite mixed with the target by an opacity O
// (0..31) on top of its own levels. s(O, L) = floor(L * O / 31) comes from
// the level-scale table. Opacities and levels are masked to 5 bits so that
// no table is read outside its 32 rows.
#pragma once

#include <cstdint>

#include "core/state.h"
#include "core/tables.h"
#include "draw/byte_channels.h"

namespace sprdll::blend {

// 16-bit set: every weight is a fade-table lookup.
struct TrsOps16 {
    using Pixel = std::uint16_t;
    static constexpr bool kReadsColour = true;
    static constexpr bool kDrawsShades = true;
    core::FadeLookup fade;
    const std::uint8_t* level_scale;
    std::uint32_t opacity;         // O
    std::uint32_t colour_level;    // O' = O ^ 31: fade(O', q) keeps O / 32 of q
    std::uint32_t half_level;      // s(O, 15), the level of a half shade

    TrsOps16(const core::Tables& t, std::uint32_t o)
        : fade(t), level_scale(t.level_scale8.data()), opacity(o & core::kLevelMask),
          colour_level((o & core::kLevelMask) ^ 31u), half_level(scaled(15)) {}

    std::uint32_t scaled(std::uint32_t level) const {
        return level_scale[core::table_index(opacity, level & core::kLevelMask)];
    }
    // fade(O', q) + fade(O, p)
    Pixel copy(Pixel p, std::uint32_t q) const {
        return static_cast<Pixel>(fade(colour_level, q) + fade(opacity, p));
    }
    // fade(O', q) + fade(s(O, L), p)
    Pixel blend(Pixel p, std::uint32_t q, std::uint32_t level) const {
        return static_cast<Pixel>(fade(colour_level, q) + fade(scaled(level), p));
    }
    std::uint32_t shade_param(std::uint32_t level) const { return scaled(level); }
    // fade(s(O, L), p)
    Pixel shade(Pixel p, std::uint32_t s) const { return static_cast<Pixel>(fade(s, p)); }
    // fade(s(O, 15), p)
    Pixel half_shade(Pixel p) const { return static_cast<Pixel>(fade(half_level, p)); }
};

// Transparency over a palette whose entries were faded beforehand, each
// to fade(O', q): a copy or a blend then adds the target's share alone.
// With such a palette it gives TrsOps16's pixels. The vector sets draw so
// where a sprite is large enough to pay for fading the palette.
struct TrsFadedOps16 : TrsOps16 {
    explicit TrsFadedOps16(const TrsOps16& o) : TrsOps16(o) {}
    // q + fade(O, p)
    Pixel copy(Pixel p, std::uint32_t q) const { return static_cast<Pixel>(q + fade(opacity, p)); }
    // q + fade(s(O, L), p)
    Pixel blend(Pixel p, std::uint32_t q, std::uint32_t level) const {
        return static_cast<Pixel>(q + fade(scaled(level), p));
    }
};

// 32-bit set: four byte channels weighted by O / 32 and s / 32.
struct TrsOpsMmx {
    using Pixel = std::uint32_t;
    static constexpr bool kReadsColour = true;
    static constexpr bool kDrawsShades = true;
    const std::uint32_t* level_scale;
    std::uint32_t opacity;
    std::uint32_t half_keep;  // 31 - s(O, 15)

    TrsOpsMmx(const core::Tables& t, std::uint32_t o)
        : level_scale(t.level_scale32.data()), opacity(o & core::kLevelMask),
          half_keep(scaled(15) ^ 31u) {}

    std::uint32_t scaled(std::uint32_t level) const {
        return level_scale[core::table_index(opacity, level & core::kLevelMask)] & core::kLevelMask;
    }
    // mix(O; p, q)
    Pixel copy(Pixel p, std::uint32_t q) const { return draw::mix_channels(p, q, opacity); }
    // mix(s(O, L); p, q)
    Pixel blend(Pixel p, std::uint32_t q, std::uint32_t level) const {
        return draw::mix_channels(p, q, scaled(level));
    }
    std::uint32_t shade_param(std::uint32_t level) const { return scaled(level) ^ 31u; }
    // scale(31 - s(O, L); p)
    Pixel shade(Pixel p, std::uint32_t keep) const { return draw::scale_channels(p, keep); }
    Pixel half_shade(Pixel p) const { return draw::scale_channels(p, half_keep); }
};

}  // namespace sprdll::blend
