// Transparent drawing: AFF_SPRTRS at every opacity from 0 to 31 and
// AFF_SPRTRS50, for every line coding and colour source in every mode (only
// paletted four-kind banks have routines; the rest are refused), and both
// refused on two-level banks.
#include "draw_harness.h"
#include "scenario_grid.h"

namespace conformance {

namespace {

constexpr std::uint32_t kPlacements = 10;
constexpr std::uint32_t kOpacities = 32;

void draw_banks(Random& r, Digest& d, const BankKind& kind, const SpriteDraw& draw) {
    draw_on_one_level(r, d, kind, Sizing::kNatural, kPlacements, draw);
    draw_on_two_level(r, d, kind, draw);
}

// The opacity runs through 0 to 31 with the calls, so that every sprite
// meets several of them.
void draw_transparent(const Api& api, Digest& d, Random& r, const BankKind& kind, int) {
    draw_banks(r, d, kind, [&api](const void* bank, const TargetSurface* t, const SpriteCall& c) {
        return api.AFF_SPRTRS(bank, t, c.x, c.y, c.index, c.serial % kOpacities);
    });
}

void draw_half_transparent(const Api& api, Digest& d, Random& r, const BankKind& kind, int) {
    draw_banks(r, d, kind, [&api](const void* bank, const TargetSurface* t, const SpriteCall& c) {
        return api.AFF_SPRTRS50(bank, t, c.x, c.y, c.index);
    });
}

// Paletted banks of four-kind lines, the only ones drawn.
bool has_routines(const BankKind& kind) {
    const bool paletted = kind.source == ColourSource::kPal16 || kind.source == ColourSource::kPal32;
    return paletted && kind.coding != LineCoding::kTwoKind;
}

// Each opacity over the same sprite and background.
void sweep_opacities(const Api& api, Digest& d, Random& r, const BankKind& kind, int) {
    const TestBank bank = random_bank(r, kind, IndexForm::kOneLevel);
    const std::vector<SpriteCall> placed = sprite_calls(r, bank, Sizing::kNatural, 1);
    const std::uint32_t seed = r.next();
    for (std::uint32_t opacity = 0; opacity < kOpacities; ++opacity) {
        const std::vector<SpriteCall> calls(1, placed.front());
        Random same_background(seed);
        draw_calls(same_background, d, bank, calls,
                   [&api, opacity](const void* b, const TargetSurface* t, const SpriteCall& c) {
                       return api.AFF_SPRTRS(b, t, c.x, c.y, c.index, opacity);
                   });
    }
}

void add_transparency_scenarios(ScenarioList& list) {
    add_per_kind_and_mode(list, "AFF_SPRTRS", {Export::AFF_SPRTRS}, draw_transparent);
    for (const BankKind& kind : kBankKinds) {
        if (!has_routines(kind)) continue;
        add_per_mode(list, "AFF_SPRTRS.opacities." + kind_label(kind), {Export::AFF_SPRTRS},
                     [kind](const Api& api, Digest& d, Random& r, int mode) {
                         sweep_opacities(api, d, r, kind, mode);
                     });
    }
    add_per_kind_and_mode(list, "AFF_SPRTRS50", {Export::AFF_SPRTRS50}, draw_half_transparent);
}

const ScenarioFamily kTransparency(add_transparency_scenarios);

}  // namespace

}  // namespace conformance
