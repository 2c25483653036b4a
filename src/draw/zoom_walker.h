// Draws a sprite scaled to a drawn width and height by point sampling:
// target column j (from the scaled sprite's left edge) shows source column
// floor(j * Sx / 65536), target row i source line floor(i * Sy / 65536),
// with 16.16 steps Sx = w * 65536 / W' and Sy = h * 65536 / H'. The hot spot
// is scaled with the sprite and placed on 32 bits (no 16-bit wrap). Coded
// lines are walked directly; a run is never expanded into a buffer. A row
// that samples the line of the row before, where that row drew copies
// alone, copies their pixels from it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "bank/bank_view.h"
#include "bank/run_stepper.h"
#include "draw/placement.h"
#include "draw/run_painter.h"
#include "draw/simd/op_traits.h"
#include "draw/simd/zoom_kernels.h"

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

// Whether a row's 16.16 sample positions, up to the one after the last
// drawn (stop + step at most), all fit in 32 bits: then the rows are walked
// with 32-bit positions, which the 32-bit builds hold in one register.
constexpr bool row_fits_32_bits(std::uint64_t stop, std::uint64_t step) {
    return stop + step <= std::numeric_limits<std::uint32_t>::max();
}

// Where the samples of each source column start, the same on every row:
// first[c] target pixels of a row sample columns before c, and the first
// sample at or after column c lies offset[c] (16.16) past c's left edge.
// A run of columns c0 .. c1 - 1 then shows target pixels first[c0] ..
// first[c1] - 1, the first of them at offset[c0] into the run: nothing is
// stepped through, sample by sample or run by run. Built once per sprite
// whose rows sample at most kMaxColumns columns.
struct ColumnStarts {
    static constexpr std::uint32_t kMaxColumns = 1024;
    std::uint32_t first[kMaxColumns + 1];
    std::uint32_t offset[kMaxColumns + 1];
    std::uint32_t end;  // columns past the last sampled one: nothing to draw there

    // Positions sample, sample + step, ... of `columns` target pixels, all
    // below 2^32 - step. Returns false (and builds nothing) beyond kMaxColumns.
    // Built by the code every routine set shares (zoom_placement.cpp).
    bool build(std::uint32_t sample, std::uint32_t step, std::uint32_t columns);
};

template <class Coding, class Source, class Op, class Runs>
class ZoomWalker {
public:
    using Painter = RunPainter<Coding, Source, Op, Runs>;
    using Line = typename Source::Line;
    using Pixel = typename Op::Pixel;
    using Copier = simd::SampledCopy<Runs, Op, Source>;

    static void draw(const bank::RecordView& record, const TargetSurface& target,
                     const std::uint8_t* palette, std::int32_t x, std::int32_t y,
                     std::uint32_t drawn_width, std::uint32_t drawn_height, const Op& op) {
        const ZoomPlacement p = place(record, target, x, y, drawn_width, drawn_height);
        // A step of 0 (a drawn width beyond 65536 source widths) samples no
        // pixel of any row: the rows' positions stop where they start.
        if (!p.visible || p.step_x == 0) return;
        // Exclusive bound on the row's 16.16 sample position: exactly
        // `columns` target pixels are produced at most.
        const std::uint64_t stop_x = p.sample_x + static_cast<std::uint64_t>(p.columns) * p.step_x;
        if (row_fits_32_bits(stop_x, p.step_x)) {
            ColumnStarts starts;
            if (starts.build(static_cast<std::uint32_t>(p.sample_x), static_cast<std::uint32_t>(p.step_x),
                             static_cast<std::uint32_t>(p.columns))) {
                draw_rows_by_columns(record, target, palette, p, starts, op);
            } else {
                draw_rows<std::uint32_t>(record, target, palette, p, stop_x, op);
            }
        } else {
            draw_rows<std::uint64_t>(record, target, palette, p, stop_x, op);
        }
    }

private:
    // The placement, without the rows that sample the bare lines above and
    // below what the sprite covers. Out of line: in draw(), the test made
    // GCC build the row loops differently, and some drew 5-15 % slower.
    [[gnu::noinline]] static ZoomPlacement place(const bank::RecordView& record,
                                                 const TargetSurface& target, std::int32_t x,
                                                 std::int32_t y, std::uint32_t drawn_width,
                                                 std::uint32_t drawn_height) {
        ZoomPlacement p = place_zoom(record, target, x, y, drawn_width, drawn_height);
        if (p.visible && p.step_x != 0 && !leave_out_bare_rows(record, p)) p.visible = false;
        return p;
    }

