// Hot spots: GET_SPROFF on every index, and MOD_SPROFF with values inside
// and outside 16 bits, negative ones included, read back and then seen by
// the drawing and zone calls, on banks of every line coding and colour
// source, before start-up and in every mode. Indices not below the count,
// empty slots and two-level banks change and write nothing.
#include <functional>

#include "draw_harness.h"
#include "placement.h"
#include "scenario_grid.h"
#include "target_buffer.h"

namespace conformance {

namespace {

constexpr std::array<IndexForm, 3> kForms{IndexForm::kOneLevel, IndexForm::kDefaultPositions,
                                          IndexForm::kTwoLevel};

void read_hot_spots(const Api& api, Digest& d, const TestBank& bank, Random& r) {
    for (std::uint32_t index = 0; index <= bank.count() + 1; ++index) {
        OutArray<2> hot(r);
        api.GET_SPROFF(bank.data(), index, hot.data());
        hot.add_to(d);
    }
    OutArray<2> hot(r);
    api.GET_SPROFF(bank.data(), 0xFFFFFFFFu, hot.data());
    hot.add_to(d);
}

void get_hot_spots(const Api& api, Digest& d, Random& r, int) {
    for (const BankKind& kind : kBankKinds) {
        for (const IndexForm form : kForms) {
            const TestBank bank = random_bank(r, kind, form);
            read_hot_spots(api, d, bank, r);
            bank.add_to(d);
        }
    }
}

// Small, negative, and with bits above the low 16.
std::int32_t hot_value(Random& r) {
    switch (r.below(3)) {
    case 0: return r.between(-6, 14);
    case 1: return r.between(-40, -1);
    default: break;
    }
    return static_cast<std::int32_t>(r.next());
}

// The sprites after the move, drawn and measured where the hot spot decides
// where they land.
void observe_moved(const Api& api, Digest& d, Random& r, const TestBank& bank) {
    for (std::uint32_t index = 0; index < bank.slots.size(); ++index) {
        const TargetBuffer target(r.next());
        d.add_i32(api.AFF_SPR(bank.data(), target.surface(), 14, 9, index));
        target.add_to(d);
        OutArray<4> zone(r);
        api.GET_SPRZ(bank.data(), target.surface(), 14, 9, index, zone.data());
        zone.add_to(d);
    }
}

void move_hot_spots(const Api& api, Digest& d, Random& r, int) {
    for (const BankKind& kind : kBankKinds) {
        for (const IndexForm form : kForms) {
            TestBank bank = random_bank(r, kind, form);
            for (std::uint32_t index = 0; index <= bank.count() + 1; ++index) {
                const std::int32_t hot_x = hot_value(r);
                const std::int32_t hot_y = hot_value(r);
                api.MOD_SPROFF(bank.data(), hot_x, hot_y, index);
                bank.add_to(d);
            }
            api.MOD_SPROFF(bank.data(), 3, 3, 0xFFFFFFFFu);
            bank.add_to(d);
            read_hot_spots(api, d, bank, r);
            observe_moved(api, d, r, bank);
        }
    }
}

void add_hot_spot_scenarios(ScenarioList& list) {
    const std::vector<Export> reading{Export::GET_SPROFF};
    const std::vector<Export> moving{Export::MOD_SPROFF, Export::GET_SPROFF, Export::AFF_SPR,
                                     Export::GET_SPRZ};
    add_unconfigured(list, "GET_SPROFF", reading, get_hot_spots);
    add_per_mode(list, "GET_SPROFF", reading, get_hot_spots);
    add_unconfigured(list, "MOD_SPROFF", moving, move_hot_spots);
    add_per_mode(list, "MOD_SPROFF", moving, move_hot_spots);
}

const ScenarioFamily kHotSpots(add_hot_spot_scenarios);

}  // namespace

}  // namespace conformance
