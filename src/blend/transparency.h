// Variable and half transparency: entry points and members.
#pragma once

#include <cstdint>

#include "bank/line_coding.h"
#include "bank/line_layout.h"
#include "blend/blend_member.h"
#include "blend/half_transparency_ops.h"
#include "blend/transparency_ops.h"

namespace sprdll::blend {

//                                                                  flags key
using TrsFourPal16 = BlendMember<bank::FourKind, bank::Pal16, TrsOps16>;          // 0x074
using TrsFourPal32 = BlendMember<bank::FourKind, bank::Pal32, TrsOps16>;          // 0x078
using TrsHalfPal16 = BlendMember<bank::FourKindHalf, bank::Pal16, TrsOps16>;      // 0x274
using TrsHalfPal32 = BlendMember<bank::FourKindHalf, bank::Pal32, TrsOps16>;      // 0x278
using TrsFourPal32Mmx = BlendMember<bank::FourKind, bank::Pal32, TrsOpsMmx>;      // 0x078
using TrsHalfPal32Mmx = BlendMember<bank::FourKindHalf, bank::Pal32, TrsOpsMmx>;  // 0x278

using Trs50FourPal16 = BlendMember<bank::FourKind, bank::Pal16, Trs50Ops16>;          // 0x074
using Trs50FourPal32 = BlendMember<bank::FourKind, bank::Pal32, Trs50Ops16>;          // 0x078
using Trs50HalfPal16 = BlendMember<bank::FourKindHalf, bank::Pal16, Trs50Ops16>;      // 0x274
using Trs50HalfPal32 = BlendMember<bank::FourKindHalf, bank::Pal32, Trs50Ops16>;      // 0x278
using Trs50FourPal32Mmx = BlendMember<bank::FourKind, bank::Pal32, Trs50OpsMmx>;      // 0x078
using Trs50HalfPal32Mmx = BlendMember<bank::FourKindHalf, bank::Pal32, Trs50OpsMmx>;  // 0x278

// Returns kHandled without drawing for an empty slot, and kRefused when the lookup refuses the
// sprite or the flags and routine set have no member. The target is dereferenced once a member is
// chosen, so it must not be null. Opacity counts from 0 to 31, higher values keeping more of the
// sprite; larger arguments wrap, 33 acting as 1.
std::int32_t draw_transparent(const void* bank, const TargetSurface* target, std::int32_t x,
                              std::int32_t y, std::uint32_t index, std::uint32_t opacity);
// Returns the same statuses as draw_transparent. The routine sets differ in half shades: the
// 16-bit one leaves about three quarters of the target, a channel of 16 becoming 8 + 4 = 12, while
// the MMX one leaves half, 8.
std::int32_t draw_half_transparent(const void* bank, const TargetSurface* target, std::int32_t x,
                                   std::int32_t y, std::uint32_t index);

}  // namespace sprdll::blend
