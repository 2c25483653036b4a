// Conformance scenarios: seeded, deterministic calls through the exported
// functions whose observable results fold into one digest per scenario.
//
// Each family of functions has its own file of scenarios that registers
// itself at start-up:
//
//     void add_palette_scenarios(ScenarioList& list) {
//         list.push_back({"SPR_SAVPAL.round_trip", {Export::SPR_SAVPAL},
//                         [](const Api& api, Digest& d) { ... }});
//     }
//     const ScenarioFamily kPalette(add_palette_scenarios);
//
// A scenario starts on a freshly loaded library (all state as at load time)
// and lists the exports it calls; it is skipped while one of them is missing.
// Results must not depend on the platform: digest values and buffer bytes,
// never addresses or sizes of pointers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "digest.h"
#include "exports.h"

namespace conformance {

struct Scenario {
    std::string name;
    std::vector<Export> needs;
    std::function<void(const Api&, Digest&)> run;
};

using ScenarioList = std::vector<Scenario>;

// Registers a family's scenarios; define one at namespace scope per file.
class ScenarioFamily {
public:
    explicit ScenarioFamily(void (*add)(ScenarioList&));
};

// Every registered scenario, sorted by name (names are unique).
ScenarioList all_scenarios();

// The CpuModes every family covers.
inline constexpr int kAllModes[] = {0, 1, 2, 3};

}  // namespace conformance