    // Where the first or last line p samples is bare, leaves out of p the
    // rows that sample bare lines above the first line that is not and
    // below the last; false where every sampled line is bare. Scaled rows
    // find their lines through the offset table, so the lines are counted
    // where the table puts them.
    static bool leave_out_bare_rows(const bank::RecordView& record, ZoomPlacement& p) {
        using Stepper = bank::RunStepper<Coding, Line>;
        const auto top = static_cast<std::uint32_t>(p.sample_y >> 16);
        const auto bottom = static_cast<std::uint32_t>(
            (p.sample_y + static_cast<std::uint64_t>(p.rows - 1) * p.step_y) >> 16);
        if (Stepper::bare_line_bytes(record.line(top)) == 0 &&
            Stepper::bare_line_bytes(record.line(bottom)) == 0) {
            return true;
        }
        const std::uint32_t lines = bottom - top + 1;
        const auto count = [&](std::uint32_t from, std::uint32_t n) {
            return static_cast<std::uint32_t>(Runs::template count_bare_lines<Coding, Line, true>(
                record.line(from), record.offset_entry(from), n));
        };
        const std::uint32_t above = count(top, lines);
        if (above == lines) return false;
        // The lines below as the table lists them, each then read.
        auto below = static_cast<std::uint32_t>(Runs::template estimate_bare_tail<Coding, Line>(
            record.line_data(), record.offset_entry(0), top + above, bottom));
        if (below != 0 && count(bottom + 1 - below, below) != below) below = 0;
        // Rows first .. end - 1 sample lines top + above .. bottom - below
        // (a step of 0 samples one line: `top`, not bare).
        if (p.step_y == 0) return true;
        const std::uint64_t from_y = std::uint64_t{top + above} << 16;
        const std::uint64_t to_y = std::uint64_t{bottom - below + 1} << 16;
        const auto rows_before = [&](std::uint64_t y) -> std::int64_t {
            if (y <= p.sample_y) return 0;
            return static_cast<std::int64_t>((y - p.sample_y + p.step_y - 1) / p.step_y);
        };
        const std::int64_t first = rows_before(from_y);
        const std::int64_t end = std::min(rows_before(to_y), p.rows);
        p.start_row += static_cast<std::int32_t>(first);
        p.sample_y += static_cast<std::uint64_t>(first) * p.step_y;
        p.rows = end - first;
        p.top_cut = true;
        return p.rows > 0;
    }

    // What a row loop steps by, held in locals: the target and the record
    // may alias the pixels the runs store, and would be read again after
    // every row.
    struct RowSteps {
        const std::uint8_t* lines;   // line 0
        const std::uint8_t* offsets; // the offset table
        std::ptrdiff_t pitch;
        std::uint64_t step_y;

        RowSteps(const bank::RecordView& record, const TargetSurface& target, const ZoomPlacement& p)
            : lines(record.line_data()), offsets(record.offset_entry(0)), pitch(target.pitch),
              step_y(p.step_y) {}
        // The line that 16.16 row position y samples.
        const std::uint8_t* line(std::uint64_t y) const {
            return lines + load_u32(offsets + 4u * std::size_t{static_cast<std::uint32_t>(y >> 16)});
        }
    };

