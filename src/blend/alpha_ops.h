// Coverage only: the target keeps what the sprite lets through; no colour of
// the sprite is read.
#pragma once

#include <cstdint>

#include "core/state.h"
#include "draw/byte_channels.h"
#include "draw/plain_ops.h"

namespace sprdll::blend {

struct AlphaOps16 {
    using Pixel = std::uint16_t;
    static constexpr bool kReadsColour = false;
    static constexpr bool kDrawsShades = true;
    core::FadeLookup fade;
    std::uint32_t halve_mask = core::g_state.halve_mask;

    // 0: opaque pixels let nothing through
    Pixel copy(Pixel, std::uint32_t) const { return 0; }
    // fade(L, p)
    Pixel blend(Pixel p, std::uint32_t, std::uint32_t level) const {
        return static_cast<Pixel>(fade(level, p));
    }
    std::uint32_t shade_param(std::uint32_t level) const { return level; }
    Pixel shade(Pixel p, std::uint32_t level) const { return static_cast<Pixel>(fade(level, p)); }
    Pixel half_shade(Pixel p) const { return static_cast<Pixel>((p & halve_mask) >> 1); }
};

struct AlphaOpsMmx {
    using Pixel = std::uint32_t;
    static constexpr bool kReadsColour = false;
    static constexpr bool kDrawsShades = true;
    std::uint32_t halve_mask = core::g_state.halve_mask;

    Pixel copy(Pixel, std::uint32_t) const { return 0; }
    // scale(31 - L; p)
    Pixel blend(Pixel p, std::uint32_t, std::uint32_t level) const {
        return draw::scale_channels(p, 31u - (level & 31u));
    }
    std::uint32_t shade_param(std::uint32_t level) const { return 31u - (level & 31u); }
    Pixel shade(Pixel p, std::uint32_t keep) const { return draw::scale_channels(p, keep); }
    Pixel half_shade(Pixel p) const { return (p & halve_mask) >> 1; }
};

}  // namespace sprdll::blend
