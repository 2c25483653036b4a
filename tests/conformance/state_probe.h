// Observing the library's global state from outside: what the drawing calls
// make of a known sprite over a known background depends on the mode, the
// fade, halving and level-scale tables and the effect tables.
#pragma once

#include <cstdint>

#include "digest.h"
#include "exports.h"

namespace conformance {

// Strengths and opacity the probe draws with.
struct ProbeColours {
    std::uint32_t opacity = 19;
    std::uint32_t red = 27, green = 9, blue = 14;
};

// Every drawing call the library exports draws the probe bank's sprite onto
// its own seeded target: inside the clip rectangle and across two of its
// corners, then asks for the empty slot and for the index past the count.
// The results and the target bytes go into the digest. Calls the library
// does not export yet are left out.
void probe_state(const Api& api, Digest& digest, std::uint32_t seed,
                 const ProbeColours& colours = {});

}  // namespace conformance
