// Walks a coded line one run at a time: decodes the control byte by the
// coding's table (the context a predicted branch, context_decode.h), reads the level byte of a level shade, and steps over the
// run's payload. It is the one place that knows what a run occupies after
// its control byte, for every coding (TwoKind, FourKind, FourKindHalf) and
// both line layouts (IndexedLine, DirectLine<N>); a reader only says what
// it does with the run's pixels.
//
// Every reader follows the same steps:
//
//     RunStepper<Coding, Line> runs(line_start);
//     for (DecodedRun run = runs.next(); !run.is_end(); run = runs.next()) {
//         // pixel i of the run (0 <= i < run.count): runs.line().copy_index(i),
//         // Source::copy_colour(runs.line(), i, palette), ...; a level shade's
//         // level is run.level
//         runs.skip_payload(run);
//     }
//     next line: runs.next_line()
//
// - The line decoder (line_decoder.h) reports every pixel to a visitor; its
//   checked form asks peek() and payload_of() before next(), so that it
//   never reads past the end it was given.
// - The direct-colour conversion rewrites the colours of copy and blend
//   runs in place at line().colour_cursor() before skip_payload().
// - Collision walks the control bytes of one line up to a column and stops
//   at the run that holds it.
// - The drawing walkers paint the visible part of a run from line() and
//   hand run.level to their pixel operation; a run cut by the clip is still
//   stepped over whole by skip_payload(), and a line they stop drawing is
//   finished with next() / skip_payload() to find the next line.
//
// Everything is inline and resolved at compile time: kShadeLevel and
// kHasBlend of the coding remove the tests a coding cannot need.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bank/context_decode.h"
#include "bank/line_coding.h"
#include "bank/line_layout.h"

namespace sprdll::bank {

// A run as the stepper hands it out, its control byte (and a level shade's
// level byte) already read.
struct DecodedRun {
    RunKind kind;
    std::uint32_t count;  // pixels the run covers: 1..128, more where a walker joins copy runs
    std::uint8_t level;   // a level shade's level; 0 for every other run
    constexpr bool is_end() const { return kind == RunKind::kEnd; }
};

// Bytes a run occupies after its control byte: in the control stream (the
// blend levels and a shade's level, and on paletted lines the indices too)
// and in the pixel stream of a direct line.
struct RunPayload {
    std::size_t control;
    std::size_t colours;
};

template <class Coding, class Line>
class RunStepper {
public:
    explicit RunStepper(const std::uint8_t* line_start) : line_(line_start) {}
    explicit RunStepper(const Line& line) : line_(line) {}

    // Reads the next control byte and, for a shade of a level-shade coding,
    // its level byte. After the end code the line is complete.
    // Always inlined: the drawing loops keep the stepper in registers (and
    // no copy compiled for one instruction set can stand in for another's).
    [[gnu::always_inline]] DecodedRun next() {
        const auto run = decode_in_context<Coding>(context_, line_.control());
        context_ = context_after(run.kind);
        std::uint8_t level = 0;
        if constexpr (Coding::kShadeLevel) {
            if (run.kind == RunKind::kShade) level = line_.level();
        }
        return {run.kind, run.count(), level};
    }

    // next() for a caller that holds the context in its code position (a
    // loop with one copy of its body per context): the context is C, the
    // run is decoded by the coding's rule, and the stepper's own context
    // is not kept.
    template <RunContext C>
    [[gnu::always_inline]] DecodedRun next_in() {
        const auto run = decode_at<Coding, C, /*kByRule=*/true>(line_.control());
        std::uint8_t level = 0;
        if constexpr (Coding::kShadeLevel) {
            if (run.kind == RunKind::kShade) level = line_.level();
        }
        return {run.kind, run.count(), level};
    }

    // On a direct line, after a copy run: the copy runs that follow it at
    // once, read as its continuation (their colours follow its colours in
    // the pixel stream). Returns the pixels they add, 0 if none follows;
    // the context stays AfterCopy.
    [[gnu::always_inline]] std::uint32_t take_following_copies() {
        static_assert(Line::kDirect);
        std::uint32_t added = 0;
        for (;;) {
            const auto r = decode_at<Coding, RunContext::kAfterCopy>(*line_.control_cursor());
            if (r.kind != RunKind::kCopy) return added;
            line_.control();
            added += r.count();
        }
    }

    // Hands the context back to next() after runs read by next_in().
    void resume_after(RunKind kind) { context_ = context_after(kind); }

    // Steps over the indices, level-index pairs or colours of the run that
    // next() returned (whatever part of it the caller read).
    [[gnu::always_inline]] void skip_payload(const DecodedRun& run) {
        if (run.kind == RunKind::kCopy) {
            line_.skip_copy(run.count);
        } else if constexpr (Coding::kHasBlend) {
            if (run.kind == RunKind::kBlend) line_.skip_blend(run.count);
        }
    }

    // The run whose control byte is at the cursor, read without moving on:
    // a checked reader sizes the run (payload_of) before next() reads it.
    Run peek() const { return decode_run<Coding>(context_, *line_.control_cursor()); }

    // What next() and skip_payload() together read after the run's control
    // byte.
    static constexpr RunPayload payload_of(Run run) {
        const std::size_t n = run.count();
        const bool has_colours = run.kind == RunKind::kCopy || run.kind == RunKind::kBlend;
        const std::size_t levels = run.kind == RunKind::kBlend                          ? n
                                   : run.kind == RunKind::kShade && Coding::kShadeLevel ? 1
                                                                                        : 0;
        const std::size_t colours = has_colours ? n : 0;
        if constexpr (Line::kDirect) return {levels, colours * Line::kColourBytes};
        return {levels + colours, 0};
    }

    // The bytes of the line at line_start if it is nothing but its end
    // code (0 if it has runs): what next_line() would advance after
    // decoding it. Such lines are stepped over without a stepper.
    [[gnu::always_inline]] static std::size_t bare_line_bytes(const std::uint8_t* line_start) {
        constexpr std::uint8_t kEndMask = line_start_end_mask(Coding::kRuns);
        static_assert(kEndMask != 0);
        Line line(line_start);
        if ((line.control() & kEndMask) != 0) return 0;
        return static_cast<std::size_t>(line.next_line() - line_start);
    }

    // The cursors, where the current run's pixels are read.
    const Line& line() const { return line_; }
    // After the end code: where the next line starts.
    const std::uint8_t* next_line() const { return line_.next_line(); }

private:
    Line line_;
    RunContext context_ = RunContext::kLineStart;
};

}  // namespace sprdll::bank
