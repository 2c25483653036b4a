// The line loops of every family that places sprites at their natural size:
// unclipped, cut at clip left, cut at clip right, and both. The clip case is
// a template parameter chosen once per sprite, so the unclipped loop tests
// nothing per pixel; per run it decodes one control byte by table.
#pragma once

#include <cstdint>

#include "bank/line_coding.h"
#include "bank/run_stepper.h"
#include "draw/run_painter.h"
#include "draw/simd/op_traits.h"

namespace sprdll::draw {

template <class Coding, class Source, class Op, class Runs>
class LineWalker {
public:
    // Four-kind lines of an operation that reads no colour (alpha, lighten,
    // shadow) take the loop with the context in the code position: in the
    // 64-bit build under every vector set, and in the 32-bit builds under
    // SSE2 and AVX2 (at 32 bpp 0.9-2.5x, medians 1.2-1.5x). There the row
    // loop steps over a sprite's empty lines before the call: without that,
    // each paid the loop's frame, and the sparse box drew 0.48-0.69x. The
    // AVX-512 set of the 32-bit builds keeps the one loop where it gathers
    // no copies: with it at 32 bpp, its 16-bit alpha, compiled in the same
    // unit, drew 0.67-0.83x.
    static constexpr bool kWholeFourKindOfEffects =
        Runs::kVectorBytes != 0 && !Op::kReadsColour &&
        (sizeof(void*) == 8 || Runs::kVectorBytes <= 32);

    using Painter = RunPainter<Coding, Source, Op, Runs>;
    using Line = typename Source::Line;
    using Stepper = bank::RunStepper<Coding, Line>;
    using Pixel = typename Op::Pixel;

    // The short copy runs of a line gathered, or the palette's planes made
    // for the whole sprite: made by the row loop from the sprite's palette.
    using Copies = typename Runs::template LineCopies<Source, Op>;
    // Copies gathered line by line (a window of short runs), not held for
    // the sprite.
    static constexpr bool kGathersLines = Copies::kExists && !Copies::kPerSprite;
    // The 32-bit builds draw some 16-bit four-kind lines inside the row
    // loop, where they take the loop with the context in the code position:
    // apart, each line paid a call's frame (the stack realigned, the GOT
    // register set up). Against the one loop apart: alpha under SSE2 and
    // AVX2 1.2-2.5x (medians 1.5x), lighten and shadow 0.91-1.87x (medians
    // 1.0x, the sparse box 1.8x), and under AVX2 transparency and 50 %
    // 1.02-1.29x (under SSE2 those drew 0.56-1.17x, and keep the one loop);
    // against the window's loop apart, AVX-512 lighten and shadow blocks
    // 1.2-1.3x.
    static constexpr bool kLinesInRowLoop =
        sizeof(void*) == 4 && sizeof(Pixel) == 2 && Coding::kHasBlend &&
        ((!Op::kReadsColour && (kGathersLines || kWholeFourKindOfEffects)) ||
         (Runs::kVectorBytes == 32 && !simd::CopyWritesColour<Op>::value));

