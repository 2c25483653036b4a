/*
 * Each call gets its own seeded target, and its result, target and bank enter the digest in that
 * order. The draw_on functions build random banks and hand their calls to draw_calls. One Random
 * feeds every step, so reordering them changes later seeds and digests.
 */
#include "draw_harness.h"

#include "target_buffer.h"

namespace conformance {

void draw_calls(Random& r, Digest& d, const TestBank& bank, const std::vector<SpriteCall>& calls,
                const SpriteDraw& draw) {
    for (const SpriteCall& call : calls) {
        const TargetBuffer target(r.next(), call.clip);
        d.add_i32(draw(bank.data(), target.surface(), call));
        target.add_to(d);
        // Digested after every call, so a stray write shows even if a later call undoes it.
        bank.add_to(d);
    }
}

void draw_elements(Random& r, Digest& d, const TestBank& bank,
                   const std::vector<ElementCall>& calls, const ElementDraw& draw) {
    for (const ElementCall& call : calls) {
        const TargetBuffer target(r.next(), call.clip);
        d.add_i32(draw(bank.data(), target.surface(), call));
        target.add_to(d);
        bank.add_to(d);
    }
}

void draw_on_two_level(Random& r, Digest& d, const BankKind& kind, const SpriteDraw& draw) {
    TestBank bank = random_bank(r, kind, IndexForm::kTwoLevel);
    bank.clear_entry(bank.count() - 1);
    std::vector<SpriteCall> calls;
    // With a count of 3, index 2 is the cleared entry and 3 lies one past the end.
    for (std::uint32_t i = 0; i <= bank.count(); ++i) {
        calls.push_back({i, 12, 8, 4, 4, TargetBuffer::kDefaultClip, i});
    }
    draw_calls(r, d, bank, calls, draw);
}

void draw_on_one_level(Random& r, Digest& d, const BankKind& kind, Sizing sizing,
                       std::uint32_t placements, const SpriteDraw& draw) {
    for (const IndexForm form : {IndexForm::kOneLevel, IndexForm::kDefaultPositions}) {
        const TestBank bank = random_bank(r, kind, form);
        draw_calls(r, d, bank, sprite_calls(r, bank, sizing, placements), draw);
    }
}

}  // namespace conformance
