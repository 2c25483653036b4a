// Coverage only: the target keeps what the sprite lets through; no colour of
// the sprite is read.
#pragma once

#include <cstdint>

#include "core/state.h"
#include "core/tables.h"
#include "draw/byte_channels.h"

namespace sprdll::blend {

struct AlphaOps16 {
    using Pixel = std::uint16_t;
    // Matches copy() and blend(), which leave their colour argument unnamed: whatever a caller
    // passes there cannot change the result.
    static constexpr bool kReadsColour = false;
    static constexpr bool kDrawsShades = true;
    core::FadeLookup fade;
    std::uint32_t halve_mask;

    explicit AlphaOps16(const core::Tables& t) : fade(t), halve_mask(t.halve_mask) {}

    // 0: opaque pixels let nothing through
    Pixel copy(Pixel, std::uint32_t) const { return 0; }
    // fade(L, p)
    Pixel blend(Pixel p, std::uint32_t, std::uint32_t level) const {
        return static_cast<Pixel>(fade(level, p));
    }
    std::uint32_t shade_param(std::uint32_t level) const { return level; }
    Pixel shade(Pixel p, std::uint32_t level) const { return static_cast<Pixel>(fade(level, p)); }
    // Masking comes before the shift so that a channel's low bit cannot slide into the channel
    // below it.
    Pixel half_shade(Pixel p) const { return static_cast<Pixel>((p & halve_mask) >> 1); }
};

struct AlphaOpsMmx {
    using Pixel = std::uint32_t;
    static constexpr bool kReadsColour = false;
    static constexpr bool kDrawsShades = true;
    std::uint32_t halve_mask;

    explicit AlphaOpsMmx(const core::Tables& t) : halve_mask(t.halve_mask) {}

    Pixel copy(Pixel, std::uint32_t) const { return 0; }
    // scale(31 - L; p)
    Pixel blend(Pixel p, std::uint32_t, std::uint32_t level) const {
        // Only the low five bits of the level count: level 10 keeps 21, level 31 keeps 0, and
        // level 32 wraps round to keep 31.
        return draw::scale_channels(p, 31u - (level & 31u));
    }
    // Turns the level into the factor to keep, which shade() expects; a raw level passed there
    // would invert the shade. AlphaOps16 hands the level on unchanged because its fade lookup
    // takes the level itself.
    std::uint32_t shade_param(std::uint32_t level) const { return 31u - (level & 31u); }
    Pixel shade(Pixel p, std::uint32_t keep) const { return draw::scale_channels(p, keep); }
    Pixel half_shade(Pixel p) const { return (p & halve_mask) >> 1; }
};

}  // namespace sprdll::blend
