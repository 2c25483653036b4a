/*
 * Turns a seeded generator and a bank into the list of drawing calls to make on it. A call starts
 * from a sprite's size, its hot spot and a picked clip rectangle, may then have its coordinates
 * replaced by the default-position marker, and gets its serial once the list is complete. The
 * order of the random draws decides the results, so a moved or added draw changes the calls after
 * it.
 */
#include "sprite_calls.h"

#include "placement.h"
#include "sprdll.h"

namespace conformance {

namespace {

// Needs a size of at least 1, since cases 3 and 4 draw from ranges built on it: for 5 they give 1
// to 5 and 6 to 17. The last case ignores the size.
std::uint32_t drawn_size(Random& r, std::uint32_t size) {
    switch (r.below(6)) {
    case 0: return 0;
    case 1: return size;
    case 2: return 2 * size;
    case 3: return static_cast<std::uint32_t>(r.between(1, static_cast<std::int32_t>(size)));
    case 4: return static_cast<std::uint32_t>(r.between(static_cast<std::int32_t>(size) + 1,
                                                        3 * static_cast<std::int32_t>(size) + 2));
    default: break;
    }
    return static_cast<std::uint32_t>(r.between(1, 40));
}

// The hot coordinate as scaled drawing moves it, near enough to aim with.
std::int32_t scaled_hot(std::int32_t hot, std::uint32_t size, std::uint32_t drawn) {
    // The product is taken on 64 bits so that it cannot overflow, and the division drops the
    // fraction toward zero: hot -3, size 4, drawn 10 gives -30 / 4 = -7. A drawn size of 0 gives
    // 0; a size of 0 would divide by zero.
    return static_cast<std::int32_t>(hot * static_cast<std::int64_t>(drawn) /
                                     static_cast<std::int64_t>(size));
}

SpriteCall place(Random& r, const Sprite& s, std::uint32_t index, Sizing sizing) {
    SpriteCall c{};
    c.index = index;
    c.clip = pick_clip(r);
    c.drawn_width = sizing == Sizing::kScaled ? drawn_size(r, s.width) : s.width;
    c.drawn_height = sizing == Sizing::kScaled ? drawn_size(r, s.height) : s.height;
    const auto w = static_cast<std::int32_t>(c.drawn_width);
    const auto h = static_cast<std::int32_t>(c.drawn_height);
    // pick_start chooses the top-left corner, and adding the hot spot turns it into the coordinate
    // to pass, the reverse of placed_corner: start 5 with hot 3 gives 8. At natural size
    // scaled_hot returns the hot spot unchanged.
    c.x = pick_start(r, w, c.clip.left, c.clip.right) + scaled_hot(s.hot_x, s.width, c.drawn_width);
    c.y = pick_start(r, h, c.clip.top, c.clip.bottom) + scaled_hot(s.hot_y, s.height, c.drawn_height);
    c.x = maybe_wrap(r, c.x);
    c.y = maybe_wrap(r, c.y);
    return c;
}

bool has_default_positions(const TestBank& bank) { return (bank.flags() & SPRF_DEFPOS) != 0; }

}  // namespace

std::vector<SpriteCall> sprite_calls(Random& r, const TestBank& bank, Sizing sizing,
                                     std::uint32_t placements_per_sprite) {
    std::vector<SpriteCall> calls;
    const bool defaults = has_default_positions(bank);
    for (std::uint32_t i = 0; i < bank.slots.size(); ++i) {
        const auto& sprite = bank.slots[i];
        if (!sprite) {
            // Braces evaluate left to right, so x, y and the clip rectangle are drawn in that
            // order. With no sprite to measure, the drawn size is simply 1 by 1.
            SpriteCall empty{i, r.between(-8, 40), r.between(-8, 28), 1, 1, pick_clip(r), 0};
            calls.push_back(empty);
            continue;
        }
        for (std::uint32_t k = 0; k < placements_per_sprite; ++k) {
            SpriteCall c = place(r, *sprite, i, sizing);
            // The marker goes in after place has made all its draws, so both kinds of bank use the
            // generator alike up to here. The k == 1 case is reached only with two or more
            // placements per sprite.
            if (defaults && k == 0) {
                c.x = SPRDLL_DEFAULT_POSITION;
                c.y = static_cast<std::int32_t>(r.next());
            } else if (!defaults && k == 1 && sizing == Sizing::kNatural) {
                c.x = SPRDLL_DEFAULT_POSITION;  // low 16 bits 0: at column -hot x
            }
            calls.push_back(c);
        }
    }
    for (const std::uint32_t index : {bank.count(), 0xFFFFFFFFu}) {
        calls.push_back({index, 10, 8, 4, 4, pick_clip(r), 0});
    }
    // Numbered over the whole list, empty slots and out-of-range indices included, so a serial is
    // the call's position in it.
    for (std::uint32_t n = 0; n < calls.size(); ++n) calls[n].serial = n;
    return calls;
}

std::vector<ElementCall> element_calls(const TestBank& bank) {
    std::vector<ElementCall> calls;
    for (std::uint32_t g = 0; g < bank.groups.size(); ++g) {
        for (std::uint32_t e = 0; e < bank.groups[g].size(); ++e) {
            // Empty elements get their calls too, one for each clip rectangle.
            for (const ClipRect& clip : kClips) calls.push_back({g, e, clip});
        }
    }
    calls.push_back({bank.count(), 0, kClips[0]});
    return calls;
}

Corner placed_corner(const TestBank& bank, const SpriteCall& call) {
    // The index must name a slot that holds a sprite; calls made for an empty slot or past the
    // count must not be passed in.
    const Sprite& s = *bank.slots[call.index];
    // On 64 bits, subtracting the hot spot from a coordinate near the end of the 32-bit range does
    // not wrap.
    std::int64_t x = call.x;
    std::int64_t y = call.y;
    // Only x is compared, but both coordinates are replaced: default (20, 9) with hot spot (4, 2)
    // gives corner (16, 7), whatever call.y holds.
    if (has_default_positions(bank) && call.x == SPRDLL_DEFAULT_POSITION) {
        x = s.default_x;
        y = s.default_y;
    }
    return {x - s.hot_x, y - s.hot_y};
}

}  // namespace conformance