    // Draws one line from its first control byte to its end code; the
    // stepper is left where the next line starts (unless kRightCut stopped
    // the line early).
    // left_cut: pixels hidden left of the clip (kLeftCut). width: pixels
    // that may be drawn from the clip edge or the line start; with
    // kRightCut the line ends there, otherwise it is the room left to the
    // clip's right edge, which only a malformed bank's runs can overrun.
    // copies: the sprite's.
    //
    // Copies made for the whole sprite (a palette's planes) serve every
    // line; where they are held in registers, each line is drawn inside the
    // row loop so that they stay there. Other lines are drawn where the
    // compiler places them, with copies of their own: inlined everywhere,
    // the 16-bit lighten and shadow stripes of 256 pixels drew 11 % slower.
    // In the 32-bit builds, though, the lines kLinesInRowLoop names are
    // drawn inside the row loop with the sprite's copies, which start every
    // line empty (start_line).
    template <bool kLeftCut, bool kRightCut>
    [[gnu::always_inline]] static void draw(Stepper& runs, Pixel* dst, std::int32_t left_cut,
                                            std::int32_t width, const std::uint8_t* palette,
                                            const Op& op, Copies& copies) {
        if constexpr (kLinesInRowLoop) {
            draw_line<kLeftCut, kRightCut>(runs, dst, left_cut, width, palette, op, copies);
        } else if constexpr (!Copies::kPerSprite) {
            draw_line_apart<kLeftCut, kRightCut>(runs, dst, left_cut, width, palette, op);
        } else if constexpr (Copies::kInRegisters) {
            draw_line<kLeftCut, kRightCut>(runs, dst, left_cut, width, palette, op, copies);
        } else {
            draw_line_with<kLeftCut, kRightCut>(runs, dst, left_cut, width, palette, op, copies);
        }
    }

    // The same line drawn in place, every function inlined: for a second
    // row loop of a sprite (SpriteWalker's below its bare lines), whose
    // calls of draw() would make GCC stop inlining the first loop's.
    template <bool kLeftCut, bool kRightCut>
    [[gnu::always_inline]] static void draw_in_place(Stepper& runs, Pixel* dst,
                                                     std::int32_t left_cut, std::int32_t width,
                                                     const std::uint8_t* palette, const Op& op,
                                                     Copies& copies) {
        if constexpr (!kLinesInRowLoop && !Copies::kPerSprite) {
            Copies own(palette, op);
            draw_line<kLeftCut, kRightCut, true>(runs, dst, left_cut, width, palette, op, own);
        } else {
            draw_line<kLeftCut, kRightCut, true>(runs, dst, left_cut, width, palette, op, copies);
        }
    }

private:
    using RunKind = bank::RunKind;
    using RunContext = bank::RunContext;

    // The line's own copies, in registers for this line only.
    template <bool kLeftCut, bool kRightCut>
    static void draw_line_apart(Stepper& runs, Pixel* dst, std::int32_t left_cut,
                                std::int32_t width, const std::uint8_t* palette, const Op& op) {
        Copies copies(palette, op);
        draw_line<kLeftCut, kRightCut>(runs, dst, left_cut, width, palette, op, copies);
    }
    // The sprite's copies, read where they are.
    template <bool kLeftCut, bool kRightCut>
    static void draw_line_with(Stepper& runs, Pixel* dst, std::int32_t left_cut,
                               std::int32_t width, const std::uint8_t* palette, const Op& op,
                               Copies& copies) {
        draw_line<kLeftCut, kRightCut>(runs, dst, left_cut, width, palette, op, copies);
    }

