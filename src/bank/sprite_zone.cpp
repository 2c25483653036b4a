// The clipped rectangle a sprite would cover, computed axis by axis as the
// plain drawing routines place and clip it.
#include "bank/queries.h"

#include "bank/sprite_lookup.h"
#include "core/wrapping.h"

namespace sprdll::bank {

namespace {

enum ZoneField : std::size_t { kLeft = 0, kTop = 1, kWidth = 2, kHeight = 3 };

struct Axis {
    std::int32_t position;
    std::uint16_t extent;
    std::int16_t hot;
    std::int32_t low;   // first coordinate inside
    std::int32_t high;  // first coordinate outside
};

// Stores the axis' start and visible extent. Returns false when the sprite
// lies wholly outside, which ends the whole computation; the start is then
// stored only if it was already known (the sprite lies beyond the high
// clip). An extent of exactly 0 is not outside.
bool clip_axis(const Axis& a, std::int32_t* start_out, std::int32_t* extent_out) {
    std::int32_t s = placed_start16(a.position, a.hot);
    std::int32_t n = a.extent;
    if (s < a.low) {
        n = wrapping_add(n, wrapping_sub(s, a.low));
        if (n < 0) return false;
        s = a.low;
    }
    *start_out = s;
    const std::int32_t e = wrapping_sub(wrapping_add(s, n), a.high);
    if (e >= 0) {
        n = wrapping_sub(n, e);
        if (n < 0) return false;
    }
    *extent_out = n;
    return true;
}

void zone_at(const RecordView& r, const TargetSurface* target, std::int32_t x, std::int32_t y,
             std::int32_t* out) {
    const Axis columns{x, r.width(), r.hot_x(), target->clip_left, target->clip_right};
    if (!clip_axis(columns, &out[kLeft], &out[kWidth])) return;
    const Axis rows{y, r.height(), r.hot_y(), target->clip_top, target->clip_bottom};
    clip_axis(rows, &out[kTop], &out[kHeight]);
}

}  // namespace

void sprite_zone(const void* bank, const TargetSurface* target, std::int32_t x, std::int32_t y,
                 std::uint32_t index, std::int32_t* out) {
    out[kWidth] = 0;
    out[kHeight] = 0;
    const BankView view(bank);
    const auto found = find_one_level_record(view, index);
    if (!found) return;
    const Position at = resolve_position(view, *found, x, y);
    zone_at(found->record, target, at.x, at.y, out);
}

void element_zone(const void* bank, const TargetSurface* target, std::uint32_t group,
                  std::uint32_t element, std::int32_t* out) {
    out[kWidth] = 0;
    out[kHeight] = 0;
    const BankView view(bank);
    // A one-level bank has no sub-tables: its records would be read as one.
    if (!view.has(kSpw)) return;
    const auto found = find_element_record(view, group, element);
    if (!found) return;
    zone_at(*found, target, 0, 0, out);
}

}  // namespace sprdll::bank
