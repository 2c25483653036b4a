// Scaled drawing: AFF_SPRZOOM with drawn sizes of 0, the sprite's own,
// double, shrunk and enlarged, cut on every side, for every line coding and
// colour source in every mode, and refused on two-level banks.
#include "draw_harness.h"
#include "scenario_grid.h"

namespace conformance {

namespace {

constexpr std::uint32_t kPlacements = 16;

void draw_scaled(const Api& api, Digest& d, Random& r, const BankKind& kind, int) {
    const SpriteDraw draw = [&api](const void* bank, const TargetSurface* t, const SpriteCall& c) {
        return api.AFF_SPRZOOM(bank, t, c.x, c.y, c.drawn_width, c.drawn_height, c.index);
    };
    draw_on_one_level(r, d, kind, Sizing::kScaled, kPlacements, draw);
    draw_on_two_level(r, d, kind, draw);
}

void add_zoom_scenarios(ScenarioList& list) {
    add_per_kind_and_mode(list, "AFF_SPRZOOM", {Export::AFF_SPRZOOM}, draw_scaled);
}

const ScenarioFamily kZoom(add_zoom_scenarios);

}  // namespace

}  // namespace conformance
