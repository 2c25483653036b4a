// Bank queries: GET_NBSPR, GET_SPRT, GET_SPRZ and GET_SPWZ on banks of
// every line coding and colour source, one-level with and without default
// positions and two-level, before start-up and in every mode. Out arrays
// are seeded and guarded, so the fields a call leaves alone show; the
// targets of the zone queries and the banks are digested too, though
// nothing may write them.
#include <functional>

#include "draw_harness.h"
#include "placement.h"
#include "scenario_grid.h"
#include "target_buffer.h"

namespace conformance {

namespace {

constexpr std::uint32_t kPlacements = 8;
constexpr std::array<IndexForm, 3> kForms{IndexForm::kOneLevel, IndexForm::kDefaultPositions,
                                          IndexForm::kTwoLevel};

void for_each_bank(Random& r, const std::function<void(const TestBank&)>& visit) {
    for (const BankKind& kind : kBankKinds) {
        for (const IndexForm form : kForms) visit(random_bank(r, kind, form));
    }
}

bool two_level(const TestBank& bank) { return !bank.groups.empty(); }

void count_sprites(const Api& api, Digest& d, Random& r, int) {
    for_each_bank(r, [&](const TestBank& bank) {
        d.add_i32(api.GET_NBSPR(bank.data()));
        bank.add_to(d);
    });
}

// Every index up to one past the count, and the largest; on a two-level
// bank every group.
void measure_sprites(const Api& api, Digest& d, Random& r, int) {
    for_each_bank(r, [&](const TestBank& bank) {
        for (std::uint32_t index = 0; index <= bank.count() + 1; ++index) {
            OutArray<2> size(r);
            api.GET_SPRT(bank.data(), index, size.data());
            size.add_to(d);
        }
        OutArray<2> size(r);
        api.GET_SPRT(bank.data(), 0xFFFFFFFFu, size.data());
        size.add_to(d);
        bank.add_to(d);
    });
}

void zone_of_sprites(const Api& api, Digest& d, Random& r, int) {
    for_each_bank(r, [&](const TestBank& bank) {
        // Two-level banks: every group as an index, refused.
        std::vector<SpriteCall> calls = sprite_calls(r, bank, Sizing::kNatural, kPlacements);
        for (std::uint32_t i = 0; two_level(bank) && i < bank.count(); ++i) {
            calls.push_back({i, 12, 8, 4, 4, kClips[0], 0});
        }
        for (const SpriteCall& c : calls) {
            const TargetBuffer target(r.next(), c.clip);
            OutArray<4> zone(r);
            api.GET_SPRZ(bank.data(), target.surface(), c.x, c.y, c.index, zone.data());
            zone.add_to(d);
            target.add_to(d);
        }
        bank.add_to(d);
    });
}

void zone_of_elements(const Api& api, Digest& d, Random& r, int) {
    for_each_bank(r, [&](const TestBank& bank) {
        if (!two_level(bank)) return;
        for (const ElementCall& c : element_calls(bank)) {
            const TargetBuffer target(r.next(), c.clip);
            OutArray<4> zone(r);
            api.GET_SPWZ(bank.data(), target.surface(), c.group, c.element, zone.data());
            zone.add_to(d);
            target.add_to(d);
        }
        bank.add_to(d);
    });
}

void add_query(ScenarioList& list, const std::string& name, Export query, const ModeBody& body) {
    add_unconfigured(list, name, {query}, body);
    add_per_mode(list, name, {query}, body);
}

void add_query_scenarios(ScenarioList& list) {
    add_query(list, "GET_NBSPR", Export::GET_NBSPR, count_sprites);
    add_query(list, "GET_SPRT", Export::GET_SPRT, measure_sprites);
    add_query(list, "GET_SPRZ", Export::GET_SPRZ, zone_of_sprites);
    add_query(list, "GET_SPWZ", Export::GET_SPWZ, zone_of_elements);
}

const ScenarioFamily kQueries(add_query_scenarios);

}  // namespace

}  // namespace conformance
