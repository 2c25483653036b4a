// Direct-colour conversion: CONV_SPR32_64 on banks of direct 16-bit colours
// of every line coding, with and without default positions and with empty
// slots, in every mode; the bank after each of two conversions (a second
// one converts again) and the sprites drawn after the first. Banks it must
// leave alone: other colour sources, two-level banks, and flags without
// run-coded lines.
#include "draw_harness.h"
#include "scenario_grid.h"

namespace conformance {

namespace {

constexpr std::uint32_t kPlacements = 3;

void convert_and_draw(const Api& api, Digest& d, Random& r, const BankKind& kind, int) {
    for (const IndexForm form : {IndexForm::kOneLevel, IndexForm::kDefaultPositions}) {
        TestBank bank = random_bank(r, kind, form);
        api.CONV_SPR32_64(bank.data());
        bank.add_to(d);
        const std::vector<SpriteCall> calls = sprite_calls(r, bank, Sizing::kNatural, kPlacements);
        draw_calls(r, d, bank, calls,
                   [&api](const void* b, const TargetSurface* t, const SpriteCall& c) {
                       return api.AFF_SPR(b, t, c.x, c.y, c.index);
                   });
        api.CONV_SPR32_64(bank.data());
        bank.add_to(d);
    }
}

bool direct16(const BankKind& kind) { return kind.source == ColourSource::kDirect16; }

void convert_refused(const Api& api, Digest& d, Random& r, int) {
    for (const BankKind& kind : kBankKinds) {
        const IndexForm form = direct16(kind) ? IndexForm::kTwoLevel : IndexForm::kOneLevel;
        TestBank bank = random_bank(r, kind, form);
        api.CONV_SPR32_64(bank.data());
        bank.add_to(d);
        if (!direct16(kind)) continue;
        TestBank not_run_coded = random_bank(r, kind, IndexForm::kOneLevel);
        not_run_coded.set_flags(not_run_coded.flags() & ~SPRF_RUNS);
        api.CONV_SPR32_64(not_run_coded.data());
        not_run_coded.add_to(d);
    }
}

void add_direct_conversion_scenarios(ScenarioList& list) {
    const std::vector<Export> needs{Export::CONV_SPR32_64, Export::AFF_SPR};
    for (const BankKind& kind : kBankKinds) {
        if (!direct16(kind)) continue;
        add_per_mode(list, "CONV_SPR32_64." + kind_label(kind), needs,
                     [kind](const Api& api, Digest& d, Random& r, int mode) {
                         convert_and_draw(api, d, r, kind, mode);
                     });
    }
    add_per_mode(list, "CONV_SPR32_64.refused", {Export::CONV_SPR32_64}, convert_refused);
}

const ScenarioFamily kDirectConversion(add_direct_conversion_scenarios);

}  // namespace

}  // namespace conformance
