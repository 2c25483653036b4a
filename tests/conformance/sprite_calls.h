// The calls a scenario makes on a bank: for every sprite of a one-level
// bank a series of seeded placements (and drawn sizes, for scaled drawing)
// against the clip rectangles of placement.h; one call on each empty slot;
// then the index equal to the count and the largest index. For two-level
// banks every element of every group on every clip rectangle, then the
// group equal to the count.
#pragma once

#include <cstdint>
#include <vector>

#include "random.h"
#include "target_buffer.h"
#include "test_bank.h"

namespace conformance {

struct SpriteCall {
    std::uint32_t index;
    std::int32_t x, y;
    std::uint32_t drawn_width, drawn_height;  // the sprite's own size unless scaled
    ClipRect clip;
    std::uint32_t serial;  // the call's number: families cycle their arguments by it
};

enum class Sizing { kNatural, kScaled };

// In a bank with default positions the first placement of each sprite asks
// for it (x = the marker, y anything); in a bank without them one placement
// of natural size passes the marker as a plain x. Scaled calls draw sizes
// of 0, the sprite's own, double, shrunk and enlarged ones.
std::vector<SpriteCall> sprite_calls(Random& r, const TestBank& bank, Sizing sizing,
                                     std::uint32_t placements_per_sprite);

struct ElementCall {
    std::uint32_t group, element;
    ClipRect clip;
};

std::vector<ElementCall> element_calls(const TestBank& bank);

// The top-left pixel of a sprite placed at (x, y) by its hot spot, on 32
// bits as the collision tests place it, with the default position
// resolved as the calls resolve it.
struct Corner {
    std::int64_t x, y;
};
Corner placed_corner(const TestBank& bank, const SpriteCall& call);

}  // namespace conformance
