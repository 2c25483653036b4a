#include "draw/draw_entry.h"

#include "bank/bank_view.h"
#include "core/state.h"
#include "draw/dispatch_tables.h"

namespace sprdll::draw {

namespace {

constexpr std::int32_t kRefused = 0;
constexpr std::int32_t kHandled = 1;

// A located single-level sprite, or the result to return at once.
struct Located {
    bool found;
    std::int32_t result;
    const std::uint8_t* record;
    bank::Position position;
};

Located locate(const bank::BankView& bank, std::uint32_t index, std::int32_t x, std::int32_t y) {
    if (index >= bank.count()) return {false, kRefused, nullptr, {}};
    const std::uint32_t entry = bank.entry(index);
    if (entry == 0) return {false, kHandled, nullptr, {}};  // empty slot
    const bank::IndexedRecord r = bank::record_at(bank, entry);
    const bank::Position pos = bank::resolve_position(bank, r, x, y);
    if (bank.has(bank::kSpw)) return {false, kRefused, nullptr, {}};
    return {true, kHandled, r.record.header(), pos};
}

}  // namespace

std::int32_t draw_sprite(const void* bank_bytes, const TargetSurface* target, std::int32_t x,
                         std::int32_t y, std::uint32_t index) {
    const bank::BankView bank(bank_bytes);
    const Located s = locate(bank, index, x, y);
    if (!s.found) return s.result;
    const PlainTable& table = core::mmx_set() ? kPlainRoutinesMmx : kPlainRoutines16;
    table[decode_format(bank.flags())](s.record, *target, bank.palette(), s.position.x,
                                       s.position.y);
    return kHandled;  // also for a format without a routine
}

std::int32_t draw_zoomed(const void* bank_bytes, const TargetSurface* target, std::int32_t x,
                         std::int32_t y, std::uint32_t drawn_width, std::uint32_t drawn_height,
                         std::uint32_t index) {
    const bank::BankView bank(bank_bytes);
    const Located s = locate(bank, index, x, y);
    if (!s.found) return s.result;
    const ZoomTable& table = core::mmx_set() ? kZoomRoutinesMmx : kZoomRoutines16;
    table[decode_format(bank.flags())](s.record, *target, bank.palette(), s.position.x,
                                       s.position.y, drawn_width, drawn_height);
    return kHandled;
}

std::int32_t draw_element(const void* bank_bytes, const TargetSurface* target, std::uint32_t group,
                          std::uint32_t element) {
    const bank::BankView bank(bank_bytes);
    if (bank.has(bank::kHalfShade)) return kRefused;
    if (group >= bank.count() || !bank.has(bank::kSpw)) return kRefused;
    const std::uint32_t entry = bank.element_entry(group, element);
    if (entry == 0) return kRefused;
    const std::uint8_t* record = bank.sub_table(group) + entry;
    const PlainTable& table = core::mmx_set() ? kPlainRoutinesMmx : kPlainRoutines16;
    // Elements are drawn at (0, 0): the hot spot alone places them.
    return table[decode_format(bank.flags())](record, *target, bank.palette(), 0, 0);
}

}  // namespace sprdll::draw
