// Draws a sprite scaled to a drawn width and height by point sampling:
// target column j (from the scaled sprite's left edge) shows source column
// floor(j * Sx / 65536), target row i source line floor(i * Sy / 65536),
// with 16.16 steps Sx = w * 65536 / W' and Sy = h * 65536 / H'. The hot spot
// is scaled with the sprite and placed on 32 bits (no 16-bit wrap). Coded
// lines are walked directly; a run is never expanded into a buffer.
#pragma once

#include <algorithm>
#include <cstdint>

#include "bank/bank_view.h"
#include "bank/run_stepper.h"
#include "draw/placement.h"
#include "draw/run_painter.h"

namespace sprdll::draw {

// Placement of the scaled sprite. Positions and 16.16 sample positions are
// kept on 64 bits, so no drawn size or clip value overflows.
struct ZoomPlacement {
    bool visible = false;
    std::int32_t start_row = 0;
    std::int32_t start_column = 0;
    std::int64_t rows = 0;
    std::int64_t columns = 0;   // target pixels per row
    std::uint64_t step_x = 0;   // Sx, 16.16
    std::uint64_t step_y = 0;   // Sy, 16.16
    std::uint64_t sample_x = 0; // 16.16 source column of the first drawn column
    std::uint64_t sample_y = 0; // 16.16 source line of the first drawn row
    bool top_cut = false;
};

ZoomPlacement place_zoom(const bank::RecordView& record, const TargetSurface& target,
                         std::int32_t x, std::int32_t y, std::uint32_t drawn_width,
                         std::uint32_t drawn_height);

template <class Coding, class Source, class Op, class Runs>
class ZoomWalker {
public:
    using Painter = RunPainter<Coding, Source, Op, Runs>;
    using Line = typename Source::Line;
    using Pixel = typename Op::Pixel;

    static void draw(const bank::RecordView& record, const TargetSurface& target,
                     const std::uint8_t* palette, std::int32_t x, std::int32_t y,
                     std::uint32_t drawn_width, std::uint32_t drawn_height, const Op& op) {
        const ZoomPlacement p = place_zoom(record, target, x, y, drawn_width, drawn_height);
        if (!p.visible) return;
        Pixel* row = target_pixel<Pixel>(target, p.start_row, p.start_column);
        std::uint64_t sample_y = p.sample_y;
        const std::uint8_t* line_start =
            p.top_cut ? record.line(static_cast<std::uint32_t>(sample_y >> 16)) : record.line_data();
        // Exclusive bound on the row's 16.16 sample position: exactly
        // `columns` target pixels are produced at most.
        const std::uint64_t stop_x = p.sample_x + static_cast<std::uint64_t>(p.columns) * p.step_x;
        for (std::int64_t r = 0;;) {
            draw_line(line_start, row, p.sample_x, p.step_x, stop_x, palette, op);
            if (++r == p.rows) return;
            sample_y += p.step_y;
            line_start = record.line(static_cast<std::uint32_t>(sample_y >> 16));
            row += target.pitch;
        }
    }

private:
    static void draw_line(const std::uint8_t* line_start, Pixel* dst, std::uint64_t sample,
                          std::uint64_t step, std::uint64_t stop, const std::uint8_t* palette,
                          const Op& op) {
        bank::RunStepper<Coding, Line> runs(line_start);
        std::uint64_t run_start = 0;  // first source column of the run, 16.16
        for (;;) {
            const bank::DecodedRun run = runs.next();
            if (run.is_end()) return;
            const std::uint64_t run_end = run_start + (std::uint64_t{run.count} << 16);
            const std::uint64_t limit = std::min(run_end, stop);
            sample = Painter::paint_sampled(run.kind, sample, limit, step, run_start,
                                            Painter::shade_of(run, op), runs.line(), dst, palette,
                                            op);
            if (sample >= stop) return;
            runs.skip_payload(run);
            run_start = run_end;
        }
    }
};

}  // namespace sprdll::draw
