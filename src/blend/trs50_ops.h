// Fixed 50 % transparency: halving masks and the fade tables only.
// half(v) = (v & HalveMask) >> 1 halves every channel, truncating.
#pragma once

#include <cstdint>

#include "core/state.h"
#include "core/tables.h"
#include "draw/byte_channels.h"

namespace sprdll::blend {

struct Trs50Ops16 {
    using Pixel = std::uint16_t;
    static constexpr bool kReadsColour = true;
    static constexpr bool kDrawsShades = true;
    core::FadeLookup fade;
    std::uint32_t halve_mask;

    explicit Trs50Ops16(const core::Tables& t) : fade(t), halve_mask(t.halve_mask) {}

    std::uint32_t half(std::uint32_t v) const { return (v & halve_mask) >> 1; }
    // half(q) + half(p)
    Pixel copy(Pixel p, std::uint32_t q) const { return static_cast<Pixel>(half(q) + half(p)); }
    // half(q) + fade(L >> 1, p)
    Pixel blend(Pixel p, std::uint32_t q, std::uint32_t level) const {
        return static_cast<Pixel>(half(q) + fade((level & 31u) >> 1, p));
    }
    std::uint32_t shade_param(std::uint32_t level) const { return (level & 31u) >> 1; }
    // fade(L >> 1, p): the shade at half its level
    Pixel shade(Pixel p, std::uint32_t level) const { return static_cast<Pixel>(fade(level, p)); }
    // h + half(h) with h = half(p): about three quarters of every channel
    Pixel half_shade(Pixel p) const {
        const std::uint32_t h = half(p);
        return static_cast<Pixel>(h + half(h));
    }
};

struct Trs50OpsMmx {
    using Pixel = std::uint32_t;
    static constexpr bool kReadsColour = true;
    static constexpr bool kDrawsShades = true;
    std::uint32_t halve_mask;

    explicit Trs50OpsMmx(const core::Tables& t) : halve_mask(t.halve_mask) {}

    std::uint32_t half(std::uint32_t v) const { return (v & halve_mask) >> 1; }
    // half(q) + half(p); the top byte becomes 0
    Pixel copy(Pixel p, std::uint32_t q) const { return half(q) + half(p); }
    // mix(L >> 1; p, q)
    Pixel blend(Pixel p, std::uint32_t q, std::uint32_t level) const {
        return draw::mix_channels(p, q, (level & 31u) >> 1);
    }
    std::uint32_t shade_param(std::uint32_t level) const { return 31u - (level & 31u); }
    // scale(31 - L; p): the full level
    Pixel shade(Pixel p, std::uint32_t keep) const { return draw::scale_channels(p, keep); }
    Pixel half_shade(Pixel p) const { return half(p); }
};

}  // namespace sprdll::blend
