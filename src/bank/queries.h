// Bank queries, hot-spot editing and the 5:5:5 to 5:6:5 conversion of
// direct-colour banks. Results go through the caller's arrays of 32-bit
// integers; a field is written only when the sprite is found.
#pragma once

#include <cstdint>

#include "sprdll.h"

namespace sprdll::bank {

// The 32-bit entry count (groups, for a two-level bank).
std::int32_t sprite_count(const void* bank);

// out = {width, height}, or {0, 0} when the sprite is missing.
void sprite_size(const void* bank, std::uint32_t index, std::int32_t* out);

// out = {hot x, hot y} zero-extended from 16 bits; nothing written when the
// sprite is missing.
void hot_spot(const void* bank, std::uint32_t index, std::int32_t* out);

// Stores the low 16 bits of hot_x and hot_y as the sprite's hot spot.
void move_hot_spot(void* bank, std::int32_t hot_x, std::int32_t hot_y, std::uint32_t index);

// out = {left, top, width, height} of the clipped rectangle the sprite would
// cover with its hot spot at (x, y). Width and height start at 0; a field
// the computation does not reach keeps what it held.
void sprite_zone(const void* bank, const TargetSurface* target, std::int32_t x, std::int32_t y,
                 std::uint32_t index, std::int32_t* out);

// The same for an element of a two-level bank, drawn at (0, 0).
void element_zone(const void* bank, const TargetSurface* target, std::uint32_t group,
                  std::uint32_t element, std::int32_t* out);

// Rewrites every colour of a direct 16-bit bank from 5:5:5 to 5:6:5.
void convert_direct16_to_565(void* bank);

}  // namespace sprdll::bank
