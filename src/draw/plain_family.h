// The plain drawing family: each member is one instance of PlainMember.
#pragma once

#include "bank/line_coding.h"
#include "bank/line_layout.h"
#include "draw/plain_ops.h"
#include "draw/routines.h"

namespace sprdll::draw {

using bank::Direct16;
using bank::Direct32;
using bank::FourKind;
using bank::FourKindHalf;
using bank::Pal16;
using bank::Pal32;
using bank::TwoKind;

// 16-bit set                                              format index
using PlainTwoPal16 = PlainMember<TwoKind, Pal16, PlainOps16>;           // 26
using PlainTwoPal32 = PlainMember<TwoKind, Pal32, PlainOps16>;           // 27
using PlainTwoDirect16 = PlainMember<TwoKind, Direct16, PlainOps16>;     // 28
using PlainFourPal16 = PlainMember<FourKind, Pal16, PlainOps16>;         // 38
using PlainFourPal32 = PlainMember<FourKind, Pal32, PlainOps16>;         // 39
using PlainFourDirect16 = PlainMember<FourKind, Direct16, PlainOps16>;   // 40
using PlainHalfPal16 = PlainMember<FourKindHalf, Pal16, PlainOps16>;     // 50
using PlainHalfPal32 = PlainMember<FourKindHalf, Pal32, PlainOps16>;     // 51
using PlainHalfDirect16 = PlainMember<FourKindHalf, Direct16, PlainOps16>;  // 52

// MMX set
using PlainTwoPal32Mmx = PlainMember<TwoKind, Pal32, PlainOpsMmx>;             // 27
using PlainTwoDirect32Mmx = PlainMember<TwoKind, Direct32, PlainOpsMmx>;       // 32
using PlainFourPal32Mmx = PlainMember<FourKind, Pal32, PlainOpsMmx>;           // 39
using PlainFourDirect32Mmx = PlainMember<FourKind, Direct32, PlainOpsMmx>;     // 44
using PlainHalfPal32Mmx = PlainMember<FourKindHalf, Pal32, PlainOpsMmx>;       // 51
using PlainHalfDirect32Mmx = PlainMember<FourKindHalf, Direct32, PlainOpsMmx>; // 56

static_assert(PlainTwoPal16::kFormatIndex == 26 && PlainTwoPal32::kFormatIndex == 27 &&
              PlainTwoDirect16::kFormatIndex == 28 && PlainFourPal16::kFormatIndex == 38 &&
              PlainFourPal32::kFormatIndex == 39 && PlainFourDirect16::kFormatIndex == 40 &&
              PlainHalfPal16::kFormatIndex == 50 && PlainHalfPal32::kFormatIndex == 51 &&
              PlainHalfDirect16::kFormatIndex == 52);
static_assert(PlainTwoPal32Mmx::kFormatIndex == 27 && PlainTwoDirect32Mmx::kFormatIndex == 32 &&
              PlainFourPal32Mmx::kFormatIndex == 39 && PlainFourDirect32Mmx::kFormatIndex == 44 &&
              PlainHalfPal32Mmx::kFormatIndex == 51 && PlainHalfDirect32Mmx::kFormatIndex == 56);

}  // namespace sprdll::draw
