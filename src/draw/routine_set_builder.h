// Builds a routine set from every family's member list, over one set of run
// kernels. Included by the one translation unit of each instruction set,
// whose Runs type is private to it.
#pragma once

#include "blend/blend_families.h"
#include "draw/member_table.h"
#include "draw/plain_family.h"
#include "draw/routine_set.h"
#include "draw/zoom_family.h"

namespace sprdll::draw {

// R is part of each member's type, so every kernel set gets routines of its own from the same
// lists. In the paired tables the 16-bit list comes first, because pixel_size_index gives 0 for
// that set and 1 for the 32-bit one.
template <class R>
constexpr RoutineSet make_routine_set(core::Isa isa) {
    using namespace blend;
    using blend::CoverageRule16;
    using blend::CoverageRule32;
    using blend::TrsRule;
    RoutineSet s{};
    s.isa = isa;
    // The Pal32 members stand in both lists under the same format indices (27, 39 and 51) but
    // write pixels of different sizes, so the two lists cannot share one table.
    s.plain = {make_member_table<FormatRule, PlainRoutine, PlainTwoPal16<R>, PlainTwoPal32<R>,
                                 PlainTwoDirect16<R>, PlainFourPal16<R>, PlainFourPal32<R>,
                                 PlainFourDirect16<R>, PlainHalfPal16<R>, PlainHalfPal32<R>,
                                 PlainHalfDirect16<R>>(),
               make_member_table<FormatRule, PlainRoutine, PlainTwoPal32Mmx<R>,
                                 PlainTwoDirect32Mmx<R>, PlainFourPal32Mmx<R>,
                                 PlainFourDirect32Mmx<R>, PlainHalfPal32Mmx<R>,
                                 PlainHalfDirect32Mmx<R>>()};
    // The 32-bit list has only the three Pal32 members: unlike plain drawing, scaling has no
    // Direct32 member there.
    s.zoom = {make_member_table<FormatRule, ZoomRoutine, ZoomTwoPal16<R>, ZoomTwoPal32<R>,
                                ZoomTwoDirect16<R>, ZoomFourPal16<R>, ZoomFourPal32<R>,
                                ZoomFourDirect16<R>, ZoomHalfPal16<R>, ZoomHalfPal32<R>,
                                ZoomHalfDirect16<R>>(),
              make_member_table<FormatRule, ZoomRoutine, ZoomTwoPal32Mmx<R>, ZoomFourPal32Mmx<R>,
                                ZoomHalfPal32Mmx<R>>()};
    // Both opacity families list only the Four and Half codings with palette sources, and use one
    // placing rule for both pixel sizes.
    s.trs = {make_member_table<TrsRule, TrsRoutine, TrsFourPal16<R>, TrsFourPal32<R>,
                               TrsHalfPal16<R>, TrsHalfPal32<R>>(),
             make_member_table<TrsRule, TrsRoutine, TrsFourPal32Mmx<R>, TrsHalfPal32Mmx<R>>()};
    s.trs50 = {make_member_table<TrsRule, Trs50Routine, Trs50FourPal16<R>, Trs50FourPal32<R>,
                                 Trs50HalfPal16<R>, Trs50HalfPal32<R>>(),
               make_member_table<TrsRule, Trs50Routine, Trs50FourPal32Mmx<R>,
                                 Trs50HalfPal32Mmx<R>>()};
    // Here the rule changes with the pixel size, as the direct colour source does: Direct16 in the
    // first list, Direct32 in the second.
    s.alpha = {make_member_table<CoverageRule16, AlphaRoutine, AlphaFourIndexed<R>,
                                 AlphaHalfIndexed<R>, AlphaFourDirect16<R>, AlphaHalfDirect16<R>>(),
               make_member_table<CoverageRule32, AlphaRoutine, AlphaFourIndexedMmx<R>,
                                 AlphaHalfIndexedMmx<R>, AlphaFourDirect32Mmx<R>,
                                 AlphaHalfDirect32Mmx<R>>()};
    // Effects are not paired by size: one 16-bit table serves both lighten and shadow, while the
    // 32-bit set keeps a table for each.
    s.effect16 = make_member_table<CoverageRule16, EffectRoutine, EffectFourIndexed<R>,
                                   EffectHalfIndexed<R>, EffectFourDirect16<R>,
                                   EffectHalfDirect16<R>>();
    s.lighten32 = make_member_table<CoverageRule32, EffectRoutine, LightenFourIndexedMmx<R>,
                                    LightenHalfIndexedMmx<R>, LightenFourDirect32Mmx<R>,
                                    LightenHalfDirect32Mmx<R>>();
    s.shadow32 = make_member_table<CoverageRule32, EffectRoutine, ShadowFourIndexedMmx<R>,
                                   ShadowHalfIndexedMmx<R>, ShadowFourDirect32Mmx<R>,
                                   ShadowHalfDirect32Mmx<R>>();
    return s;
}

// What every routine set holds, whatever its instruction set: the members
// per table, checked where each set is built.
inline constexpr std::size_t kPlainMembers16 = 9, kPlainMembers32 = 6;
// Three codings times the sources listed: 3 x 3 for either 16-bit table, 3 x 2 for plain 32-bit, 3
// x 1 for scaled 32-bit. A member added to or dropped from a list needs its count changed too.
inline constexpr std::size_t kZoomMembers16 = 9, kZoomMembers32 = 3;

// R must be the type the set was built with, since the same member over other kernels is a
// different function and the address comparisons would fail.
template <class R>
constexpr bool complete_routine_set(const RoutineSet& s) {
    // Counts alone would miss a member in the wrong slot, so a few slots are compared by address
    // as well. Slot 38 holds a member in the 16-bit plain table but must be null in the 32-bit
    // one, which has no Pal16 member; slot 44, FourKind with Direct32, is drawn by the plain
    // family but must be null for scaling.
    return members_in(s.plain[0]) == kPlainMembers16 && members_in(s.plain[1]) == kPlainMembers32 &&
           members_in(s.zoom[0]) == kZoomMembers16 && members_in(s.zoom[1]) == kZoomMembers32 &&
           members_in(s.trs[0]) == 4 && members_in(s.trs[1]) == 2 &&
           members_in(s.trs50[0]) == 4 && members_in(s.trs50[1]) == 2 &&
           members_in(s.alpha[0]) == 4 && members_in(s.alpha[1]) == 4 &&
           members_in(s.effect16) == 4 && members_in(s.lighten32) == 4 &&
           members_in(s.shadow32) == 4 &&
           s.plain[0][38] == &PlainFourPal16<R>::template draw<> &&
           s.plain[1][39] == &PlainFourPal32Mmx<R>::template draw<> &&
           s.plain[1][38] == &NullRoutine<> && s.zoom[1][44] == &NullRoutine<std::uint32_t, std::uint32_t>;
}

}  // namespace sprdll::draw
