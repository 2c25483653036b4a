// Palette recolouring: SPR_REPAL with counts 1, 256 and between, colour
// bytes up to 254 (greys among them) and SPR_OMBREPAL at every level from
// 0 to 31, each with the bank's own colours (null), a save area and a
// foreign source, for every palette form, then the sprites drawn with the
// result, in every mode and under random channel layouts; SPR_OMBREPAL
// also after a start-up in another mode, with the fade tables that left.
#include "draw_harness.h"
#include "modes.h"
#include "palette_support.h"
#include "scenario_grid.h"

namespace conformance {

namespace {

constexpr std::uint32_t kPlacements = 2;
constexpr std::uint32_t kLevels = 32;
constexpr std::uint32_t kRandomLayouts = 4;

const std::vector<Export> kFormNeeds{Export::SPR_CONVPAL16, Export::SPR_CONVPAL32};

void draw_sprites(const Api& api, Digest& d, Random& r, const TestBank& bank) {
    const std::vector<SpriteCall> calls = sprite_calls(r, bank, Sizing::kNatural, kPlacements);
    draw_calls(r, d, bank, calls, [&api](const void* b, const TargetSurface* t, const SpriteCall& c) {
        return api.AFF_SPR(b, t, c.x, c.y, c.index);
    });
}

// The source of the n-th call: the bank's own colours, the save area, or a
// foreign palette.
const void* source_for(std::uint32_t n, PaletteBuffer& saved, PaletteBuffer& foreign) {
    switch (n % 3) {
    case 0: return nullptr;
    case 1: return saved.data();
    default: break;
    }
    return foreign.data();
}

struct Tint {
    std::uint32_t count, red, green, blue;
};

Tint tint_for(Random& r, std::uint32_t n) {
    Tint t{};
    t.count = n == 0 ? 1 : n == 1 ? 256 : static_cast<std::uint32_t>(r.between(1, 256));
    t.red = r.below(255);
    t.green = n % 4 == 3 ? t.red : r.below(255);
    t.blue = n % 4 == 3 ? t.red : r.below(255);
    return t;
}

void tint(const Api& api, Digest& d, Random& r, int) {
    for (const PaletteForm form : kPaletteForms) {
        TestBank bank = palette_bank(api, r, form);
        PaletteBuffer saved(r);
        PaletteBuffer foreign(r);
        api.SPR_SAVPAL(bank.data(), saved.data());
        for (std::uint32_t n = 0; n < 8; ++n) {
            const Tint t = tint_for(r, n);
            api.SPR_REPAL(bank.data(), source_for(n, saved, foreign), t.count, t.red, t.green,
                          t.blue);
            bank.add_to(d);
        }
        saved.add_to(d);
        foreign.add_to(d);
        draw_sprites(api, d, r, bank);
    }
}

void shade(const Api& api, Digest& d, Random& r, int) {
    for (const PaletteForm form : kPaletteForms) {
        TestBank bank = palette_bank(api, r, form);
        PaletteBuffer saved(r);
        PaletteBuffer foreign(r);
        api.SPR_SAVPAL(bank.data(), saved.data());
        for (std::uint32_t level = 0; level < kLevels; ++level) {
            api.SPR_OMBREPAL(bank.data(), level, source_for(level, saved, foreign));
            bank.add_to(d);
        }
        saved.add_to(d);
        foreign.add_to(d);
        draw_sprites(api, d, r, bank);
    }
}

// A second start-up in the mode with the other routine set: from a 16-bit
// mode the fade tables stay as they were, from a 32-bit mode they are
// built.
void shade_reconfigured(const Api& api, Digest& d, Random& r, int mode) {
    d.add_i32(configure(api, mode ^ 2));
    shade(api, d, r, mode ^ 2);
}

void add_random_layouts(ScenarioList& list) {
    for (std::uint32_t k = 0; k < kRandomLayouts; ++k) {
        const std::string full = "SPR_REPAL.random_options." + std::to_string(k);
        std::vector<Export> needs{Export::SprDll_Init, Export::SPR_REPAL, Export::SPR_SAVPAL,
                                  Export::AFF_SPR};
        needs.insert(needs.end(), kFormNeeds.begin(), kFormNeeds.end());
        list.push_back({full, needs, [full](const Api& api, Digest& d) {
                            Random r(seed_of(full));
                            const Options options = random_options(r);
                            d.add_bytes(options.data(), options.size());
                            d.add_i32(init(api, kAcceptedCpu, options));
                            tint(api, d, r, options[0]);
                        }});
    }
}

void add_recolour_scenarios(ScenarioList& list) {
    std::vector<Export> tint_needs{Export::SPR_REPAL, Export::SPR_SAVPAL, Export::AFF_SPR};
    std::vector<Export> shade_needs{Export::SPR_OMBREPAL, Export::SPR_SAVPAL, Export::AFF_SPR};
    tint_needs.insert(tint_needs.end(), kFormNeeds.begin(), kFormNeeds.end());
    shade_needs.insert(shade_needs.end(), kFormNeeds.begin(), kFormNeeds.end());
    add_per_mode(list, "SPR_REPAL", tint_needs, tint);
    add_random_layouts(list);
    add_per_mode(list, "SPR_OMBREPAL", shade_needs, shade);
    add_per_mode(list, "SPR_OMBREPAL.reconfigured", shade_needs, shade_reconfigured);
}

const ScenarioFamily kRecolour(add_recolour_scenarios);

}  // namespace

}  // namespace conformance
