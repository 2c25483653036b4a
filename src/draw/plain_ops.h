// What plain drawing does to a target pixel, per routine set. Each pixel
// operation policy gives: copy(p, q), blend(p, q, L), shade(p, param) for
// level shades with shade_param(L) once per run, and half_shade(p).
// kReadsColour says whether the sprite's colours are read at all,
// kDrawsShades whether shade runs change the target. An operation is built
// from the tables it reads and the call's own arguments.
#pragma once

#include <cstdint>

#include "core/state.h"
#include "core/tables.h"
#include "draw/byte_channels.h"

namespace sprdll::draw {

using core::FadeLookup;

// 16-bit set: colours added to the faded target as stored.
struct PlainOps16 {
    using Pixel = std::uint16_t;
    static constexpr bool kCopyWritesColour = true;  // copy(p, q) = q
    static constexpr bool kReadsColour = true;
    static constexpr bool kDrawsShades = true;
    FadeLookup fade;
    std::uint32_t halve_mask;

    explicit PlainOps16(const core::Tables& t) : fade(t), halve_mask(t.halve_mask) {}

    // q
    Pixel copy(Pixel, std::uint32_t q) const { return static_cast<Pixel>(q); }
    // q + fade(L, p), no weighting, no saturation
    Pixel blend(Pixel p, std::uint32_t q, std::uint32_t level) const {
        return static_cast<Pixel>(q + fade(level, p));
    }
    std::uint32_t shade_param(std::uint32_t level) const { return level; }
    // fade(L, p)
    Pixel shade(Pixel p, std::uint32_t level) const { return static_cast<Pixel>(fade(level, p)); }
    // (p & HalveMask) >> 1
    Pixel half_shade(Pixel p) const { return static_cast<Pixel>((p & halve_mask) >> 1); }
};

// 32-bit set: four byte channels, weighted by the level.
struct PlainOpsMmx {
    using Pixel = std::uint32_t;
    static constexpr bool kCopyWritesColour = true;
    static constexpr bool kReadsColour = true;
    static constexpr bool kDrawsShades = true;
    std::uint32_t halve_mask;

    explicit PlainOpsMmx(const core::Tables& t) : halve_mask(t.halve_mask) {}

    Pixel copy(Pixel, std::uint32_t q) const { return q; }
    // (p * (32 - L) + q * L) >> 5 per channel
    Pixel blend(Pixel p, std::uint32_t q, std::uint32_t level) const {
        return mix_channels(p, q, level & 31u);
    }
    std::uint32_t shade_param(std::uint32_t level) const { return 31u - (level & 31u); }
    // (p * (31 - L)) >> 5 per channel
    Pixel shade(Pixel p, std::uint32_t keep) const { return scale_channels(p, keep); }
    Pixel half_shade(Pixel p) const { return (p & halve_mask) >> 1; }
};

}  // namespace sprdll::draw
