/*
 * Turns a bank, an index and a position into one call of a drawing routine. Each entry looks the
 * record up first, returns early when there is none, then picks a table by pixel size and a slot
 * in it by the bank's flags. The two entries that take a sprite index share one lookup and its
 * result mapping; the element entry has its own lookup and refusals.
 */
#include "draw/draw_entry.h"

#include <optional>

#include "bank/sprite_lookup.h"
#include "core/results.h"
#include "draw/routine_set.h"

namespace sprdll::draw {

namespace {

using bank::LookupStatus;
using core::kHandled;
using core::kRefused;

bank::SpriteLookup locate(const bank::BankView& bank, std::uint32_t index, std::int32_t x,
                          std::int32_t y) {
    return bank::find_sprite<bank::SpwCheck::kAfterSlot>(bank, index, x, y);
}

// Refused: 0; empty slot: 1.
std::int32_t not_found_result(const bank::SpriteLookup& s) {
    // Call this only once kFound is ruled out, as that status would come out as kRefused too.
    return s.status == LookupStatus::kEmptySlot ? kHandled : kRefused;
}

}  // namespace

std::int32_t draw_sprite(const void* bank_bytes, const TargetSurface* target, std::int32_t x,
                         std::int32_t y, std::uint32_t index) {
    const bank::BankView bank(bank_bytes);
    const bank::SpriteLookup s = locate(bank, index, x, y);
    if (s.status != LookupStatus::kFound) return not_found_result(s);
    const PlainTable& table = active_routines().plain[pixel_size_index()];
    // Bit 0 and the bits above 9 do not affect the slot: flags 0x407 and 0x006 both read decode
    // entry 3. The routine's return value is dropped.
    table[decode_format(bank.flags())](s.record, *target, bank.palette(), s.position.x,
                                       s.position.y, core::tables());
    return kHandled;  // also for a format without a routine
}

std::int32_t draw_zoomed(const void* bank_bytes, const TargetSurface* target, std::int32_t x,
                         std::int32_t y, std::uint32_t drawn_width, std::uint32_t drawn_height,
                         std::uint32_t index) {
    const bank::BankView bank(bank_bytes);
    const bank::SpriteLookup s = locate(bank, index, x, y);
    if (s.status != LookupStatus::kFound) return not_found_result(s);
    const ZoomTable& table = active_routines().zoom[pixel_size_index()];
    table[decode_format(bank.flags())](s.record, *target, bank.palette(), s.position.x,
                                       s.position.y, core::tables(), drawn_width, drawn_height);
    return kHandled;
}

std::int32_t draw_element(const void* bank_bytes, const TargetSurface* target, std::uint32_t group,
                          std::uint32_t element) {
    const bank::BankView bank(bank_bytes);
    if (bank.has(bank::kHalfShade)) return kRefused;
    if (!bank.has(bank::kSpw)) return kRefused;
    const std::optional<bank::RecordView> record = bank::find_element_record(bank, group, element);
    // A missing element is always a refusal here; there is no separate result for an empty slot as
    // in draw_sprite.
    if (!record) return kRefused;
    // The routine's own return value becomes the result, so a slot holding the null routine gives
    // 0.
    const PlainTable& table = active_routines().plain[pixel_size_index()];
    // Elements are drawn at (0, 0): the hot spot alone places them.
    return table[decode_format(bank.flags())](record->header(), *target, bank.palette(), 0, 0,
                                              core::tables());
}

}  // namespace sprdll::draw
