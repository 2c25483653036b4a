// The scaled drawing family: each member is one instance of ZoomMember, with
// the pixel operations of plain drawing.
#pragma once

#include "bank/line_coding.h"
#include "bank/line_layout.h"
#include "draw/plain_ops.h"
#include "draw/routines.h"

namespace sprdll::draw {

// 16-bit set                                                          format index
using ZoomTwoPal16 = ZoomMember<bank::TwoKind, bank::Pal16, PlainOps16>;             // 26
using ZoomTwoPal32 = ZoomMember<bank::TwoKind, bank::Pal32, PlainOps16>;             // 27
using ZoomTwoDirect16 = ZoomMember<bank::TwoKind, bank::Direct16, PlainOps16>;       // 28
using ZoomFourPal16 = ZoomMember<bank::FourKind, bank::Pal16, PlainOps16>;           // 38
using ZoomFourPal32 = ZoomMember<bank::FourKind, bank::Pal32, PlainOps16>;           // 39
using ZoomFourDirect16 = ZoomMember<bank::FourKind, bank::Direct16, PlainOps16>;     // 40
using ZoomHalfPal16 = ZoomMember<bank::FourKindHalf, bank::Pal16, PlainOps16>;       // 50
using ZoomHalfPal32 = ZoomMember<bank::FourKindHalf, bank::Pal32, PlainOps16>;       // 51
using ZoomHalfDirect16 = ZoomMember<bank::FourKindHalf, bank::Direct16, PlainOps16>; // 52

// MMX set: 32-bit palettes only
using ZoomTwoPal32Mmx = ZoomMember<bank::TwoKind, bank::Pal32, PlainOpsMmx>;        // 27
using ZoomFourPal32Mmx = ZoomMember<bank::FourKind, bank::Pal32, PlainOpsMmx>;      // 39
using ZoomHalfPal32Mmx = ZoomMember<bank::FourKindHalf, bank::Pal32, PlainOpsMmx>;  // 51

static_assert(ZoomTwoPal16::kFormatIndex == 26 && ZoomTwoPal32::kFormatIndex == 27 &&
              ZoomTwoDirect16::kFormatIndex == 28 && ZoomFourPal16::kFormatIndex == 38 &&
              ZoomFourPal32::kFormatIndex == 39 && ZoomFourDirect16::kFormatIndex == 40 &&
              ZoomHalfPal16::kFormatIndex == 50 && ZoomHalfPal32::kFormatIndex == 51 &&
              ZoomHalfDirect16::kFormatIndex == 52);
static_assert(ZoomTwoPal32Mmx::kFormatIndex == 27 && ZoomFourPal32Mmx::kFormatIndex == 39 &&
              ZoomHalfPal32Mmx::kFormatIndex == 51);

}  // namespace sprdll::draw
