// Alpha drawing: AFF_SPRALPHA for every line coding and colour source in
// every mode (two-kind banks and direct colours of the other width are
// refused), and refused on two-level banks, also for an empty group entry.
#include "draw_harness.h"
#include "scenario_grid.h"

namespace conformance {

namespace {

constexpr std::uint32_t kPlacements = 10;

void draw_alpha(const Api& api, Digest& d, Random& r, const BankKind& kind, int) {
    const SpriteDraw draw = [&api](const void* bank, const TargetSurface* t, const SpriteCall& c) {
        return api.AFF_SPRALPHA(bank, t, c.x, c.y, c.index);
    };
    draw_on_one_level(r, d, kind, Sizing::kNatural, kPlacements, draw);
    draw_on_two_level(r, d, kind, draw);
}

void add_alpha_scenarios(ScenarioList& list) {
    add_per_kind_and_mode(list, "AFF_SPRALPHA", {Export::AFF_SPRALPHA}, draw_alpha);
}

const ScenarioFamily kAlpha(add_alpha_scenarios);

}  // namespace

}  // namespace conformance
