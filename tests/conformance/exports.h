// The library's 25 exported functions as a game sees them: names looked up at
// run time, ordinals 1 to 25 in the order of this table, and a table of typed
// function pointers that the scenarios call through.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "sprdll.h"

namespace conformance {

enum class Export : std::size_t {
    AFF_SPR, AFF_SPRALPHA, AFF_SPRECL, AFF_SPROMB, AFF_SPRTRS, AFF_SPRTRS50, AFF_SPRZOOM,
    AFF_SPW, CONV_SPR32_64, GET_NBSPR, GET_SPROFF, GET_SPRT, GET_SPRZ, GET_SPWZ, MOD_SPROFF,
    SPR_COLLISION, SPR_CONVPAL16, SPR_CONVPAL32, SPR_OMBREPAL, SPR_REPAL, SPR_RESTOPAL,
    SPR_SAVPAL, SPW_COLLISION, SprDll_Free, SprDll_Init,
};
inline constexpr std::size_t kExportCount = 25;

// Export names, alphabetical; the ordinal of entry i is i + 1.
inline constexpr std::array<const char*, kExportCount> kExportNames = {
    "AFF_SPR", "AFF_SPRALPHA", "AFF_SPRECL", "AFF_SPROMB", "AFF_SPRTRS", "AFF_SPRTRS50",
    "AFF_SPRZOOM", "AFF_SPW", "CONV_SPR32_64", "GET_NBSPR", "GET_SPROFF", "GET_SPRT",
    "GET_SPRZ", "GET_SPWZ", "MOD_SPROFF", "SPR_COLLISION", "SPR_CONVPAL16", "SPR_CONVPAL32",
    "SPR_OMBREPAL", "SPR_REPAL", "SPR_RESTOPAL", "SPR_SAVPAL", "SPW_COLLISION",
    "SprDll_Free", "SprDll_Init",
};

constexpr std::size_t index_of(Export e) { return static_cast<std::size_t>(e); }
constexpr const char* name_of(Export e) { return kExportNames[index_of(e)]; }
constexpr unsigned ordinal_of(Export e) { return static_cast<unsigned>(index_of(e)) + 1u; }

// The generic shape of a looked-up symbol, before it gets its real type.
using RawFunction = void (*)();

// Typed pointers to the exports of one loaded library; null where the
// library does not export the name (not implemented yet).
struct Api {
    decltype(&::AFF_SPR) AFF_SPR = nullptr;
    decltype(&::AFF_SPRALPHA) AFF_SPRALPHA = nullptr;
    decltype(&::AFF_SPRECL) AFF_SPRECL = nullptr;
    decltype(&::AFF_SPROMB) AFF_SPROMB = nullptr;
    decltype(&::AFF_SPRTRS) AFF_SPRTRS = nullptr;
    decltype(&::AFF_SPRTRS50) AFF_SPRTRS50 = nullptr;
    decltype(&::AFF_SPRZOOM) AFF_SPRZOOM = nullptr;
    decltype(&::AFF_SPW) AFF_SPW = nullptr;
    decltype(&::CONV_SPR32_64) CONV_SPR32_64 = nullptr;
    decltype(&::GET_NBSPR) GET_NBSPR = nullptr;
    decltype(&::GET_SPROFF) GET_SPROFF = nullptr;
    decltype(&::GET_SPRT) GET_SPRT = nullptr;
    decltype(&::GET_SPRZ) GET_SPRZ = nullptr;
    decltype(&::GET_SPWZ) GET_SPWZ = nullptr;
    decltype(&::MOD_SPROFF) MOD_SPROFF = nullptr;
    decltype(&::SPR_COLLISION) SPR_COLLISION = nullptr;
    decltype(&::SPR_CONVPAL16) SPR_CONVPAL16 = nullptr;
    decltype(&::SPR_CONVPAL32) SPR_CONVPAL32 = nullptr;
    decltype(&::SPR_OMBREPAL) SPR_OMBREPAL = nullptr;
    decltype(&::SPR_REPAL) SPR_REPAL = nullptr;
    decltype(&::SPR_RESTOPAL) SPR_RESTOPAL = nullptr;
    decltype(&::SPR_SAVPAL) SPR_SAVPAL = nullptr;
    decltype(&::SPW_COLLISION) SPW_COLLISION = nullptr;
    decltype(&::SprDll_Free) SprDll_Free = nullptr;
    decltype(&::SprDll_Init) SprDll_Init = nullptr;

    std::array<bool, kExportCount> present{};
    bool has(Export e) const { return present[index_of(e)]; }
};

// Fills the table from a lookup: address_of(name) returns the symbol or null.
template <class Lookup>
Api bind_exports(Lookup address_of) {
    Api api;
    auto bind = [&](Export e, auto& slot) {
        const RawFunction raw = address_of(name_of(e));
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(raw);
        api.present[index_of(e)] = raw != nullptr;
    };
    bind(Export::AFF_SPR, api.AFF_SPR);
    bind(Export::AFF_SPRALPHA, api.AFF_SPRALPHA);
    bind(Export::AFF_SPRECL, api.AFF_SPRECL);
    bind(Export::AFF_SPROMB, api.AFF_SPROMB);
    bind(Export::AFF_SPRTRS, api.AFF_SPRTRS);
    bind(Export::AFF_SPRTRS50, api.AFF_SPRTRS50);
    bind(Export::AFF_SPRZOOM, api.AFF_SPRZOOM);
    bind(Export::AFF_SPW, api.AFF_SPW);
    bind(Export::CONV_SPR32_64, api.CONV_SPR32_64);
    bind(Export::GET_NBSPR, api.GET_NBSPR);
    bind(Export::GET_SPROFF, api.GET_SPROFF);
    bind(Export::GET_SPRT, api.GET_SPRT);
    bind(Export::GET_SPRZ, api.GET_SPRZ);
    bind(Export::GET_SPWZ, api.GET_SPWZ);
    bind(Export::MOD_SPROFF, api.MOD_SPROFF);
    bind(Export::SPR_COLLISION, api.SPR_COLLISION);
    bind(Export::SPR_CONVPAL16, api.SPR_CONVPAL16);
    bind(Export::SPR_CONVPAL32, api.SPR_CONVPAL32);
    bind(Export::SPR_OMBREPAL, api.SPR_OMBREPAL);
    bind(Export::SPR_REPAL, api.SPR_REPAL);
    bind(Export::SPR_RESTOPAL, api.SPR_RESTOPAL);
    bind(Export::SPR_SAVPAL, api.SPR_SAVPAL);
    bind(Export::SPW_COLLISION, api.SPW_COLLISION);
    bind(Export::SprDll_Free, api.SprDll_Free);
    bind(Export::SprDll_Init, api.SprDll_Init);
    return api;
}

}  // namespace conformance
