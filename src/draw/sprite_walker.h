// Draws a whole sprite at its natural size: placement, clipping, and the row
// loop that runs one of the four line loops for every visible line.
#pragma once

#include <cstdint>

#include "bank/bank_view.h"
#include "draw/line_walker.h"
#include "draw/placement.h"

namespace sprdll::draw {

template <class Coding, class Source, class Op, class Runs>
class SpriteWalker {
public:
    using Lines = LineWalker<Coding, Source, Op, Runs>;
    using Stepper = typename Lines::Stepper;
    using Pixel = typename Op::Pixel;

    static void draw(const bank::RecordView& record, const TargetSurface& target,
                     const std::uint8_t* palette, std::int32_t x, std::int32_t y, const Op& op) {
        const Placement p = place_plain(record, target, x, y);
        if (!p.visible) return;
        if (p.left_cut && p.right_cut) {
            rows<true, true>(record, target, p, palette, op);
        } else if (p.left_cut) {
            rows<true, false>(record, target, p, palette, op);
        } else if (p.right_cut) {
            rows<false, true>(record, target, p, palette, op);
        } else {
            rows<false, false>(record, target, p, palette, op);
        }
    }

private:
    template <bool kLeftCut, bool kRightCut>
    static void rows(const bank::RecordView& record, const TargetSurface& target,
                     const Placement& p, const std::uint8_t* palette, const Op& op) {
        Pixel* row = target_pixel<Pixel>(target, p.start_row, p.start_column);
        std::uint32_t line_number = p.first_line;
        const std::uint8_t* line_start = record.line(line_number);
        for (std::int32_t r = 0;;) {
            Stepper runs(line_start);
            Lines::template draw<kLeftCut, kRightCut>(runs, row, p.hidden_left, p.width, palette,
                                                      op);
            if (++r == p.rows) return;
            if constexpr (kRightCut) {
                // The line may have stopped early: its stored length leads on.
                line_start += record.line_offset(line_number + 1) - record.line_offset(line_number);
            } else {
                line_start = runs.next_line();
            }
            ++line_number;
            row += target.pitch;
        }
    }
};

}  // namespace sprdll::draw
