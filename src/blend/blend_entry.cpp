#include "blend/blend_entry.h"

#include "bank/sprite_lookup.h"
#include "core/lifecycle.h"
#include "core/results.h"
#include "draw/member_table.h"
#include "draw/routine_set.h"

namespace sprdll::blend {

namespace {

using bank::LookupStatus;
using core::kHandled;
using core::kRefused;
using draw::active_routines;
using draw::pixel_size_index;

// Draws through `table[rule slot]` once the walk found the record; an empty
// slot is handled, a refused walk (index, two-level bank) is refused.
template <class Rule, bank::SpwCheck kSpwCheck, class Table, class... Args>
std::int32_t dispatch(const Table& table, const void* bank_bytes, const TargetSurface* target,
                      std::int32_t x, std::int32_t y, std::uint32_t index, Args... args) {
    const bank::BankView bank(bank_bytes);
    const bank::SpriteLookup s = bank::find_sprite<kSpwCheck>(bank, index, x, y);
    if (s.status == LookupStatus::kEmptySlot) return kHandled;
    if (s.status == LookupStatus::kRefused) return kRefused;
    return table[Rule::slot(bank.flags())](s.record, *target, bank.palette(), s.position.x,
                                           s.position.y, core::tables(), args...);
}

// Every slot refuses: for a mode that reaches lighten or shadow without
// the table its routines read.
constexpr EffectTable kRefusingEffect = [] {
    EffectTable table{};
    for (auto& entry : table) entry = draw::RoutineOf<EffectRoutine>::null();
    return table;
}();

// Transparency refuses a two-level bank after its slot is read (an empty
// slot still counts as handled); the coverage families before.
constexpr auto kTrsSpwCheck = bank::SpwCheck::kAfterSlot;
constexpr auto kCoverageSpwCheck = bank::SpwCheck::kBeforeSlot;

template <class Table, class... Args>
std::int32_t draw_coverage(const Table& table16, const Table& table32, const void* bank,
                           const TargetSurface* target, std::int32_t x, std::int32_t y,
                           std::uint32_t index, Args... args) {
    if (core::uses_32bit_set()) {
        return dispatch<CoverageRule32, kCoverageSpwCheck>(table32, bank, target, x, y, index,
                                                           args...);
    }
    return dispatch<CoverageRule16, kCoverageSpwCheck>(table16, bank, target, x, y, index,
                                                       args...);
}

// The table-driven operation both front steps lead to: the current effect
// table in the 16-bit set, saturating lighten in the 32-bit set.
std::int32_t draw_effect(const void* bank, const TargetSurface* target, std::int32_t x,
                         std::int32_t y, std::uint32_t index, Strengths strengths) {
    const draw::RoutineSet& set = active_routines();
    // Only a mode outside 0 to 3 reaches the 16-bit set without a table.
    if (!core::uses_32bit_set() && core::tables().current_effect == nullptr) {
        return dispatch<CoverageRule16, kCoverageSpwCheck>(kRefusingEffect, bank, target, x, y,
                                                           index, strengths);
    }
    return draw_coverage(set.effect16, set.lighten32, bank, target, x, y, index, strengths);
}

}  // namespace

std::int32_t draw_transparent(const void* bank, const TargetSurface* target, std::int32_t x,
                              std::int32_t y, std::uint32_t index, std::uint32_t opacity) {
    return dispatch<TrsRule, kTrsSpwCheck>(active_routines().trs[pixel_size_index()], bank, target,
                                           x, y, index, opacity & 0xFFu);
}

std::int32_t draw_half_transparent(const void* bank, const TargetSurface* target, std::int32_t x,
                                   std::int32_t y, std::uint32_t index) {
    return dispatch<TrsRule, kTrsSpwCheck>(active_routines().trs50[pixel_size_index()], bank,
                                           target, x, y, index);
}

std::int32_t draw_alpha(const void* bank, const TargetSurface* target, std::int32_t x,
                        std::int32_t y, std::uint32_t index) {
    const draw::RoutineSet& set = active_routines();
    return draw_coverage(set.alpha[0], set.alpha[1], bank, target, x, y, index);
}

std::int32_t draw_lighten(const void* bank, const TargetSurface* target, std::int32_t x,
                          std::int32_t y, std::uint32_t index, Strengths strengths) {
    if (core::uses_effect_tables() && !core::prepare_effect_table(core::EffectKind::kLighten)) {
        return core::kEffectTableUnavailable;
    }
    return draw_effect(bank, target, x, y, index, strengths);
}

std::int32_t draw_shadow(const void* bank, const TargetSurface* target, std::int32_t x,
                         std::int32_t y, std::uint32_t index, Strengths strengths) {
    if (!core::uses_effect_tables()) {
        // The 32-bit shadow needs no table; a mode that has neither refuses.
        if (!core::uses_32bit_set()) {
            return dispatch<CoverageRule32, kCoverageSpwCheck>(kRefusingEffect, bank, target, x,
                                                               y, index, strengths);
        }
        return dispatch<CoverageRule32, kCoverageSpwCheck>(active_routines().shadow32, bank,
                                                           target, x, y, index, strengths);
    }
    if (!core::prepare_effect_table(core::EffectKind::kShadow)) {
        return core::kEffectTableUnavailable;
    }
    return draw_effect(bank, target, x, y, index, strengths);
}

}  // namespace sprdll::blend
