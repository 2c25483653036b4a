// Lighten and shadow drawing: AFF_SPRECL and AFF_SPROMB with strength
// triples from (0, 0, 0) to (31, 31, 31), for every line coding and colour
// source in every mode, refused on two-level banks; the two calls
// interleaved (each makes its own table current), and drawing again after
// SprDll_Free (the tables are built anew). Each scenario ends with
// SprDll_Free, as a game does.
#include "draw_harness.h"
#include "modes.h"
#include "scenario_grid.h"

namespace conformance {

namespace {

constexpr std::uint32_t kPlacements = 10;

struct Strengths {
    std::uint32_t red, green, blue;
};

// None, full, then random triples.
Strengths strengths_for(Random& r, std::uint32_t serial) {
    if (serial % 8 == 0) return {0, 0, 0};
    if (serial % 8 == 1) return {31, 31, 31};
    Strengths s{};
    s.red = r.level();
    s.green = r.level();
    s.blue = r.level();
    return s;
}

SpriteDraw lighten(const Api& api, Random& r) {
    return [&api, &r](const void* bank, const TargetSurface* t, const SpriteCall& c) {
        const Strengths s = strengths_for(r, c.serial);
        return api.AFF_SPRECL(bank, t, c.x, c.y, c.index, s.red, s.green, s.blue);
    };
}

SpriteDraw shadow(const Api& api, Random& r) {
    return [&api, &r](const void* bank, const TargetSurface* t, const SpriteCall& c) {
        const Strengths s = strengths_for(r, c.serial);
        return api.AFF_SPROMB(bank, t, c.x, c.y, c.index, s.red, s.green, s.blue);
    };
}

void draw_banks(Random& r, Digest& d, const BankKind& kind, const SpriteDraw& draw) {
    draw_on_one_level(r, d, kind, Sizing::kNatural, kPlacements, draw);
    draw_on_two_level(r, d, kind, draw);
}

void draw_lighten(const Api& api, Digest& d, Random& r, const BankKind& kind, int) {
    draw_banks(r, d, kind, lighten(api, r));
    api.SprDll_Free();
}

void draw_shadow(const Api& api, Digest& d, Random& r, const BankKind& kind, int) {
    draw_banks(r, d, kind, shadow(api, r));
    api.SprDll_Free();
}

// Lighten and shadow in turn on the same calls.
void draw_interleaved(const Api& api, Digest& d, Random& r, const BankKind& kind, int) {
    const SpriteDraw light = lighten(api, r);
    const SpriteDraw dark = shadow(api, r);
    draw_banks(r, d, kind, [&](const void* bank, const TargetSurface* t, const SpriteCall& c) {
        return (c.serial % 2 == 0 ? light : dark)(bank, t, c);
    });
    api.SprDll_Free();
}

// Tables released and built again, once under another mode's options.
void draw_after_free(const Api& api, Digest& d, Random& r, int mode) {
    const BankKind kind{LineCoding::kFourKind, ColourSource::kPal16};
    const SpriteDraw light = lighten(api, r);
    const SpriteDraw dark = shadow(api, r);
    for (int round = 0; round < 3; ++round) {
        draw_banks(r, d, kind, light);
        draw_banks(r, d, kind, dark);
        api.SprDll_Free();
        if (round == 1) d.add_i32(configure(api, mode ^ 1));
    }
}

void add_effect_scenarios(ScenarioList& list) {
    const std::vector<Export> both{Export::AFF_SPRECL, Export::AFF_SPROMB, Export::SprDll_Free};
    add_per_kind_and_mode(list, "AFF_SPRECL", {Export::AFF_SPRECL, Export::SprDll_Free},
                          draw_lighten);
    add_per_kind_and_mode(list, "AFF_SPROMB", {Export::AFF_SPROMB, Export::SprDll_Free},
                          draw_shadow);
    add_per_kind_and_mode(list, "AFF_SPRECL_SPROMB.interleaved", both, draw_interleaved,
                          four_kind);
    add_per_mode(list, "AFF_SPRECL_SPROMB.after_free", both, draw_after_free);
}

const ScenarioFamily kEffects(add_effect_scenarios);

}  // namespace

}  // namespace conformance
