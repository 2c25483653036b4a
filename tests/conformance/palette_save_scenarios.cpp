// Palette save and restore: SPR_SAVPAL into a seeded, guarded save area for
// every palette form (a 16-bit one, a 32-bit one as stored and converted,
// both palette bits, none), and SPR_RESTOPAL from a foreign source, from
// the save area and from the bank itself (null), also after the palette
// was darkened, in every mode.
#include "palette_support.h"
#include "scenario_grid.h"

namespace conformance {

namespace {

const std::vector<Export> kFormNeeds{Export::SPR_CONVPAL16, Export::SPR_CONVPAL32};

void save(const Api& api, Digest& d, Random& r, int) {
    for (const PaletteForm form : kPaletteForms) {
        const TestBank bank = palette_bank(api, r, form);
        PaletteBuffer area(r);
        api.SPR_SAVPAL(bank.data(), area.data());
        area.add_to(d);
        bank.add_to(d);
    }
}

void restore(const Api& api, Digest& d, Random& r, int) {
    for (const PaletteForm form : kPaletteForms) {
        TestBank bank = palette_bank(api, r, form);
        PaletteBuffer saved(r);
        PaletteBuffer foreign(r);
        api.SPR_SAVPAL(bank.data(), saved.data());
        api.SPR_RESTOPAL(bank.data(), foreign.data());
        bank.add_to(d);
        api.SPR_RESTOPAL(bank.data(), saved.data());
        bank.add_to(d);
        api.SPR_RESTOPAL(bank.data(), nullptr);
        bank.add_to(d);
        api.SPR_OMBREPAL(bank.data(), r.level(), nullptr);
        bank.add_to(d);
        api.SPR_RESTOPAL(bank.data(), nullptr);
        bank.add_to(d);
        api.SPR_RESTOPAL(bank.data(), saved.data());
        bank.add_to(d);
        saved.add_to(d);
        foreign.add_to(d);
    }
}

std::vector<Export> with_forms(std::vector<Export> needs) {
    needs.insert(needs.end(), kFormNeeds.begin(), kFormNeeds.end());
    return needs;
}

void add_palette_save_scenarios(ScenarioList& list) {
    add_per_mode(list, "SPR_SAVPAL", with_forms({Export::SPR_SAVPAL}), save);
    add_per_mode(list, "SPR_RESTOPAL",
                 with_forms({Export::SPR_RESTOPAL, Export::SPR_SAVPAL, Export::SPR_OMBREPAL}),
                 restore);
}

const ScenarioFamily kPaletteSave(add_palette_save_scenarios);

}  // namespace

}  // namespace conformance
