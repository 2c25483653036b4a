// Entry of plain, scaled and two-level drawing: the bank walk, the default
// position, the refusals, and the routine choice.
#pragma once

#include <cstdint>

#include "sprdll.h"

namespace sprdll::draw {

std::int32_t draw_sprite(const void* bank, const TargetSurface* target, std::int32_t x,
                         std::int32_t y, std::uint32_t index);
std::int32_t draw_zoomed(const void* bank, const TargetSurface* target, std::int32_t x,
                         std::int32_t y, std::uint32_t drawn_width, std::uint32_t drawn_height,
                         std::uint32_t index);
std::int32_t draw_element(const void* bank, const TargetSurface* target, std::uint32_t group,
                          std::uint32_t element);

}  // namespace sprdll::draw
