// Plain drawing: AFF_SPR on one-level banks with and without default
// positions, AFF_SPW on two-level banks, for every line coding and colour
// source in every mode (formats without a routine draw nothing), and each
// call on the other kind of bank, which it refuses.
#include "draw_harness.h"
#include "placement.h"
#include "scenario_grid.h"

namespace conformance {

namespace {

constexpr std::uint32_t kPlacements = 10;

void draw_plain(const Api& api, Digest& d, Random& r, const BankKind& kind, int) {
    const SpriteDraw draw = [&api](const void* bank, const TargetSurface* t, const SpriteCall& c) {
        return api.AFF_SPR(bank, t, c.x, c.y, c.index);
    };
    draw_on_one_level(r, d, kind, Sizing::kNatural, kPlacements, draw);
    draw_on_two_level(r, d, kind, draw);
}

void draw_two_level(const Api& api, Digest& d, Random& r, const BankKind& kind, int) {
    const ElementDraw draw = [&api](const void* bank, const TargetSurface* t,
                                    const ElementCall& c) {
        return api.AFF_SPW(bank, t, c.group, c.element);
    };
    for (int n = 0; n < 3; ++n) {
        const TestBank bank = random_bank(r, kind, IndexForm::kTwoLevel);
        draw_elements(r, d, bank, element_calls(bank), draw);
    }
    // A one-level bank: refused before any element is looked up.
    const TestBank one_level = random_bank(r, kind, IndexForm::kOneLevel);
    draw_elements(r, d, one_level, {{0, 0, kClips[0]}, {1, 0, kClips[0]}}, draw);
}

void add_plain_scenarios(ScenarioList& list) {
    add_per_kind_and_mode(list, "AFF_SPR", {Export::AFF_SPR}, draw_plain);
    add_per_kind_and_mode(list, "AFF_SPW", {Export::AFF_SPW}, draw_two_level);
}

const ScenarioFamily kPlain(add_plain_scenarios);

}  // namespace

}  // namespace conformance
