/*
 * Draws one bank sprite onto a target surface with variable or fixed 50 % transparency. Both entry
 * points hand their own list of members to one dispatcher, which looks the sprite up, reduces the
 * bank's flags to a key and calls the member for that key and the routine set in force. The status
 * returned is the member's own, unless the lookup or the key ends the call first.
 */
#include "blend/transparency.h"

#include "bank/sprite_lookup.h"
#include "core/state.h"

namespace sprdll::blend {

namespace {

// Exact flag keys: paletted FourKind lines with one palette bit.
enum class TrsKey { kFourPal16, kFourPal32, kHalfPal16, kHalfPal32, kNone };

TrsKey key_of(std::uint32_t flags) {
    // Bit 0 and the bits from 10 up are ignored, and the rest must match exactly: 0x075 gives
    // 0x074, while 0x07C, with both palette bits set, gives kNone.
    switch (flags & 0x3FEu) {
    case 0x074: return TrsKey::kFourPal16;
    case 0x078: return TrsKey::kFourPal32;
    case 0x274: return TrsKey::kHalfPal16;
    case 0x278: return TrsKey::kHalfPal32;
    default: return TrsKey::kNone;
    }
}

// The members of one family, by key and routine set.
template <class FourPal16, class FourPal32, class HalfPal16, class HalfPal32, class FourPal32Mmx,
          class HalfPal32Mmx, class... Args>
std::int32_t dispatch(const void* bank_bytes, const TargetSurface* target, std::int32_t x,
                      std::int32_t y, std::uint32_t index, Args... args) {
    const bank::BankView bank(bank_bytes);
    const bank::SpriteLookup s = bank::find_sprite<bank::SpwCheck::kAfterSlot>(bank, index, x, y);
    // Tested before the key, so an empty slot counts as handled even in a bank whose flags no
    // member takes.
    if (s.status == bank::LookupStatus::kEmptySlot) return kHandled;
    if (s.status == bank::LookupStatus::kRefused) return kRefused;
    const TrsKey key = key_of(bank.flags());
    const auto* pal = bank.palette();
    const auto [px, py] = s.position;
    // This set has members for 32-bit palettes only; 16-bit palette keys are refused, with no fall
    // back to the members below.
    if (core::mmx_set()) {
        const typename FourPal32Mmx::Operations mmx_ops(args...);
        if (key == TrsKey::kFourPal32) return FourPal32Mmx::draw(s.record, *target, pal, px, py, mmx_ops);
        if (key == TrsKey::kHalfPal32) return HalfPal32Mmx::draw(s.record, *target, pal, px, py, mmx_ops);
        return kRefused;
    }
    // One object serves all four members, so a family's 16-bit aliases must share one operations
    // type.
    const typename FourPal16::Operations ops(args...);
    switch (key) {
    case TrsKey::kFourPal16: return FourPal16::draw(s.record, *target, pal, px, py, ops);
    case TrsKey::kFourPal32: return FourPal32::draw(s.record, *target, pal, px, py, ops);
    case TrsKey::kHalfPal16: return HalfPal16::draw(s.record, *target, pal, px, py, ops);
    case TrsKey::kHalfPal32: return HalfPal32::draw(s.record, *target, pal, px, py, ops);
    case TrsKey::kNone: break;
    }
    return kRefused;
}

}  // namespace

std::int32_t draw_transparent(const void* bank, const TargetSurface* target, std::int32_t x,
                              std::int32_t y, std::uint32_t index, std::uint32_t opacity) {
    // The operations cut the opacity further, to five bits, so 32 acts as 0.
    return dispatch<TrsFourPal16, TrsFourPal32, TrsHalfPal16, TrsHalfPal32, TrsFourPal32Mmx,
                    TrsHalfPal32Mmx>(bank, target, x, y, index, opacity & 0xFFu);
}

std::int32_t draw_half_transparent(const void* bank, const TargetSurface* target, std::int32_t x,
                                   std::int32_t y, std::uint32_t index) {
    return dispatch<Trs50FourPal16, Trs50FourPal32, Trs50HalfPal16, Trs50HalfPal32,
                    Trs50FourPal32Mmx, Trs50HalfPal32Mmx>(bank, target, x, y, index);
}

}  // namespace sprdll::blend
