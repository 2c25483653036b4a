#include "draw/zoom_walker.h"

namespace sprdll::draw {

namespace {

// floor(a / 65536) for signed a.
constexpr std::int64_t floor_div_65536(std::int64_t a) {
    return a >= 0 ? a / 65536 : -((-a + 65535) / 65536);
}

struct ZoomAxis {
    std::int64_t start;     // first target row or column drawn
    std::int64_t extent;    // target pixels drawn
    std::uint64_t sample;   // 16.16 source position of the first one
    bool cut_low;
};

// One axis of the scaled sprite: drawn size d of a source size s, the hot
// coordinate scaled by d / s, cut to [low, high).
bool zoom_axis(std::int64_t position, std::int32_t hot, std::uint32_t source_size,
               std::uint32_t drawn_size, std::uint64_t step, std::int64_t low, std::int64_t high,
               ZoomAxis& out) {
    const std::uint64_t factor = (std::uint64_t{drawn_size} << 16) / source_size;
    const std::int64_t start = position - floor_div_65536(hot * static_cast<std::int64_t>(factor));
    Span span;
    if (!clip_span(start, drawn_size, low, high, span)) return false;
    out = {span.start, span.extent, static_cast<std::uint64_t>(span.hidden) * step, span.hidden > 0};
    return true;
}

}  // namespace

ZoomPlacement place_zoom(const bank::RecordView& record, const TargetSurface& target,
                         std::int32_t x, std::int32_t y, std::uint32_t drawn_width,
                         std::uint32_t drawn_height) {
    ZoomPlacement p;
    const std::uint32_t w = record.width();
    const std::uint32_t h = record.height();
    // Nothing to draw, and no division by an empty sprite's size.
    if (drawn_width == 0 || drawn_height == 0 || w == 0 || h == 0) return p;
    p.step_x = (std::uint64_t{w} << 16) / drawn_width;
    p.step_y = (std::uint64_t{h} << 16) / drawn_height;
    ZoomAxis rows;
    ZoomAxis columns;
    if (!zoom_axis(y, record.hot_y(), h, drawn_height, p.step_y, target.clip_top,
                   target.clip_bottom, rows) ||
        !zoom_axis(x, record.hot_x(), w, drawn_width, p.step_x, target.clip_left,
                   target.clip_right, columns)) {
        return p;
    }
    p.visible = true;
    p.start_row = static_cast<std::int32_t>(rows.start);
    p.rows = rows.extent;
    p.sample_y = rows.sample;
    p.top_cut = rows.cut_low;
    p.start_column = static_cast<std::int32_t>(columns.start);
    p.columns = columns.extent;
    p.sample_x = columns.sample;
    return p;
}

bool ColumnStarts::build(std::uint32_t sample, std::uint32_t step, std::uint32_t columns) {
    const std::uint64_t stop = sample + std::uint64_t{columns} * step;
    end = static_cast<std::uint32_t>(((stop - 1) >> 16) + 1);
    if (end > kMaxColumns) return false;
    if (step > 0x10000 || columns == 0) {
        // Shrinking: a column may hold no sample, and a target pixel may
        // pass several columns.
        std::uint32_t j = 0;
        std::uint32_t at = sample;  // sample + j * step
        for (std::uint32_t c = 0; c <= end; ++c) {
            const std::uint32_t edge = c << 16;
            for (; j < columns && at < edge; ++j) at += step;
            first[c] = j;
            offset[c] = at - edge;  // unused once j == columns
        }
        return true;
    }
    // Enlarging (or a step of one column): consecutive samples are at most
    // a column apart, so every column from the first sample's to the last
    // one's holds a sample, and column c's first is the least j whose
    // sample lies in c. Written from the last sample back, the least j's
    // write is the one that stays: no branch per sample or column.
    const std::uint32_t first_column = sample >> 16;
    for (std::uint32_t c = 0; c < first_column; ++c) {
        first[c] = 0;
        offset[c] = sample - (c << 16);
    }
    std::uint32_t at = static_cast<std::uint32_t>(stop - step);  // sample + (columns - 1) * step
    for (std::uint32_t j = columns; j-- > 0; at -= step) {
        first[at >> 16] = j;
        offset[at >> 16] = at & 0xFFFFu;
    }
    // Columns after the last sample's: none of their own, the row's end.
    const auto last_column = static_cast<std::uint32_t>((stop - step) >> 16);
    for (std::uint32_t c = last_column + 1; c <= end; ++c) {
        first[c] = columns;
        offset[c] = static_cast<std::uint32_t>(stop) - (c << 16);
    }
    return true;
}

}  // namespace sprdll::draw