    // The first line drawn, and each next row's line.
    static const std::uint8_t* first_line(const bank::RecordView& record, const ZoomPlacement& p) {
        return p.top_cut ? record.line(static_cast<std::uint32_t>(p.sample_y >> 16)) : record.line_data();
    }

    static void draw_rows_by_columns(const bank::RecordView& record, const TargetSurface& target,
                                     const std::uint8_t* palette, const ZoomPlacement& p,
                                     const ColumnStarts& starts, const Op& op) {
        const Copier copier(palette, p.step_x);
        const auto step = static_cast<std::uint32_t>(p.step_x);
        Pixel* row = target_pixel<Pixel>(target, p.start_row, p.start_column);
        const RowSteps rows(record, target, p);
        std::uint64_t sample_y = p.sample_y;
        const std::uint8_t* line_start = first_line(record, p);
        if constexpr (Copier::kGathersRows) {
            // Sprites of two wide windows' columns or fewer whose middle
            // row has copy runs apart gather every row, in one window where
            // the columns fit in one. (Wider rows, with their windows kept in
            // memory, drew slower gathered, as did rows of one run, and of
            // runs a line codes back to back.)
            const auto middle = static_cast<std::uint64_t>(p.rows / 2);
            if (starts.end <= 2 * Copier::kWideWindow && copies_apart(rows.line(p.sample_y + middle * p.step_y), starts)) {
                if (starts.end <= Copier::kWindow) {
                    draw_rows_gathered<false>(rows, row, line_start, sample_y, p.rows, starts, step, palette, copier, op);
                } else {
                    draw_rows_gathered<true>(rows, row, line_start, sample_y, p.rows, starts, step, palette, copier, op);
                }
                return;
            }
        }
        if constexpr (simd::CopyWritesColour<Op>::value) {
            if (p.step_y < 0x10000 && rows_apart(target.pitch, p.columns)) {
                draw_rows_repeated(rows, row, line_start, sample_y, p.rows, starts, step, palette, copier, op);
                return;
            }
        }
        for (std::int64_t r = 0;;) {
            draw_line_by_columns<false>(line_start, row, starts, step, palette, copier, op, nullptr);
            if (++r == p.rows) return;
            sample_y += rows.step_y;
            line_start = rows.line(sample_y);
            row += rows.pitch;
        }
    }

    // Whether rows of `columns` pixels `pitch` pixels apart share no pixel.
    static bool rows_apart(std::ptrdiff_t pitch, std::int64_t columns) {
        return (pitch < 0 ? -static_cast<std::int64_t>(pitch) : static_cast<std::int64_t>(pitch)) >= columns;
    }

    // The rows of a sprite enlarged vertically, which sample most lines on
    // two rows or more in a row. Where a row's runs that drew were all
    // copies, a next row on the same line shows the same colours in the
    // same places: it copies them from the row above instead of sampling
    // the line again (copies write colours that depend on nothing but the
    // line). Out of line, like the gathered rows.
    [[gnu::noinline]] static void draw_rows_repeated(const RowSteps& rows, Pixel* row, const std::uint8_t* line_start,
                                                     std::uint64_t sample_y, std::int64_t count,
                                                     const ColumnStarts& starts, std::uint32_t step,
                                                     const std::uint8_t* palette, const Copier& copier,
                                                     const Op& op) {
        CopiedSpans spans;
        for (std::int64_t r = 0;;) {
            draw_line_by_columns<true>(line_start, row, starts, step, palette, copier, op, &spans);
            for (;;) {
                if (++r == count) return;
                sample_y += rows.step_y;
                row += rows.pitch;
                const std::uint8_t* next = rows.line(sample_y);
                if (next != line_start || !spans.whole()) {
                    line_start = next;
                    break;
                }
                for (std::uint32_t k = 0; k < spans.count; ++k) {
                    Pixel* to = row + spans.first[k];
                    Runs::copy_pixels(to, to - rows.pitch, spans.pixels[k]);
                }
            }
        }
    }

