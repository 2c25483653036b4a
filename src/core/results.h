// The results the exported calls return, named once in the public header.
#pragma once

#include <cstdint>

#include "sprdll.h"

namespace sprdll::core {

// Drawing calls: handled (drawn, wholly clipped, or an empty slot) or refused.
inline constexpr std::int32_t kRefused = SPRDLL_REFUSED;
inline constexpr std::int32_t kHandled = SPRDLL_HANDLED;
// A lighten or shadow draw whose effect table the heap refused.
inline constexpr std::int32_t kEffectTableUnavailable = SPRDLL_EFFECT_TABLE_UNAVAILABLE;
// Start-up: configured, or the processor name was refused.
inline constexpr std::int32_t kInitConfigured = SPRDLL_INIT_OK;
inline constexpr std::int32_t kInitRefused = SPRDLL_INIT_REFUSED;

}  // namespace sprdll::core
