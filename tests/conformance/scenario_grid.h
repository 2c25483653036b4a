// Scenario lists over the grid of bank kinds and modes. Each scenario
// configures the library in its mode (the result goes into the digest),
// seeds its generator from its own name and runs its body.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "random.h"
#include "scenario.h"
#include "test_bank.h"

namespace conformance {

using ModeBody = std::function<void(const Api&, Digest&, Random&, int mode)>;
using KindModeBody =
    std::function<void(const Api&, Digest&, Random&, const BankKind&, int mode)>;

// "NAME.modeM" for every mode. SprDll_Init is added to the needs.
void add_per_mode(ScenarioList& list, const std::string& name, std::vector<Export> needs,
                  const ModeBody& body);

// "NAME.unconfigured": on the library as loaded, before any SprDll_Init;
// the body sees the mode as -1.
void add_unconfigured(ScenarioList& list, const std::string& name,
                      const std::vector<Export>& needs, const ModeBody& body);

using KindFilter = bool (*)(const BankKind&);
inline bool any_kind(const BankKind&) { return true; }
// Kinds whose lines have blend and shade runs.
inline bool four_kind(const BankKind& kind) { return kind.coding != LineCoding::kTwoKind; }

// "NAME.KIND.modeM" for every bank kind (that passes the filter) and mode.
void add_per_kind_and_mode(ScenarioList& list, const std::string& name,
                           const std::vector<Export>& needs, const KindModeBody& body,
                           KindFilter only = any_kind);

}  // namespace conformance
