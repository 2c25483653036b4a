// A frame buffer for one drawing call: seeded background pixels, a clip
// rectangle inside it, and untouchable margins (the rows and columns outside
// the clip rectangle, and guard bytes before and after) that the digest
// covers as well, so a stray write shows. Room is made for 32-bit pixels
// whatever the mode; in the 16-bit modes the rows use the first half.
#pragma once

#include <cstdint>
#include <vector>

#include "digest.h"
#include "sprdll.h"

namespace conformance {

struct ClipRect {
    std::int32_t top, bottom, left, right;
};

class TargetBuffer {
public:
    static constexpr std::int32_t kWidth = 32;
    static constexpr std::int32_t kHeight = 20;
    static constexpr ClipRect kDefaultClip{2, 18, 3, 29};

    explicit TargetBuffer(std::uint32_t seed, ClipRect clip = kDefaultClip);
    TargetBuffer(const TargetBuffer&) = delete;
    TargetBuffer& operator=(const TargetBuffer&) = delete;

    const TargetSurface* surface() const { return &surface_; }
    void add_to(Digest& digest) const { digest.add_bytes(bytes_); }

private:
    static constexpr std::size_t kGuardBytes = 64;
    static constexpr std::size_t kMaxPixelBytes = 4;
    std::vector<std::uint8_t> bytes_;
    TargetSurface surface_{};
};

}  // namespace conformance
