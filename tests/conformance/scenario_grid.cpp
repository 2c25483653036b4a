/*
 * Turns a scenario body into named list entries: one per mode, one per bank kind and mode, or a
 * single one without start-up. Each entry copies its body and seeds Random from its full name, so
 * its inputs do not depend on the other entries. add_per_kind_and_mode binds the kind and hands
 * over to add_per_mode, which configures the library before the body runs.
 */
#include "scenario_grid.h"

#include "modes.h"

namespace conformance {

void add_per_mode(ScenarioList& list, const std::string& name, std::vector<Export> needs,
                  const ModeBody& body) {
    needs.push_back(Export::SprDll_Init);
    for (const int mode : kAllModes) {
        const std::string full = name + "." + mode_name(mode);
        list.push_back({full, needs, [full, mode, body](const Api& api, Digest& d) {
                            Random r(seed_of(full));
                            d.add_i32(configure(api, mode));
                            body(api, d, r, mode);
                        }});
    }
}

void add_unconfigured(ScenarioList& list, const std::string& name,
                      const std::vector<Export>& needs, const ModeBody& body) {
    const std::string full = name + ".unconfigured";
    list.push_back({full, needs, [full, body](const Api& api, Digest& d) {
                        Random r(seed_of(full));
                        // No start-up call comes first, and -1 is passed as the mode, outside the
                        // 0 to 3 of kAllModes.
                        body(api, d, r, -1);
                    }});
}

void add_per_kind_and_mode(ScenarioList& list, const std::string& name,
                           const std::vector<Export>& needs, const KindModeBody& body,
                           KindFilter only) {
    for (const BankKind& kind : kBankKinds) {
        if (!only(kind)) continue;
        add_per_mode(list, name + "." + kind_label(kind), needs,
                     [kind, body](const Api& api, Digest& d, Random& r, int mode) {
                         body(api, d, r, kind, mode);
                     });
    }
}

}  // namespace conformance
