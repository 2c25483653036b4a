// The line loops of every family that places sprites at their natural size:
// unclipped, cut at clip left, cut at clip right, and both. The clip case is
// a template parameter chosen once per sprite, so the unclipped loop tests
// nothing per pixel; per run it decodes one control byte by table.
#pragma once

#include <cstdint>

#include "bank/line_coding.h"
#include "bank/run_stepper.h"
#include "draw/run_painter.h"

namespace sprdll::draw {

template <class Coding, class Source, class Op, class Runs>
class LineWalker {
public:
    using Painter = RunPainter<Coding, Source, Op, Runs>;
    using Line = typename Source::Line;
    using Stepper = bank::RunStepper<Coding, Line>;
    using Pixel = typename Op::Pixel;

    // Draws one line from its first control byte to its end code; the
    // stepper is left where the next line starts (unless kRightCut stopped
    // the line early).
    // left_cut: pixels hidden left of the clip (kLeftCut). width: pixels
    // that may be drawn from the clip edge or the line start; with
    // kRightCut the line ends there, otherwise it is the room left to the
    // clip's right edge, which only a malformed bank's runs can overrun.
    template <bool kLeftCut, bool kRightCut>
    static void draw(Stepper& runs, Pixel* dst, std::int32_t left_cut, std::int32_t width,
                     const std::uint8_t* palette, const Op& op) {
        std::int32_t remaining = width;
        if constexpr (kLeftCut) {
            // Discard runs until one crosses the clip edge.
            std::int32_t hidden = left_cut;
            for (;;) {
                const bank::DecodedRun run = runs.next();
                if (run.is_end()) return;
                const auto n = static_cast<std::int32_t>(run.count);
                hidden -= n;
                if (hidden > 0) {
                    runs.skip_payload(run);
                    continue;
                }
                // The run's first n + hidden pixels lie left of the edge.
                std::int32_t visible = -hidden;
                remaining -= visible;
                if (remaining < 0) visible += remaining;
                const auto first = static_cast<std::uint32_t>(n - -hidden);
                Painter::paint(run.kind, first, static_cast<std::uint32_t>(visible),
                               Painter::shade_of(run, op), runs.line(), dst, palette, op);
                if (kRightCut && remaining <= 0) return;
                runs.skip_payload(run);
                if (remaining < 0) return finish_undrawn(runs);
                dst += visible;
                break;
            }
        }
        for (;;) {
            const bank::DecodedRun run = runs.next();
            if (run.is_end()) return;
            std::uint32_t n = run.count;
            remaining -= static_cast<std::int32_t>(n);
            if constexpr (kRightCut) {
                if (remaining <= 0) {
                    // The run reaches the clip edge: draw up to it, end the line.
                    n = static_cast<std::uint32_t>(static_cast<std::int32_t>(n) +
                                                   (remaining < 0 ? remaining : 0));
                    Painter::paint(run.kind, 0, n, Painter::shade_of(run, op), runs.line(), dst,
                                   palette, op);
                    return;
                }
            } else if (remaining < 0) {
                Painter::paint(run.kind, 0,
                               static_cast<std::uint32_t>(static_cast<std::int32_t>(n) + remaining),
                               Painter::shade_of(run, op), runs.line(), dst, palette, op);
                runs.skip_payload(run);
                return finish_undrawn(runs);
            }
            Painter::paint(run.kind, 0, n, Painter::shade_of(run, op), runs.line(), dst, palette,
                           op);
            runs.skip_payload(run);
            dst += n;
        }
    }

private:
    // Decodes the rest of a line without drawing, so that the next line is
    // found after its end code.
    // Inlined, so that the stepper never needs an address and stays in
    // registers in the drawing loop.
    [[gnu::always_inline]] static void finish_undrawn(Stepper& runs) {
        for (bank::DecodedRun run = runs.next(); !run.is_end(); run = runs.next()) {
            runs.skip_payload(run);
        }
    }
};

}  // namespace sprdll::draw
