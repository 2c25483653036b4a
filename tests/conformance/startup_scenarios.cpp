// Start-up and shutdown: SprDll_Init and SprDll_Free. Their effect on the
// global state is observed through the drawing calls (state_probe.h).
#include <array>
#include <cstdint>
#include <string>

#include "modes.h"
#include "random.h"
#include "scenario.h"
#include "state_probe.h"

namespace conformance {

namespace {

constexpr std::array<const char*, 2> kRefusedCpus = {"PentiumII", "PentiumPro"};

// Accepted names: the usual one, and names close to a refused one that
// differ in case, length or a byte.
struct NamedCpu {
    const char* label;
    const char* name;
};
constexpr std::array<NamedCpu, 8> kAcceptedCpus{{
    {"Pentium", "Pentium"},
    {"pentiumpro", "pentiumpro"},
    {"PENTIUMII", "PENTIUMII"},
    {"PentiumIII", "PentiumIII"},
    {"PentiumII_space", "PentiumII "},
    {"PentiumPr", "PentiumPr"},
    {"PentiumProMMX", "PentiumProMMX"},
    {"empty", ""},
}};

const std::vector<Export> kInitNeeds{Export::SprDll_Init};

// Each mode configured on a fresh library, and the refused names, on a fresh
// library (the state stays as loaded) and after a configuration (which
// stays).
void add_mode_scenarios(ScenarioList& list) {
    for (const int mode : kAllModes) {
        const Options options = options_for(mode);
        list.push_back({"SprDll_Init." + mode_name(mode), kInitNeeds,
                        [options](const Api& api, Digest& d) {
                            d.add_i32(init(api, kAcceptedCpu, options));
                            probe_state(api, d, 0x1000u + options[0]);
                        }});
        for (const char* cpu : kRefusedCpus) {
            list.push_back({"SprDll_Init.refused." + std::string(cpu) + "." + mode_name(mode),
                            kInitNeeds, [options, cpu](const Api& api, Digest& d) {
                                d.add_i32(init(api, cpu, options));
                                probe_state(api, d, 0x2000u + options[0]);
                            }});
        }
        list.push_back({"SprDll_Init.refused_after_configured." + mode_name(mode), kInitNeeds,
                        [options](const Api& api, Digest& d) {
                            d.add_i32(init(api, kAcceptedCpu, options));
                            d.add_i32(init(api, kRefusedCpus[0], options_for(options[0] ^ 1)));
                            d.add_i32(init(api, kRefusedCpus[1], options_for(options[0] ^ 2)));
                            probe_state(api, d, 0x3000u + options[0]);
                        }});
    }
}

void add_accepted_name_scenarios(ScenarioList& list) {
    for (const NamedCpu& cpu : kAcceptedCpus) {
        list.push_back({std::string("SprDll_Init.accepted.") + cpu.label, kInitNeeds,
                        [cpu](const Api& api, Digest& d) {
                            d.add_i32(init(api, cpu.name, options_for(0)));
                            probe_state(api, d, 0x4000u);
                        }});
    }
}

// A second start-up rebuilds the mode's tables; effect tables built under
// the first stay as they were.
void add_reinit_scenarios(ScenarioList& list) {
    for (const int from : kAllModes) {
        for (const int to : kAllModes) {
            if (from == to) continue;
            list.push_back({"SprDll_Init.reinit." + mode_name(from) + "_to_" + mode_name(to),
                            kInitNeeds, [from, to](const Api& api, Digest& d) {
                                d.add_i32(init(api, kAcceptedCpu, options_for(from)));
                                probe_state(api, d, 0x5000u);
                                d.add_i32(init(api, kAcceptedCpu, options_for(to)));
                                probe_state(api, d, 0x5001u);
                            }});
        }
    }
}

void add_random_option_scenarios(ScenarioList& list) {
    for (std::uint32_t k = 0; k < 8; ++k) {
        list.push_back({"SprDll_Init.random_options." + std::to_string(k), kInitNeeds,
                        [k](const Api& api, Digest& d) {
                            Random r(0x6000u + k);
                            const Options options = random_options(r);
                            d.add_bytes(options.data(), options.size());
                            d.add_i32(init(api, kAcceptedCpu, options));
                            probe_state(api, d, 0x6000u + k);
                        }});
    }
}

void add_init_scenarios(ScenarioList& list) {
    add_mode_scenarios(list);
    add_accepted_name_scenarios(list);
    add_reinit_scenarios(list);
    add_random_option_scenarios(list);
}

void add_free_scenarios(ScenarioList& list) {
    const std::vector<Export> needs{Export::SprDll_Init, Export::SprDll_Free};
    list.push_back({"SprDll_Free.unconfigured", needs, [](const Api& api, Digest& d) {
                        api.SprDll_Free();
                        probe_state(api, d, 0x7000u);
                        api.SprDll_Free();
                    }});
    for (const int mode : kAllModes) {
        const Options options = options_for(mode);
        // Nothing built yet: nothing to release, and the tables of the mode
        // stay.
        list.push_back({"SprDll_Free.before_effects." + mode_name(mode), needs,
                        [options](const Api& api, Digest& d) {
                            d.add_i32(init(api, kAcceptedCpu, options));
                            api.SprDll_Free();
                            probe_state(api, d, 0x7100u + options[0]);
                            api.SprDll_Free();
                        }});
        // Released tables are built anew by the next lighten or shadow draw;
        // a second release in a row releases nothing.
        list.push_back({"SprDll_Free.after_effects." + mode_name(mode), needs,
                        [options](const Api& api, Digest& d) {
                            d.add_i32(init(api, kAcceptedCpu, options));
                            probe_state(api, d, 0x7200u + options[0]);
                            api.SprDll_Free();
                            probe_state(api, d, 0x7300u + options[0]);
                            api.SprDll_Free();
                            api.SprDll_Free();
                        }});
    }
    // Tables built after a release take the options in force then.
    list.push_back({"SprDll_Free.rebuild_with_new_options", needs,
                    [](const Api& api, Digest& d) {
                        d.add_i32(init(api, kAcceptedCpu, options_for(0)));
                        probe_state(api, d, 0x7400u);
                        api.SprDll_Free();
                        d.add_i32(init(api, kAcceptedCpu, options_for(1)));
                        probe_state(api, d, 0x7401u);
                        api.SprDll_Free();
                    }});
}

const ScenarioFamily kInit(add_init_scenarios);
const ScenarioFamily kFree(add_free_scenarios);

}  // namespace

}  // namespace conformance
