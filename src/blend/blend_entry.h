// Entry of the blended calls: the bank walk, the refusals, the routine
// choice, and the lighten and shadow front step.
#pragma once

#include <cstdint>

#include "blend/blend_routines.h"
#include "sprdll.h"

namespace sprdll::blend {

std::int32_t draw_transparent(const void* bank, const TargetSurface* target, std::int32_t x,
                              std::int32_t y, std::uint32_t index, std::uint32_t opacity);
std::int32_t draw_half_transparent(const void* bank, const TargetSurface* target, std::int32_t x,
                                   std::int32_t y, std::uint32_t index);
std::int32_t draw_alpha(const void* bank, const TargetSurface* target, std::int32_t x,
                        std::int32_t y, std::uint32_t index);
// Both build their 16-bit effect table on first use, and return 7 when the
// heap refuses it.
std::int32_t draw_lighten(const void* bank, const TargetSurface* target, std::int32_t x,
                          std::int32_t y, std::uint32_t index, Strengths strengths);
std::int32_t draw_shadow(const void* bank, const TargetSurface* target, std::int32_t x,
                         std::int32_t y, std::uint32_t index, Strengths strengths);

}  // namespace sprdll::blend
