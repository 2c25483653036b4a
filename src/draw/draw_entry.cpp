#include "draw/draw_entry.h"

#include <optional>

#include "bank/sprite_lookup.h"
#include "core/state.h"
#include "draw/dispatch_tables.h"

namespace sprdll::draw {

namespace {

constexpr std::int32_t kRefused = 0;
constexpr std::int32_t kHandled = 1;

using bank::LookupStatus;

bank::SpriteLookup locate(const bank::BankView& bank, std::uint32_t index, std::int32_t x,
                          std::int32_t y) {
    return bank::find_sprite<bank::SpwCheck::kAfterSlot>(bank, index, x, y);
}

// Refused: 0; empty slot: 1.
std::int32_t not_found_result(const bank::SpriteLookup& s) {
    return s.status == LookupStatus::kEmptySlot ? kHandled : kRefused;
}

}  // namespace

std::int32_t draw_sprite(const void* bank_bytes, const TargetSurface* target, std::int32_t x,
                         std::int32_t y, std::uint32_t index) {
    const bank::BankView bank(bank_bytes);
    const bank::SpriteLookup s = locate(bank, index, x, y);
    if (s.status != LookupStatus::kFound) return not_found_result(s);
    const PlainTable& table = core::mmx_set() ? kPlainRoutinesMmx : kPlainRoutines16;
    table[decode_format(bank.flags())](s.record, *target, bank.palette(), s.position.x,
                                       s.position.y);
    return kHandled;  // also for a format without a routine
}

std::int32_t draw_zoomed(const void* bank_bytes, const TargetSurface* target, std::int32_t x,
                         std::int32_t y, std::uint32_t drawn_width, std::uint32_t drawn_height,
                         std::uint32_t index) {
    const bank::BankView bank(bank_bytes);
    const bank::SpriteLookup s = locate(bank, index, x, y);
    if (s.status != LookupStatus::kFound) return not_found_result(s);
    const ZoomTable& table = core::mmx_set() ? kZoomRoutinesMmx : kZoomRoutines16;
    table[decode_format(bank.flags())](s.record, *target, bank.palette(), s.position.x,
                                       s.position.y, drawn_width, drawn_height);
    return kHandled;
}

std::int32_t draw_element(const void* bank_bytes, const TargetSurface* target, std::uint32_t group,
                          std::uint32_t element) {
    const bank::BankView bank(bank_bytes);
    if (bank.has(bank::kHalfShade)) return kRefused;
    if (!bank.has(bank::kSpw)) return kRefused;
    const std::optional<bank::RecordView> record = bank::find_element_record(bank, group, element);
    if (!record) return kRefused;
    const PlainTable& table = core::mmx_set() ? kPlainRoutinesMmx : kPlainRoutines16;
    // Elements are drawn at (0, 0): the hot spot alone places them.
    return table[decode_format(bank.flags())](record->header(), *target, bank.palette(), 0, 0);
}

}  // namespace sprdll::draw
