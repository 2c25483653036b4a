// Start-up, shutdown and the effect-table front step of lighten and shadow.
#pragma once

#include <cstdint>

#include "core/results.h"
#include "core/tables.h"

namespace sprdll::core {

std::int32_t initialise(const char* cpu_name, const std::uint8_t* options);

// Returns both effect tables to the heap and forgets them, so that a later
// lighten or shadow draw builds them anew.
void release_effect_tables();

// In a 16-bit mode: builds the table on first use and makes it the current
// effect table. Returns false when the heap has no block for it.
bool prepare_effect_table(EffectKind kind);

}  // namespace sprdll::core
