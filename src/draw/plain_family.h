// The plain drawing family: each member is one instance of PlainMember.
//
// How member names are made (here, in zoom_family.h and in
// blend/blend_families.h): operation + coding + colour source [+ Mmx].
//   operation  Plain (natural size), Zoom (scaled), Trs (variable opacity),
//              Trs50 (50 %), Alpha (coverage mask), Effect (table-driven
//              lighten or shadow, 16-bit), Lighten / Shadow (32-bit)
//   coding     Two = TwoKind (skip, copy), Four = FourKind with level
//              shades, Half = FourKind with half shades (FourKindHalf)
//   source     Pal16, Pal32 (indices into a 16- or 32-bit palette), Indexed
//              (indices, palette unread), Direct16, Direct32
//   Mmx        the 32-bit routine set (32-bit pixels, byte-channel
//              arithmetic); without it, the 16-bit set
// Each alias takes the routine set's run kernels (Runs): the same member is
// compiled once per instruction set.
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

// 16-bit set                                                                     format index
template <class R> using PlainTwoPal16 = PlainMember<TwoKind, Pal16, PlainOps16, R>;           // 26
template <class R> using PlainTwoPal32 = PlainMember<TwoKind, Pal32, PlainOps16, R>;           // 27
template <class R> using PlainTwoDirect16 = PlainMember<TwoKind, Direct16, PlainOps16, R>;     // 28
template <class R> using PlainFourPal16 = PlainMember<FourKind, Pal16, PlainOps16, R>;         // 38
template <class R> using PlainFourPal32 = PlainMember<FourKind, Pal32, PlainOps16, R>;         // 39
template <class R> using PlainFourDirect16 = PlainMember<FourKind, Direct16, PlainOps16, R>;   // 40
template <class R> using PlainHalfPal16 = PlainMember<FourKindHalf, Pal16, PlainOps16, R>;     // 50
template <class R> using PlainHalfPal32 = PlainMember<FourKindHalf, Pal32, PlainOps16, R>;     // 51
template <class R> using PlainHalfDirect16 = PlainMember<FourKindHalf, Direct16, PlainOps16, R>; // 52

// 32-bit set
template <class R> using PlainTwoPal32Mmx = PlainMember<TwoKind, Pal32, PlainOpsMmx, R>;             // 27
template <class R> using PlainTwoDirect32Mmx = PlainMember<TwoKind, Direct32, PlainOpsMmx, R>;       // 32
template <class R> using PlainFourPal32Mmx = PlainMember<FourKind, Pal32, PlainOpsMmx, R>;           // 39
template <class R> using PlainFourDirect32Mmx = PlainMember<FourKind, Direct32, PlainOpsMmx, R>;     // 44
template <class R> using PlainHalfPal32Mmx = PlainMember<FourKindHalf, Pal32, PlainOpsMmx, R>;       // 51
template <class R> using PlainHalfDirect32Mmx = PlainMember<FourKindHalf, Direct32, PlainOpsMmx, R>; // 56

// The members' format indices, as the plain tables place them.
namespace plain_checks {
struct R;
static_assert(PlainTwoPal16<R>::kFormatIndex == 26 && PlainTwoPal32<R>::kFormatIndex == 27 &&
              PlainTwoDirect16<R>::kFormatIndex == 28 && PlainFourPal16<R>::kFormatIndex == 38 &&
              PlainFourPal32<R>::kFormatIndex == 39 && PlainFourDirect16<R>::kFormatIndex == 40 &&
              PlainHalfPal16<R>::kFormatIndex == 50 && PlainHalfPal32<R>::kFormatIndex == 51 &&
              PlainHalfDirect16<R>::kFormatIndex == 52);
static_assert(PlainTwoPal32Mmx<R>::kFormatIndex == 27 &&
              PlainTwoDirect32Mmx<R>::kFormatIndex == 32 &&
              PlainFourPal32Mmx<R>::kFormatIndex == 39 &&
              PlainFourDirect32Mmx<R>::kFormatIndex == 44 &&
              PlainHalfPal32Mmx<R>::kFormatIndex == 51 &&
              PlainHalfDirect32Mmx<R>::kFormatIndex == 56);
}  // namespace plain_checks

}  // namespace sprdll::draw
