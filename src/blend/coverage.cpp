/*
 * Draws alpha, lighten and shadow from a sprite's coverage. Each entry first runs the shared walk,
 * which settles refusals and empty slots, then takes the 32-bit or 16-bit operations by the
 * routine set in force and lets the bank's flags choose the line form. A result of 0 means refused
 * and 1 means handled, with or without pixels drawn. The 16-bit effect path also needs an effect
 * table already current in the shared state.
 */
#include "blend/coverage.h"

#include "bank/sprite_lookup.h"
#include "core/state.h"

namespace sprdll::blend {

namespace {

// The four members of a coverage family for one routine set: paletted or
// direct lines, level or half shades.
template <class FourIndexed, class HalfIndexed, class FourDirect, class HalfDirect>
struct CoverageMembers {
    using Ops = typename FourIndexed::Operations;
    // Indices are tested first, so a bank with both bits set is drawn as indexed. Direct lines
    // count only in the set's own width: with kDirect16, a bank flagged 0x130 matches neither test
    // and is refused.
    static std::int32_t draw(const bank::BankView& bank, const bank::SpriteLookup& s,
                             const TargetSurface& target, std::uint32_t direct_bit,
                             const Ops& ops) {
        const bool half = bank.has(bank::kHalfShade);
        // The sprite goes to the position the lookup returned, not straight to the caller's x and
        // y.
        const auto [x, y] = s.position;
        const auto* pal = bank.palette();
        if (bank.has(bank::kIndexed)) {
            return half ? HalfIndexed::draw(s.record, target, pal, x, y, ops)
                        : FourIndexed::draw(s.record, target, pal, x, y, ops);
        }
        if (bank.has(direct_bit)) {
            return half ? HalfDirect::draw(s.record, target, pal, x, y, ops)
                        : FourDirect::draw(s.record, target, pal, x, y, ops);
        }
        return kRefused;
    }
};

using Alpha16 = CoverageMembers<AlphaFourIndexed, AlphaHalfIndexed, AlphaFourDirect16,
                                AlphaHalfDirect16>;
using AlphaMmx = CoverageMembers<AlphaFourIndexedMmx, AlphaHalfIndexedMmx, AlphaFourDirect32Mmx,
                                 AlphaHalfDirect32Mmx>;
using Effect16 = CoverageMembers<EffectFourIndexed, EffectHalfIndexed, EffectFourDirect16,
                                 EffectHalfDirect16>;
using LightenMmx = CoverageMembers<LightenFourIndexedMmx, LightenHalfIndexedMmx,
                                   LightenFourDirect32Mmx, LightenHalfDirect32Mmx>;
using ShadowMmx = CoverageMembers<ShadowFourIndexedMmx, ShadowHalfIndexedMmx,
                                  ShadowFourDirect32Mmx, ShadowHalfDirect32Mmx>;

// Count, two-level bank, empty slot, blend lines: the walk every coverage
// family shares. kFound means go on and draw; otherwise `result` is final.
struct CoverageWalk {
    bank::SpriteLookup sprite;
    // The draw functions read this only when no sprite was found.
    std::int32_t result;
};

CoverageWalk walk(const bank::BankView& bank, std::uint32_t index, std::int32_t x, std::int32_t y) {
    const bank::SpriteLookup s = bank::find_sprite<bank::SpwCheck::kBeforeSlot>(bank, index, x, y);
    // Comes before the blend test, so an empty slot counts as handled even in a bank without blend
    // lines, where a filled slot gives 0.
    if (s.status == bank::LookupStatus::kEmptySlot) return {s, kHandled};
    if (s.status == bank::LookupStatus::kRefused || !bank.has(bank::kBlend)) {
        // Replaces the whole lookup, since its status is still kFound when only the blend bit is
        // absent, and found() would then let the draw go on.
        return {{bank::LookupStatus::kRefused, nullptr, {}}, kRefused};
    }
    return {s, kHandled};
}

bool found(const CoverageWalk& w) { return w.sprite.status == bank::LookupStatus::kFound; }

// The member's 1 becomes the call's 1; a refusal stays 0.
std::int32_t handled(std::int32_t member_result) { return member_result == kRefused ? kRefused : kHandled; }

}  // namespace

std::int32_t draw_alpha(const void* bank_bytes, const TargetSurface* target, std::int32_t x,
                        std::int32_t y, std::uint32_t index) {
    const bank::BankView bank(bank_bytes);
    const CoverageWalk w = walk(bank, index, x, y);
    if (!found(w)) return w.result;
    if (core::mmx_set()) return handled(AlphaMmx::draw(bank, w.sprite, *target, bank::kDirect32, {}));
    return handled(Alpha16::draw(bank, w.sprite, *target, bank::kDirect16, {}));
}

std::int32_t draw_effect(const void* bank_bytes, const TargetSurface* target, std::int32_t x,
                         std::int32_t y, std::uint32_t index, Strengths strengths) {
    const bank::BankView bank(bank_bytes);
    const CoverageWalk w = walk(bank, index, x, y);
    if (!found(w)) return w.result;
    // The 32-bit set lightens here whatever effect the state holds, so shadow in that set must go
    // through draw_shadow_32.
    if (core::mmx_set()) {
        return handled(LightenMmx::draw(bank, w.sprite, *target, bank::kDirect32,
                                        LightenOpsMmx(strengths)));
    }
    // Only a mode outside 0 to 3 gets here without a table: refuse it.
    if (core::g_state.current_effect == nullptr) return kRefused;
    return handled(Effect16::draw(bank, w.sprite, *target, bank::kDirect16, EffectOps16(strengths)));
}

std::int32_t draw_shadow_32(const void* bank_bytes, const TargetSurface* target, std::int32_t x,
                            std::int32_t y, std::uint32_t index, Strengths strengths) {
    const bank::BankView bank(bank_bytes);
    const CoverageWalk w = walk(bank, index, x, y);
    if (!found(w)) return w.result;
    // Tested after the walk, so in the 16-bit set an empty slot still gives 1 while a found sprite
    // gives 0.
    if (!core::mmx_set()) return kRefused;
    return handled(ShadowMmx::draw(bank, w.sprite, *target, bank::kDirect32, ShadowOpsMmx(strengths)));
}

}  // namespace sprdll::blend