    // Whether two copy runs of a line that show target pixels have a run
    // between them.
    static bool copies_apart(const std::uint8_t* line_start, const ColumnStarts& starts) {
        bank::RunStepper<Coding, Line> runs(line_start);
        std::uint32_t column = 0;
        bool copied = false, apart = false;
        for (;;) {
            const bank::DecodedRun run = runs.next();
            if (run.is_end()) return false;
            const std::uint32_t next = std::min(column + run.count, starts.end);
            if (run.kind == bank::RunKind::kCopy) {
                if (starts.first[next] != starts.first[column]) {
                    if (apart) return true;
                    copied = true;
                }
            } else if (copied) {
                apart = true;
            }
            if (next == starts.end) return false;
            runs.skip_payload(run);
            column = next;
        }
    }

    // The rows with their copy runs gathered (draw_line_gathered); a row
    // that samples the same line as the row before draws the windows that
    // row gathered, when they were the whole row. Out of line: the
    // windows' registers would crowd the other loop's.
    template <bool kTwo>
    [[gnu::noinline]] static void draw_rows_gathered(const RowSteps& rows, Pixel* row, const std::uint8_t* line_start,
                                                     std::uint64_t sample_y, std::int64_t count,
                                                     const ColumnStarts& starts, std::uint32_t step,
                                                     const std::uint8_t* palette, const Copier& copier,
                                                     const Op& op) {
        Gathered<kTwo> g;
        g.first = empty_window<kTwo>();
        if constexpr (kTwo) g.second = empty_window<kTwo>();
        g.base = 0;
        g.filled = 0;
        for (std::int64_t r = 0;;) {
            const bool whole = draw_line_gathered<kTwo>(line_start, row, starts, step, palette, copier, op, g);
            for (;;) {
                if (++r == count) return;
                sample_y += rows.step_y;
                row += rows.pitch;
                const std::uint8_t* next = rows.line(sample_y);
                if (next != line_start || !whole) {
                    line_start = next;
                    break;
                }
                draw_windows<kTwo>(g, starts, copier, row);
            }
        }
    }

    // The target pixels a row's copy runs drew, spans of them in the
    // row's order; count is kNotWhole where another run drew too, or the
    // spans were too many to hold.
    struct CopiedSpans {
        static constexpr std::uint32_t kMax = 64;
        static constexpr std::uint32_t kNotWhole = kMax + 1;
        std::uint32_t count = 0;
        std::uint32_t first[kMax];
        std::uint32_t pixels[kMax];

        bool whole() const { return count <= kMax; }
        void add(bank::RunKind kind, std::uint32_t at, std::uint32_t n) {
            if (kind != bank::RunKind::kCopy || count >= kMax) {
                count = kNotWhole;
            } else {
                first[count] = at;
                pixels[count] = n;
                ++count;
            }
        }
    };

    // One row; where kRecords, spans are set to what its copy runs drew.
    template <bool kRecords>
    static void draw_line_by_columns(const std::uint8_t* line_start, Pixel* row,
                                     const ColumnStarts& starts, std::uint32_t step,
                                     const std::uint8_t* palette, const Copier& copier,
                                     const Op& op, CopiedSpans* spans) {
        bank::RunStepper<Coding, Line> runs(line_start);
        std::uint32_t column = 0;  // the run's first source column
        std::uint32_t first = 0;   // = starts.first[column]
        if constexpr (kRecords) spans->count = 0;
        for (;;) {
            const bank::DecodedRun run = runs.next();
            if (run.is_end()) return;
            const std::uint32_t next = std::min(column + run.count, starts.end);
            const std::uint32_t after = starts.first[next];
            if (after != first && run.kind != bank::RunKind::kSkip) {
                Painter::paint_counted(run.kind, run.count, starts.offset[column], after - first, step,
                                       Painter::shade_of(run, op), runs.line(), row + first,
                                       palette, copier, op);
                if constexpr (kRecords) spans->add(run.kind, first, after - first);
            }
            if (next == starts.end) return;
            runs.skip_payload(run);
            column = next;
            first = after;
        }
    }

