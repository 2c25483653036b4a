// The line loops of every family that places sprites at their natural size:
// unclipped, cut at clip left, cut at clip right, and both. The clip case is
// a template parameter chosen once per sprite, so the unclipped loop tests
// nothing per pixel; per run it decodes one control byte by table.
#pragma once

#include <cstdint>

#include "bank/line_coding.h"
#include "draw/context_decode.h"
#include "draw/run_painter.h"

namespace sprdll::draw {

template <class Coding, class Source, class Op, class Runs>
class LineWalker {
public:
    using Painter = RunPainter<Coding, Source, Op, Runs>;
    using Line = typename Source::Line;
    using Pixel = typename Op::Pixel;
    using RunKind = bank::RunKind;
    using RunContext = bank::RunContext;

    // Draws one line from its first control byte to its end code.
    // left_cut: pixels hidden left of the clip (kLeftCut). width: pixels
    // that may be drawn from the clip edge or the line start; with
    // kRightCut the line ends there, otherwise it is the room left to the
    // clip's right edge, which only a malformed bank's runs can overrun.
    template <bool kLeftCut, bool kRightCut>
    static void draw(Line& line, Pixel* dst, std::int32_t left_cut, std::int32_t width,
                     const std::uint8_t* palette, const Op& op) {
        RunContext ctx = RunContext::kLineStart;
        std::int32_t remaining = width;
        if constexpr (kLeftCut) {
            // Discard runs until one crosses the clip edge.
            std::int32_t hidden = left_cut;
            for (;;) {
                const bank::Run run = decode_in_context<Coding>(ctx, line.control());
                if (run.kind == RunKind::kEnd) return;
                ctx = bank::context_after(run.kind);
                const auto shade = Painter::begin(run.kind, line, op);
                const auto n = static_cast<std::int32_t>(run.count());
                hidden -= n;
                if (hidden > 0) {
                    Painter::consume(run.kind, run.count(), line);
                    continue;
                }
                // The run's first n + hidden pixels lie left of the edge.
                std::int32_t visible = -hidden;
                remaining -= visible;
                if (remaining < 0) visible += remaining;
                const auto first = static_cast<std::uint32_t>(n - -hidden);
                Painter::paint(run.kind, first, static_cast<std::uint32_t>(visible), shade, line,
                               dst, palette, op);
                if (kRightCut && remaining <= 0) return;
                Painter::consume(run.kind, run.count(), line);
                if (remaining < 0) return finish_undrawn(line, ctx);
                dst += visible;
                break;
            }
        }
        for (;;) {
            const bank::Run run = decode_in_context<Coding>(ctx, line.control());
            if (run.kind == RunKind::kEnd) return;
            ctx = bank::context_after(run.kind);
            const auto shade = Painter::begin(run.kind, line, op);
            std::uint32_t n = run.count();
            remaining -= static_cast<std::int32_t>(n);
            if constexpr (kRightCut) {
                if (remaining <= 0) {
                    // The run reaches the clip edge: draw up to it, end the line.
                    n = static_cast<std::uint32_t>(static_cast<std::int32_t>(n) +
                                                   (remaining < 0 ? remaining : 0));
                    Painter::paint(run.kind, 0, n, shade, line, dst, palette, op);
                    return;
                }
            } else if (remaining < 0) {
                Painter::paint(run.kind, 0, static_cast<std::uint32_t>(static_cast<std::int32_t>(n) + remaining),
                               shade, line, dst, palette, op);
                Painter::consume(run.kind, n, line);
                return finish_undrawn(line, ctx);
            }
            Painter::paint(run.kind, 0, n, shade, line, dst, palette, op);
            Painter::consume(run.kind, n, line);
            dst += n;
        }
    }

private:
    // Decodes the rest of a line without drawing, so that the next line is
    // found after its end code.
    static void finish_undrawn(Line& line, RunContext ctx) {
        for (;;) {
            const bank::Run run = decode_in_context<Coding>(ctx, line.control());
            if (run.kind == RunKind::kEnd) return;
            ctx = bank::context_after(run.kind);
            if constexpr (Coding::kShadeLevel) {
                if (run.kind == RunKind::kShade) line.level();
            }
            Painter::consume(run.kind, run.count(), line);
        }
    }
};

}  // namespace sprdll::draw
