// The scaled drawing family: each member is one instance of ZoomMember, with
// the pixel operations of plain drawing. Names as in plain_family.h.
#pragma once

#include "bank/line_coding.h"
#include "bank/line_layout.h"
#include "draw/plain_ops.h"
#include "draw/routines.h"

namespace sprdll::draw {

// 16-bit set                                                                              format index
template <class R> using ZoomTwoPal16 = ZoomMember<bank::TwoKind, bank::Pal16, PlainOps16, R>;             // 26
// The third argument picks the pixel operations; the format index follows from the first two
// alone, which is why 27 appears again in the 32-bit set.
template <class R> using ZoomTwoPal32 = ZoomMember<bank::TwoKind, bank::Pal32, PlainOps16, R>;             // 27
template <class R> using ZoomTwoDirect16 = ZoomMember<bank::TwoKind, bank::Direct16, PlainOps16, R>;       // 28
// Each coding has three consecutive indices, in the order Pal16, Pal32, Direct16, and the next
// coding starts 12 higher: 26, 38, 50. So this Pal16 member is 26 + 12 = 38.
template <class R> using ZoomFourPal16 = ZoomMember<bank::FourKind, bank::Pal16, PlainOps16, R>;           // 38
template <class R> using ZoomFourPal32 = ZoomMember<bank::FourKind, bank::Pal32, PlainOps16, R>;           // 39
template <class R> using ZoomFourDirect16 = ZoomMember<bank::FourKind, bank::Direct16, PlainOps16, R>;     // 40
template <class R> using ZoomHalfPal16 = ZoomMember<bank::FourKindHalf, bank::Pal16, PlainOps16, R>;       // 50
template <class R> using ZoomHalfPal32 = ZoomMember<bank::FourKindHalf, bank::Pal32, PlainOps16, R>;       // 51
template <class R> using ZoomHalfDirect16 = ZoomMember<bank::FourKindHalf, bank::Direct16, PlainOps16, R>; // 52

// 32-bit set: 32-bit palettes only
template <class R> using ZoomTwoPal32Mmx = ZoomMember<bank::TwoKind, bank::Pal32, PlainOpsMmx, R>;        // 27
// Differs from ZoomFourPal32 only in its operations, so an index alone does not tell the two sets
// apart.
template <class R> using ZoomFourPal32Mmx = ZoomMember<bank::FourKind, bank::Pal32, PlainOpsMmx, R>;      // 39
template <class R> using ZoomHalfPal32Mmx = ZoomMember<bank::FourKindHalf, bank::Pal32, PlainOpsMmx, R>;  // 51

namespace zoom_checks {
// Declared but not defined: the checks read only a constant of each instance, so an incomplete
// type is enough.
struct R;
// Ties the numbers noted beside the aliases to the computed ones, so swapping two sources or
// codings stops the build.
static_assert(ZoomTwoPal16<R>::kFormatIndex == 26 && ZoomTwoPal32<R>::kFormatIndex == 27 &&
              ZoomTwoDirect16<R>::kFormatIndex == 28 && ZoomFourPal16<R>::kFormatIndex == 38 &&
              ZoomFourPal32<R>::kFormatIndex == 39 && ZoomFourDirect16<R>::kFormatIndex == 40 &&
              ZoomHalfPal16<R>::kFormatIndex == 50 && ZoomHalfPal32<R>::kFormatIndex == 51 &&
              ZoomHalfDirect16<R>::kFormatIndex == 52);
static_assert(ZoomTwoPal32Mmx<R>::kFormatIndex == 27 && ZoomFourPal32Mmx<R>::kFormatIndex == 39 &&
              ZoomHalfPal32Mmx<R>::kFormatIndex == 51);
}  // namespace zoom_checks

}  // namespace sprdll::draw