    // A row's copy runs gathered into a window of the copier's source
    // columns, or two, the second starting where the first ends: the first
    // window's first column, and the columns from there up to the last
    // run's end.
    template <class Window>
    struct OneWindow {
        Window first;
        std::uint32_t base;
        std::uint32_t filled;
    };
    template <class Window>
    struct TwoWindows : OneWindow<Window> {
        Window second;
    };
    // Two windows are the copier's wide ones.
    template <bool kTwo, class = void>
    struct GatheredOf {
        using type = OneWindow<typename Copier::Window>;
        static constexpr std::uint32_t kColumns = Copier::kWindow;
    };
    template <class Unused>
    struct GatheredOf<true, Unused> {
        using type = TwoWindows<typename Copier::WideWindow>;
        static constexpr std::uint32_t kColumns = Copier::kWideWindow;
    };
    template <bool kTwo>
    using Gathered = typename GatheredOf<kTwo>::type;
    template <bool kTwo>
    static constexpr std::uint32_t kColumnsOf = GatheredOf<kTwo>::kColumns;
    template <bool kTwo>
    static auto empty_window() {
        if constexpr (kTwo) {
            return Copier::empty_wide_window();
        } else {
            return Copier::empty_window();
        }
    }

    template <bool kTwo>
    static void draw_windows(const Gathered<kTwo>& g, const ColumnStarts& starts, const Copier& copier, Pixel* row) {
        constexpr std::uint32_t kWindow = kColumnsOf<kTwo>;
        const std::uint32_t split = g.base + std::min(g.filled, kWindow);
        const std::uint32_t from = starts.first[g.base];
        const std::uint32_t to = starts.first[split];
        if (to != from) copier.draw(g.first, starts.offset[g.base], to - from, row + from);
        if constexpr (kTwo) {
            if (g.filled > kWindow) {
                const std::uint32_t end = starts.first[g.base + g.filled];
                if (end != to) copier.draw(g.second, starts.offset[split], end - to, row + to);
            }
        }
    }

    // One row with its copy runs gathered into the windows (the sprite's
    // sampled columns fit in two), drawn when the row ends. The other runs
    // paint as they come: no two runs share a target pixel, so the order
    // does not matter. The row's first copy run waits for a second: alone,
    // it paints as it is (its own select costs less than a window's).
    // Returns whether g's windows are the whole row (no run painted
    // otherwise).
    template <bool kTwo>
    static bool draw_line_gathered(const std::uint8_t* line_start, Pixel* row, const ColumnStarts& starts,
                                   std::uint32_t step, const std::uint8_t* palette, const Copier& copier,
                                   const Op& op, Gathered<kTwo>& g) {
        bank::RunStepper<Coding, Line> runs(line_start);
        g.filled = 0;
        bool whole = true;
        // Columns column .. next - 1 of a copy run whose pixels are at line,
        // into the first window, the second, or both.
        const auto gather = [&g](const Line& line, std::uint32_t column, std::uint32_t next) {
            constexpr std::uint32_t kWindow = kColumnsOf<kTwo>;
            const std::uint32_t c = column - g.base, e = next - g.base;
            if constexpr (!kTwo) {
                Copier::put(g.first, line, 0, c, e - c);  // the sprite's columns fit in one
            } else {
                if (c < kWindow) Copier::put(g.first, line, 0, c, std::min(e, kWindow) - c);
                if (e > kWindow) {
                    const std::uint32_t c2 = std::max(c, kWindow);
                    Copier::put(g.second, line, c2 - c, c2 - kWindow, e - c2);
                }
            }
            g.filled = e;
        };
        struct Waiting {
            Line line;
            std::uint32_t pixels, column, next;
        };
        std::optional<Waiting> waiting;  // the row's first copy run, until a second one
        bool gathering = false;
        std::uint32_t column = 0;  // the run's first source column
        std::uint32_t first = 0;   // = starts.first[column]
        for (;;) {
            const bank::DecodedRun run = runs.next();
            if (run.is_end()) break;
            const std::uint32_t next = std::min(column + run.count, starts.end);
            const std::uint32_t after = starts.first[next];
            if (after != first && run.kind == bank::RunKind::kCopy) {
                if (gathering) {
                    gather(runs.line(), column, next);
                } else if (waiting) {
                    g.first = empty_window<kTwo>();
                    if constexpr (kTwo) g.second = empty_window<kTwo>();
                    g.base = waiting->column;
                    gather(waiting->line, waiting->column, waiting->next);
                    gather(runs.line(), column, next);
                    gathering = true;
                } else {
                    waiting = Waiting{runs.line(), run.count, column, next};
                }
            } else if (after != first && run.kind != bank::RunKind::kSkip) {
                Painter::paint_counted(run.kind, run.count, starts.offset[column], after - first, step,
                                       Painter::shade_of(run, op), runs.line(), row + first, palette,
                                       copier, op);
                whole = false;
            }
            if (next == starts.end) break;
            runs.skip_payload(run);
            column = next;
            first = after;
        }
        if (gathering) {
            draw_windows<kTwo>(g, starts, copier, row);
            return whole;
        }
        if (waiting) {
            const std::uint32_t at = starts.first[waiting->column];
            Painter::paint_counted(bank::RunKind::kCopy, waiting->pixels, starts.offset[waiting->column],
                                   starts.first[waiting->next] - at, step, typename Painter::ShadeParam{},
                                   waiting->line, row + at, palette, copier, op);
            return false;
        }
        return whole;  // no copy run: the windows are empty
    }

