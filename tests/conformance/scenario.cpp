#include "scenario.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace conformance {

namespace {

// Filled during static initialisation, so kept behind a function.
std::vector<void (*)(ScenarioList&)>& families() {
    static std::vector<void (*)(ScenarioList&)> list;
    return list;
}

}  // namespace

ScenarioFamily::ScenarioFamily(void (*add)(ScenarioList&)) { families().push_back(add); }

ScenarioList all_scenarios() {
    ScenarioList list;
    for (auto add : families()) add(list);
    // Registration order follows the link order; the run order must not.
    std::sort(list.begin(), list.end(),
              [](const Scenario& a, const Scenario& b) { return a.name < b.name; });
    const auto same_name = [](const Scenario& a, const Scenario& b) { return a.name == b.name; };
    const auto twin = std::adjacent_find(list.begin(), list.end(), same_name);
    if (twin != list.end()) {
        std::fprintf(stderr, "two scenarios are named %s\n", twin->name.c_str());
        std::exit(2);
    }
    return list;
}

}  // namespace conformance
