// The results the exported calls return.
#pragma once

#include <cstdint>

namespace sprdll::core {

// Drawing calls: handled (drawn, wholly clipped, or an empty slot) or refused.
inline constexpr std::int32_t kRefused = 0;
inline constexpr std::int32_t kHandled = 1;
// A lighten or shadow draw whose effect table the heap refused.
inline constexpr std::int32_t kEffectTableUnavailable = 7;
// Start-up: configured, or the processor name was refused.
inline constexpr std::int32_t kInitConfigured = 0;
inline constexpr std::int32_t kInitRefused = 1;

}  // namespace sprdll::core
