// The blended families: the plain family's placement, clipping and line
// loops with each family's own pixel operations. Names as in
// draw/plain_family.h; each alias takes the routine set's run kernels (R).
#pragma once

#include "bank/line_coding.h"
#include "bank/line_layout.h"
#include "blend/alpha_ops.h"
#include "blend/effect_ops.h"
#include "blend/trs50_ops.h"
#include "blend/trs_ops.h"
#include "draw/routines.h"

namespace sprdll::blend {

using bank::Direct16;
using bank::Direct32;
using bank::FourKind;
using bank::FourKindHalf;
using bank::Indexed;
using bank::Pal16;
using bank::Pal32;

// Runs passes through untouched, so each routine set instantiates the same alias with its own
// kernels. Coding and Source must agree with the bank's flags, since the slot rules choose a
// member from those alone.
template <class Coding, class Source, class Ops, class Runs>
using BlendMember = draw::PlainMember<Coding, Source, Ops, Runs>;

// Variable transparency                                                            flags key
template <class R> using TrsFourPal16 = BlendMember<FourKind, Pal16, TrsOps16, R>;          // 0x074
template <class R> using TrsFourPal32 = BlendMember<FourKind, Pal32, TrsOps16, R>;          // 0x078
// The half-shade bit is the whole difference from the two keys above: 0x074 | 0x200 = 0x274.
// TrsRule compares under the mask 0x3FE, so 0x474 still finds 0x074.
template <class R> using TrsHalfPal16 = BlendMember<FourKindHalf, Pal16, TrsOps16, R>;      // 0x274
template <class R> using TrsHalfPal32 = BlendMember<FourKindHalf, Pal32, TrsOps16, R>;      // 0x278
// Shares its key with TrsFourPal32: flags give only the slot, the routine set the operations.
// Blend pixels use the opacity scaled by their level, floor(L * O / 31): L 15 and O 16 give 7.
template <class R> using TrsFourPal32Mmx = BlendMember<FourKind, Pal32, TrsOpsMmx, R>;      // 0x078
template <class R> using TrsHalfPal32Mmx = BlendMember<FourKindHalf, Pal32, TrsOpsMmx, R>;  // 0x278

// 50 % transparency
template <class R> using Trs50FourPal16 = BlendMember<FourKind, Pal16, Trs50Ops16, R>;
template <class R> using Trs50FourPal32 = BlendMember<FourKind, Pal32, Trs50Ops16, R>;
// A blend pixel adds half the colour to the target faded by L >> 1, so level 31 fades it by 15.
template <class R> using Trs50HalfPal16 = BlendMember<FourKindHalf, Pal16, Trs50Ops16, R>;
template <class R> using Trs50HalfPal32 = BlendMember<FourKindHalf, Pal32, Trs50Ops16, R>;
template <class R> using Trs50FourPal32Mmx = BlendMember<FourKind, Pal32, Trs50OpsMmx, R>;
template <class R> using Trs50HalfPal32Mmx = BlendMember<FourKindHalf, Pal32, Trs50OpsMmx, R>;

// Alpha
template <class R> using AlphaFourIndexed = BlendMember<FourKind, Indexed, AlphaOps16, R>;
template <class R> using AlphaHalfIndexed = BlendMember<FourKindHalf, Indexed, AlphaOps16, R>;
// Index lines need no palette here, so one Indexed alias serves every palette, but direct lines
// are tied to the colour width: Direct16 goes with the 16-bit operations, Direct32 with the 32-bit
// ones.
template <class R> using AlphaFourDirect16 = BlendMember<FourKind, Direct16, AlphaOps16, R>;
template <class R> using AlphaHalfDirect16 = BlendMember<FourKindHalf, Direct16, AlphaOps16, R>;
template <class R> using AlphaFourIndexedMmx = BlendMember<FourKind, Indexed, AlphaOpsMmx, R>;
template <class R> using AlphaHalfIndexedMmx = BlendMember<FourKindHalf, Indexed, AlphaOpsMmx, R>;
template <class R> using AlphaFourDirect32Mmx = BlendMember<FourKind, Direct32, AlphaOpsMmx, R>;
template <class R> using AlphaHalfDirect32Mmx = BlendMember<FourKindHalf, Direct32, AlphaOpsMmx, R>;

// Lighten and shadow: through the current effect table in the 16-bit set,
// by saturating byte arithmetic in the 32-bit set
template <class R> using EffectFourIndexed = BlendMember<FourKind, Indexed, EffectOps16, R>;
// One operations class serves both effects: whether it lightens or darkens depends on the table
// current when it is built.
template <class R> using EffectHalfIndexed = BlendMember<FourKindHalf, Indexed, EffectOps16, R>;
template <class R> using EffectFourDirect16 = BlendMember<FourKind, Direct16, EffectOps16, R>;
template <class R> using EffectHalfDirect16 = BlendMember<FourKindHalf, Direct16, EffectOps16, R>;
// Strengths are added per byte, times 8: 31 adds 248, and a channel at 32 stops at 255 instead of
// carrying into its neighbour.
template <class R> using LightenFourIndexedMmx = BlendMember<FourKind, Indexed, LightenOpsMmx, R>;
template <class R> using LightenHalfIndexedMmx = BlendMember<FourKindHalf, Indexed, LightenOpsMmx, R>;
template <class R> using LightenFourDirect32Mmx = BlendMember<FourKind, Direct32, LightenOpsMmx, R>;
template <class R> using LightenHalfDirect32Mmx = BlendMember<FourKindHalf, Direct32, LightenOpsMmx, R>;
// Subtraction stops at 0: strength 31 takes 248 off, so a channel at 32 becomes 0.
template <class R> using ShadowFourIndexedMmx = BlendMember<FourKind, Indexed, ShadowOpsMmx, R>;
template <class R> using ShadowHalfIndexedMmx = BlendMember<FourKindHalf, Indexed, ShadowOpsMmx, R>;
template <class R> using ShadowFourDirect32Mmx = BlendMember<FourKind, Direct32, ShadowOpsMmx, R>;
template <class R> using ShadowHalfDirect32Mmx = BlendMember<FourKindHalf, Direct32, ShadowOpsMmx, R>;

}  // namespace sprdll::blend
