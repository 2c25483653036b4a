// Runs drawing and query calls on fresh seeded targets and folds everything
// they can change into the digest: the result, the whole target buffer with
// its margins and guard bytes, and the bank with its guard bytes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "digest.h"
#include "random.h"
#include "sprdll.h"
#include "sprite_calls.h"
#include "test_bank.h"

namespace conformance {

using SpriteDraw =
    std::function<std::int32_t(const void* bank, const TargetSurface* target, const SpriteCall&)>;
using ElementDraw =
    std::function<std::int32_t(const void* bank, const TargetSurface* target, const ElementCall&)>;

void draw_calls(Random& r, Digest& d, const TestBank& bank, const std::vector<SpriteCall>& calls,
                const SpriteDraw& draw);
void draw_elements(Random& r, Digest& d, const TestBank& bank,
                   const std::vector<ElementCall>& calls, const ElementDraw& draw);

// A random bank of the kind without and with default positions, each drawn
// at `placements` random places.
void draw_on_one_level(Random& r, Digest& d, const BankKind& kind, Sizing sizing,
                       std::uint32_t placements, const SpriteDraw& draw);

// One-level calls on a two-level bank of the kind, at every index up to
// the count: refused. The last group entry is made 0 first, which tells the
// calls that look at the slot before the kind of bank from those that look
// after.
void draw_on_two_level(Random& r, Digest& d, const BankKind& kind, const SpriteDraw& draw);

// An out array of N 32-bit results with a guard word on either side, all
// seeded, so that the fields a call leaves alone and any write past the
// ends show.
template <std::size_t N>
class OutArray {
public:
    explicit OutArray(Random& r) {
        for (auto& word : words_) word = static_cast<std::int32_t>(r.next());
    }
    std::int32_t* data() { return words_.data() + 1; }
    void add_to(Digest& d) const {
        for (const std::int32_t word : words_) d.add_i32(word);
    }

private:
    std::array<std::int32_t, N + 2> words_{};
};

}  // namespace conformance
