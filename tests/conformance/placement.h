// Where the scenarios put sprites: seeded clip rectangles and start
// coordinates that place a sprite inside, exactly on an edge, cut on either
// side or on both, just outside or far away.
#pragma once

#include <array>
#include <cstdint>

#include "random.h"
#include "target_buffer.h"

namespace conformance {

// The usual clip, one narrower than most sprites (so that they are cut on
// both sides), and the whole buffer (clip edges on the buffer's edges).
inline constexpr std::array<ClipRect, 3> kClips{{
    TargetBuffer::kDefaultClip,
    {6, 11, 9, 16},
    {0, TargetBuffer::kHeight, 0, TargetBuffer::kWidth},
}};

inline const ClipRect& pick_clip(Random& r) { return kClips[r.below(kClips.size())]; }

// A first coordinate for an extent of n pixels against the half-open range
// [low, high).
std::int32_t pick_start(Random& r, std::int32_t n, std::int32_t low, std::int32_t high);

// Now and then whole turns of the 16-bit coordinates away: drawing places
// sprites modulo 65536 and lands on the same pixels, collision tests and
// scaled drawing see the sprite far off.
std::int32_t maybe_wrap(Random& r, std::int32_t position);

}  // namespace conformance