    // kInPlace: for draw_in_place, whose lines draw_whole's call would
    // take out of line.
    template <bool kLeftCut, bool kRightCut, bool kInPlace = false>
    [[gnu::always_inline]] static void draw_line(Stepper& runs, Pixel* dst, std::int32_t left_cut,
                                                 std::int32_t width, const std::uint8_t* palette,
                                                 const Op& op, Copies& copies) {
        // Four-kind lines take the loop with the context in the code position
        // where they gather copies, and where kWholeFourKindOfEffects says
        // (in the 64-bit build alpha, lighten and shadow 0.9-1.8x, medians
        // 1.0-1.4x by family and set). In the 32-bit builds that is where
        // they gather copies line by line (kGathersLines): there the AVX-512
        // set's 16-bit transparency and 50 % drew 1.0-1.8x faster with it
        // (medians 1.2x), where kLinesInRowLoop draws them inside the row
        // loop, and where a sprite holds its palette's planes (32 bpp
        // transparency and 50 % under AVX-512: blocks and discs 1.2-1.7x,
        // with the skip test in paint). Transparency and 50 % without
        // gathered copies otherwise
        // keep the one loop: with it the 64-bit build's AVX2 rows drew up to
        // half as fast (the copy kernel's arguments went through the stack),
        // and so does the scalar set (small 16-bit lighten and shadow
        // sprites 0.8x).
        constexpr bool kWholeFourKind = Copies::kExists || kGathersLines ||
                                        kWholeFourKindOfEffects || kLinesInRowLoop;
        constexpr bool kWhole = !kLeftCut && !kRightCut && (!Coding::kHasBlend || kWholeFourKind);
        if constexpr (kWhole && !Copies::kExists) {
            if constexpr (kLinesInRowLoop) {
                return draw_whole_runs(runs, dst, width, palette, op, copies);
            } else if constexpr (kInPlace) {
                Copies none(palette, op);
                return draw_whole_runs(runs, dst, width, palette, op, none);
            } else {
                return draw_whole(runs, dst, width, palette, op);
            }
        }
        // The gathered copies stay in registers: every function that
        // touches them is inlined here, and drawing them takes them by value.
        copies.start_line(dst);
        if constexpr (kWhole) {
            draw_whole_runs(runs, dst, width, palette, op, copies);
        } else {
            draw_runs<kLeftCut, kRightCut>(runs, dst, left_cut, width, palette, op, copies);
        }
        copies.flush(op, palette);
    }

    // A run's pixels first .. first + n - 1 onto dst[0 .. n): a short copy
    // run into the line's gathered copies where the set gathers them.
    [[gnu::always_inline]] static void paint(const bank::DecodedRun& run, std::uint32_t first,
                                             std::uint32_t n, const Line& line, Pixel* dst,
                                             const std::uint8_t* palette, const Op& op,
                                             Copies& copies) {
        if constexpr (Copies::kExists) {
            // Empty runs (a run that ends at the clip's left edge) are not
            // gathered: the window takes 1 to kShortRun - 1 pixels.
            if (run.kind == RunKind::kCopy && n - 1u < Copies::kShortRun - 1u) {
                copies.add(line, first, n, dst, op, palette);
                return;
            }
            // A skip draws nothing: no call of the four-kind painter, which
            // GCC keeps out of line beside a sprite's palette copies. With
            // the test, 32 bpp transparency and 50 % stripes drew 1.1-1.4x
            // faster in the 32-bit builds and 1.03-1.24x in the 64-bit one
            // (whose blocks 0.92-0.97x); where copies are not the sprite's,
            // it measured up to 8 % slower.
            if constexpr (Coding::kHasBlend && Copies::kPerSprite) {
                if (run.kind == RunKind::kSkip) return;
            }
        }
        Painter::paint(run.kind, first, n, Painter::shade_of(run, op), line, dst, palette, op);
    }