    template <class Pos>
    static void draw_rows(const bank::RecordView& record, const TargetSurface& target,
                          const std::uint8_t* palette, const ZoomPlacement& p,
                          std::uint64_t stop_x, const Op& op) {
        const Copier copier(palette, p.step_x);
        Pixel* row = target_pixel<Pixel>(target, p.start_row, p.start_column);
        std::uint64_t sample_y = p.sample_y;
        const std::uint8_t* line_start = first_line(record, p);
        const auto sample = static_cast<Pos>(p.sample_x);
        const auto stop = static_cast<Pos>(stop_x);
        const auto step = static_cast<Pos>(p.step_x);
        const RowSteps rows(record, target, p);
        for (std::int64_t r = 0;;) {
            draw_line<Pos>(line_start, row, sample, step, stop, palette, copier, op);
            if (++r == p.rows) return;
            sample_y += rows.step_y;
            line_start = rows.line(sample_y);
            row += rows.pitch;
        }
    }

    // One row: runs before the one that holds `sample` are stepped over,
    // then each run paints the samples that fall in it, up to `stop`. The
    // positions handed to the painter count from the run's start, so they
    // stay below the run's end (2^23) whatever the row's positions are.
    template <class Pos>
    static void draw_line(const std::uint8_t* line_start, Pixel* dst, Pos sample, Pos step, Pos stop,
                          const std::uint8_t* palette, const Copier& copier, const Op& op) {
        bank::RunStepper<Coding, Line> runs(line_start);
        Pos run_start = 0;  // first source column of the run, 16.16; never above sample
        for (;;) {
            const bank::DecodedRun run = runs.next();
            if (run.is_end()) return;
            const Pos span = static_cast<Pos>(run.count) << 16;
            const Pos into = sample - run_start;
            if (into < span) {
                // sample < stop, so `left` is above `into`. The row ends
                // when the next sample reaches stop, within this run or not.
                const Pos end = std::min(stop - run_start, span);
                sample = run_start + Painter::paint_sampled(run.kind, run.count, into, end, step,
                                                            Painter::shade_of(run, op), runs.line(),
                                                            dst, palette, copier, op);
                if (sample >= stop) return;
            }
            runs.skip_payload(run);
            run_start += span;
        }
    }
};

}  // namespace sprdll::draw
