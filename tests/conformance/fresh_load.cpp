#include "fresh_load.h"

#include <cstdint>
#include <vector>

#include "bank_bytes.h"
#include "library.h"
#include "modes.h"

namespace conformance {

namespace {

// A bank of flags 0x004 alone whose 16-bit palette is white, and nothing
// else. SPR_OMBREPAL at level 0 keeps 31/32 of each entry after a 16-bit
// start-up, and writes 0 with zero fade tables.
std::vector<std::uint8_t> white_palette_bank() {
    std::vector<std::uint8_t> bank;
    put_u32(bank, SPRF_PAL16);
    for (int i = 0; i < 256; ++i) put_u16(bank, 0x7FFF);
    put_u32(bank, 0);  // no sprites
    return bank;
}

std::uint32_t first_entry_after_shade(const Api& api) {
    std::vector<std::uint8_t> bank = white_palette_bank();
    api.SPR_OMBREPAL(bank.data(), 0, nullptr);
    return bank[4] | std::uint32_t{bank[5]} << 8;
}

bool can_tell(const Api& api) {
    return api.has(Export::SprDll_Init) && api.has(Export::SPR_OMBREPAL);
}

}  // namespace

bool reload_starts_fresh(const std::string& path, std::string& why) {
    {
        const LoadedLibrary library(path);
        const Api api = bind_exports([&](const char* name) { return library.by_name(name); });
        if (!library.loaded() || !can_tell(api)) return true;
        configure(api, 1);
        if (first_entry_after_shade(api) == 0) return true;  // no fade tables at all: no telling
    }
    const LoadedLibrary again(path);
    if (!again.loaded()) return true;  // reported by the scenario runs
    const Api api = bind_exports([&](const char* name) { return again.by_name(name); });
    const std::uint32_t entry = first_entry_after_shade(api);
    if (entry == 0) return true;
    why = "a reload keeps the fade tables of the previous load (white shades to " +
          std::to_string(entry) + ", not 0); the loader did not unload the library";
    return false;
}

}  // namespace conformance
