/*
 * Turns one row of pixels into control bytes, levels and colours on a LineSink. encode_line picks
 * the code table and takes runs from for_each_run; emit_run splits each one, and emit_payload
 * writes what follows a control byte. The context returned by one run is passed to the next,
 * because the codes depend on the kind that came before.
 */
#include "encoder/line_encoder.h"

#include <algorithm>

#include "encoder/control_codes.h"
#include "encoder/run_planner.h"

namespace sprdll::encoder {
namespace {

using bank::RunContext;
using bank::RunKind;

// A coding with `kinds` run kinds (skip, copy, then blend and shade) must
// code each of them after each of them and at the line start, and the end
// code everywhere but after a skip run.
constexpr bool codes_complete(const CodeTable& codes, std::size_t kinds) {
    constexpr auto kLineStart = static_cast<std::size_t>(RunContext::kLineStart);
    constexpr auto kAfterSkip = static_cast<std::size_t>(RunContext::kAfterSkip);
    constexpr auto kEnd = static_cast<std::size_t>(RunKind::kEnd);
    for (std::size_t c = 0; c < bank::kContextCount; ++c) {
        // The test takes contexts to be numbered like the kinds they follow, so those at or past
        // `kinds` are left out, save the line start.
        if (c >= kinds && c != kLineStart) continue;
        for (std::size_t k = 0; k < kinds; ++k) {
            if (!codes[c][k].exists) return false;
        }
        if (c != kAfterSkip && !codes[c][kEnd].exists) return false;
    }
    return true;
}
// emit_run and encode_line use codes without looking at `exists`; a missing one stops the build
// here instead of putting a wrong byte in a line.
static_assert(codes_complete(kTwoKindCodes, 2));
static_assert(codes_complete(kFourKindCodes, 4));

void emit_payload(const PlannedRun& run, const Pixel* pixels, std::size_t n, bool shade_levels,
                  LineSink& sink) {
    switch (run.kind) {
    case RunKind::kCopy:
        for (std::size_t i = 0; i < n; ++i) sink.colour(pixels[i].colour);
        break;
    case RunKind::kBlend:
        for (std::size_t i = 0; i < n; ++i) {
            sink.level(pixels[i].level);
            sink.colour(pixels[i].colour);
        }
        break;
    case RunKind::kShade:
        if (shade_levels) sink.level(run.level);
        break;
    case RunKind::kSkip:
    case RunKind::kEnd: break;
    }
}

// Writes the run as pieces no longer than each piece's context allows.
RunContext emit_run(const PlannedRun& run, const Pixel* row, RunContext context,
                    const CodeTable& codes, bool shade_levels, LineSink& sink) {
    // A 72-pixel copy run that opens a two-kind line becomes 0xFE for 64 pixels and their colours,
    // then a second control byte, from the after-copy codes, for the other 8.
    for (std::size_t done = 0; done < run.count;) {
        const ControlCode& code = code_for(codes, context, run.kind);
        const std::size_t n = std::min<std::size_t>(run.count - done, code.max_count());
        sink.control(code.byte(static_cast<std::uint32_t>(n)));
        emit_payload(run, row + run.begin + done, n, shade_levels, sink);
        done += n;
        context = bank::context_after(run.kind);
    }
    return context;
}

}  // namespace

void encode_line(const Pixel* row, std::size_t width, LineCoding coding, LineSink& sink) {
    // The four-kind codings share a table; they differ in whether a level byte follows each shade
    // control byte.
    const CodeTable& codes = coding == LineCoding::kTwoKind ? kTwoKindCodes : kFourKindCodes;
    const bool shade_levels = coding == LineCoding::kFourKind;
    RunContext context = RunContext::kLineStart;
    for_each_run(row, width, [&](const PlannedRun& run) {
        context = emit_run(run, row, context, codes, shade_levels, sink);
    });
    sink.control(code_for(codes, context, RunKind::kEnd).pattern);
}

}  // namespace sprdll::encoder
