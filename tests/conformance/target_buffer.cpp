/*
 * Lays out one block as guard, pixels, guard (64 + 2560 + 64 = 2688 bytes), fills it all from the
 * seed and points the surface at the pixels.
 */
#include "target_buffer.h"

#include "random.h"

namespace conformance {

TargetBuffer::TargetBuffer(std::uint32_t seed, ClipRect clip)
    : bytes_(2 * kGuardBytes + std::size_t{kWidth * kHeight} * kMaxPixelBytes) {
    Random random(seed);
    for (auto& b : bytes_) b = random.byte();
    // The surface points into bytes_, so the vector must not be resized afterwards, and a
    // memberwise copy would still point at the first buffer.
    surface_.pixels = bytes_.data() + kGuardBytes;
    surface_.pitch = kWidth;
    surface_.clip_top = clip.top;
    surface_.clip_bottom = clip.bottom;
    surface_.clip_left = clip.left;
    surface_.clip_right = clip.right;
}

}  // namespace conformance