    // The runs of draw(); the gathered copies are the caller's to draw.
    template <bool kLeftCut, bool kRightCut>
    [[gnu::always_inline]] static void draw_runs(Stepper& runs, Pixel* dst, std::int32_t left_cut,
                                                 std::int32_t width, const std::uint8_t* palette,
                                                 const Op& op, Copies& copies) {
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
                paint(run, first, static_cast<std::uint32_t>(visible), runs.line(), dst, palette, op,
                      copies);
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
                    paint(run, 0, n, runs.line(), dst, palette, op, copies);
                    return;
                }
            } else if (remaining < 0) {
                paint(run, 0, static_cast<std::uint32_t>(static_cast<std::int32_t>(n) + remaining),
                      runs.line(), dst, palette, op, copies);
                runs.skip_payload(run);
                return finish_undrawn(runs);
            }
            paint(run, 0, n, runs.line(), dst, palette, op, copies);
            runs.skip_payload(run);
            dst += n;
        }
    }

    // Copy runs this long are joined with the copy runs right after them.
    static constexpr std::uint32_t kMergedCopyRun = 64;

    // One run of an unclipped line in context C: decoded, painted, its
    // payload stepped over. Returns its kind, the next run's context;
    // kEnd ends the line (its end code, or a run past `remaining`, which
    // only a malformed bank has: drawn up to there, the line finished).
    template <RunContext C>
    [[gnu::always_inline]] static RunKind step(Stepper& runs, Pixel*& dst, std::int32_t& remaining,
                                               const std::uint8_t* palette, const Op& op,
                                               Copies& copies) {
        bank::DecodedRun run = runs.template next_in<C>();
        if (run.is_end()) return RunKind::kEnd;
        if constexpr (Line::kDirect) {
            // A long copy run is often one of several in a row (a run
            // longer than a control byte counts is split): one copy for
            // them all. Short runs are not looked past.
            if (run.kind == RunKind::kCopy && run.count >= kMergedCopyRun) {
                run.count += runs.take_following_copies();
            }
        }
        const std::uint32_t n = run.count;
        remaining -= static_cast<std::int32_t>(n);
        if (__builtin_expect(remaining < 0, 0)) {
            paint(run, 0, static_cast<std::uint32_t>(static_cast<std::int32_t>(n) + remaining),
                  runs.line(), dst, palette, op, copies);
            runs.skip_payload(run);
            runs.resume_after(run.kind);
            finish_undrawn(runs);
            return RunKind::kEnd;
        }
        paint(run, 0, n, runs.line(), dst, palette, op, copies);
        runs.skip_payload(run);
        dst += n;
        return run.kind;
    }

    // The unclipped line loop, its decoding context held in the code
    // position: one copy of the run step per context, each jumping straight
    // to the copy for the kind it decoded. A context a coding lacks is never
    // reached. Against one loop that stores the context and branches on it,
    // this removes that branch from every run: two-kind lines draw 10 to
    // 20 % faster in every set. Four-kind lines take it only where
    // draw_line says.
    static void draw_whole(Stepper& runs, Pixel* dst, std::int32_t width,
                           const std::uint8_t* palette, const Op& op) {
        Copies none(palette, op);
        draw_whole_runs(runs, dst, width, palette, op, none);
    }

    [[gnu::always_inline]] static void draw_whole_runs(Stepper& runs, Pixel* dst, std::int32_t width,
                                                       const std::uint8_t* palette, const Op& op,
                                                       Copies& copies) {
        std::int32_t remaining = width;
        RunKind kind = step<RunContext::kLineStart>(runs, dst, remaining, palette, op, copies);
    dispatch:
        switch (kind) {
        case RunKind::kSkip: goto after_skip;
        case RunKind::kCopy: goto after_copy;
        case RunKind::kBlend: goto after_blend;
        case RunKind::kShade: goto after_shade;
        case RunKind::kEnd: return;
        }
    after_skip:
        kind = step<RunContext::kAfterSkip>(runs, dst, remaining, palette, op, copies);
        switch (kind) {
        case RunKind::kSkip: goto after_skip;
        case RunKind::kCopy: goto after_copy;
        default: goto dispatch;
        }
    after_copy:
        kind = step<RunContext::kAfterCopy>(runs, dst, remaining, palette, op, copies);
        switch (kind) {
        case RunKind::kSkip: goto after_skip;
        case RunKind::kCopy: goto after_copy;
        default: goto dispatch;
        }
    after_blend:
        kind = step<RunContext::kAfterBlend>(runs, dst, remaining, palette, op, copies);
        switch (kind) {
        case RunKind::kBlend: goto after_blend;
        case RunKind::kCopy: goto after_copy;
        default: goto dispatch;
        }
    after_shade:
        kind = step<RunContext::kAfterShade>(runs, dst, remaining, palette, op, copies);
        switch (kind) {
        case RunKind::kShade: goto after_shade;
        case RunKind::kSkip: goto after_skip;
        default: goto dispatch;
        }
    }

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
