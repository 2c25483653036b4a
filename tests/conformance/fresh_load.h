// Every scenario relies on a library loaded afresh, with all its state as
// at load time. A loader that keeps a library mapped after its last handle
// is closed (as glibc does for a library with unique symbols) would carry
// one scenario's tables into the next, and the outputs of two builds would
// differ by the order of the scenarios; the runner checks that first.
#pragma once

#include <string>

namespace conformance {

// Loads the library, configures a 16-bit mode, closes it and loads it
// again: the fade tables must be zero again. True when they are, or when
// the library lacks the calls needed to tell; otherwise `why` says what was
// seen.
bool reload_starts_fresh(const std::string& path, std::string& why);

}  // namespace conformance
