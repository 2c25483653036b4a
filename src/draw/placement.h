// Placement and clipping of a sprite drawn at its natural size: the hot spot
// is subtracted on 16 bits (positions wrap like the signed 16-bit values
// games pass), then rows and columns are cut to the clip rectangle.
#pragma once

#include <cstdint>

#include "bank/bank_view.h"
#include "core/wrapping.h"
#include "sprdll.h"

namespace sprdll::draw {

struct Placement {
    bool visible = false;
    std::int32_t start_row = 0;     // first target row written
    std::int32_t start_column = 0;  // first target column written
    std::uint32_t first_line = 0;   // sprite line drawn on start_row
    std::int32_t rows = 0;
    bool left_cut = false;
    bool right_cut = false;
    std::int32_t hidden_left = 0;  // pixels left of clip left, when left_cut
    // Pixels from the first column written to clip right: what a line may
    // draw (all of it is drawn when right_cut).
    std::int32_t width = 0;
};

// One axis: start and extent cut to [low, high). Returns false when
// nothing is left. Computed on 64 bits so that no clip value can overflow.
struct Span {
    std::int64_t start;
    std::int64_t extent;
    std::int64_t hidden;  // cut off before low
    bool cut_high;
    std::int64_t room;    // high - start
};

bool clip_span(std::int64_t start, std::int64_t extent, std::int64_t low, std::int64_t high,
               Span& out);

Placement place_plain(const bank::RecordView& record, const TargetSurface& target, std::int32_t x,
                      std::int32_t y);

// Address of pixel (column, row) of the target.
template <class Pixel>
Pixel* target_pixel(const TargetSurface& target, std::int32_t row, std::int32_t column) {
    return static_cast<Pixel*>(target.pixels) +
           (static_cast<std::ptrdiff_t>(row) * target.pitch + column);
}

}  // namespace sprdll::draw
