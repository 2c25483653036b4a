/*
 * Cuts a sprite's rows and columns to the target's clip rectangle. place_plain sends rows, then
 * columns, through clip_span and fills a Placement only when both calls succeed; otherwise it
 * returns the default one, whose visible is false.
 */
#include "draw/placement.h"

#include <algorithm>
#include <cstdint>

namespace sprdll::draw {

// With start -3, extent 10 and range [0, 5), hidden becomes 3, start 0, extent 7 and then 5,
// cut_high true and room 5. After false, out is only partly computed.
bool clip_span(std::int64_t start, std::int64_t extent, std::int64_t low, std::int64_t high,
               Span& out) {
    out = {start, extent, 0, false, 0};
    if (start < low) {
        out.hidden = low - start;
        out.extent -= out.hidden;
        if (out.extent <= 0) return false;
        out.start = low;
    }
    if (out.start + out.extent > high) {
        out.extent = high - out.start;
        if (out.extent <= 0) return false;
        out.cut_high = true;
    }
    out.room = high - out.start;
    return true;
}

Placement place_plain(const bank::RecordView& record, const TargetSurface& target, std::int32_t x,
                      std::int32_t y) {
    Placement p;
    Span rows;
    Span columns;
    if (!clip_span(placed_start16(y, record.hot_y()), record.height(), target.clip_top, target.clip_bottom,
                   rows) ||
        !clip_span(placed_start16(x, record.hot_x()), record.width(), target.clip_left,
                   target.clip_right, columns)) {
        return p;
    }
    p.visible = true;
    p.start_row = static_cast<std::int32_t>(rows.start);
    p.rows = static_cast<std::int32_t>(rows.extent);
    p.first_line = static_cast<std::uint32_t>(rows.hidden);
    p.start_column = static_cast<std::int32_t>(columns.start);
    p.left_cut = columns.hidden > 0;
    p.hidden_left = static_cast<std::int32_t>(columns.hidden);
    p.right_cut = columns.cut_high;
    // Room runs to the clip edge, even past the sprite's end.
    p.width = static_cast<std::int32_t>(std::min<std::int64_t>(columns.room, INT32_MAX));
    return p;
}

}  // namespace sprdll::draw
