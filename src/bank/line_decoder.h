// Reads a whole line run by run and reports it to a visitor: for tools,
// tests and the encoder's checks, not for drawing (the drawing families
// paint runs in place). Both forms step through the line with the run
// stepper: the plain one trusts the bytes, the checked one never reads at
// or past a given end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bank/line_coding.h"
#include "bank/line_layout.h"
#include "bank/run_stepper.h"
#include "core/bytes.h"

namespace sprdll::bank {

// What a line holds, in order. Derive from it and hide the calls you need.
// Colours are what the colour source yields: palette indices for Indexed,
// palette entries for Pal16 and Pal32, the stored colour for direct lines.
struct LineVisitor {
    void skip(std::uint32_t /*count*/) {}
    void copy(std::uint32_t /*colour*/) {}
    void blend(std::uint8_t /*level*/, std::uint32_t /*colour*/) {}
    void shade(std::uint32_t /*count*/, std::uint8_t /*level*/) {}
    void half_shade(std::uint32_t /*count*/) {}
};

// Why a checked decode stopped before the end code.
enum class LineFault : std::uint8_t {
    kNone,
    kLineOutOfRange,     // no room for the control offset of a direct line
    kControlOutOfRange,  // the control offset points past the end
    kControlTruncated,   // the control bytes run past the end before an end code
    kPayloadTruncated,   // a run's levels, indices or colours run past the end
};

constexpr const char* describe(LineFault fault) {
    switch (fault) {
    case LineFault::kNone: return "no fault";
    case LineFault::kLineOutOfRange: return "line starts too close to the end of the bank";
    case LineFault::kControlOutOfRange: return "control offset points past the end of the bank";
    case LineFault::kControlTruncated:
        return "line runs past the end of the bank without an end code";
    case LineFault::kPayloadTruncated: return "run data runs past the end of the bank";
    }
    return "unknown fault";
}

struct LineResult {
    const std::uint8_t* next;  // where the next line starts (valid without a fault)
    LineFault fault;
    bool ok() const { return fault == LineFault::kNone; }
};

namespace line_detail {

struct Unbounded {
    static constexpr bool kTrusted = true;
    static constexpr bool fits(const std::uint8_t*, std::size_t) { return true; }
};

// Reads stay below end.
struct Bounded {
    static constexpr bool kTrusted = false;
    const std::uint8_t* end;
    bool fits(const std::uint8_t* p, std::size_t n) const {
        return p <= end && n <= static_cast<std::size_t>(end - p);
    }
};

template <class Coding, class Source, class Visitor>
void emit_run(const typename Source::Line& line, const DecodedRun& run, Visitor& visitor,
              const std::uint8_t* palette) {
    const std::uint32_t n = run.count;
    switch (run.kind) {
    case RunKind::kSkip: visitor.skip(n); break;
    case RunKind::kCopy:
        for (std::uint32_t i = 0; i < n; ++i) visitor.copy(Source::copy_colour(line, i, palette));
        break;
    case RunKind::kBlend:
        for (std::uint32_t i = 0; i < n; ++i) {
            visitor.blend(Source::blend_level(line, i), Source::blend_colour(line, i, palette));
        }
        break;
    case RunKind::kShade:
        if constexpr (Coding::kShadeLevel) {
            visitor.shade(n, run.level);
        } else {
            visitor.half_shade(n);
        }
        break;
    case RunKind::kEnd: break;
    }
}

template <class Coding, class Source, class Bounds, class Visitor>
LineResult walk_line(const std::uint8_t* start, const Bounds& bounds, Visitor& visitor,
                     const std::uint8_t* palette) {
    using Line = typename Source::Line;
    using Stepper = RunStepper<Coding, Line>;
    if constexpr (Line::kDirect) {
        if (!bounds.fits(start, 4)) return {start, LineFault::kLineOutOfRange};
        if (!bounds.fits(start, load_u32(start))) return {start, LineFault::kControlOutOfRange};
    }
    Stepper runs(start);
    for (;;) {
        const Line& line = runs.line();
        if (!bounds.fits(line.control_cursor(), 1)) {
            return {runs.next_line(), LineFault::kControlTruncated};
        }
        if constexpr (!Bounds::kTrusted) {
            // The run's levels, indices and colours must lie inside too.
            const RunPayload payload = Stepper::payload_of(runs.peek());
            if (!bounds.fits(line.control_cursor() + 1, payload.control) ||
                !bounds.fits(line.colour_cursor(), payload.colours)) {
                return {runs.next_line(), LineFault::kPayloadTruncated};
            }
        }
        const DecodedRun run = runs.next();
        if (run.is_end()) return {runs.next_line(), LineFault::kNone};
        emit_run<Coding, Source>(runs.line(), run, visitor, palette);
        runs.skip_payload(run);
    }
}

}  // namespace line_detail

// Decodes the line at `line` and returns where the next line starts: the
// byte after the end code for paletted lines, the byte after the last colour
// for direct lines. Pal16 and Pal32 look colours up in `palette` (256
// entries); the other sources ignore it.
template <class Coding, class Source, class Visitor>
const std::uint8_t* decode_line(const std::uint8_t* line, Visitor& visitor,
                                const std::uint8_t* palette = nullptr) {
    return line_detail::walk_line<Coding, Source>(line, line_detail::Unbounded{}, visitor, palette)
        .next;
}

// As decode_line, but reads nothing at or past `end` (the line's bytes and,
// for direct lines, its control stream must lie in [line, end)). The visitor
// has seen every run before the fault.
template <class Coding, class Source, class Visitor>
LineResult decode_line_checked(const std::uint8_t* line, const std::uint8_t* end, Visitor& visitor,
                               const std::uint8_t* palette = nullptr) {
    return line_detail::walk_line<Coding, Source>(line, line_detail::Bounded{end}, visitor,
                                                  palette);
}

// ---- Choosing the policies from bank flags, for tools ------------------

struct LineFormat {
    LineCoding coding;
    ColourSource colour;
};

// The coding and colour layout the flags select, read the way drawing reads
// them: half shades win over the blend bit, 32-bit colours over 16-bit.
constexpr LineFormat line_format(std::uint32_t flags) {
    return {line_coding_of(flags), colour_source_of(flags)};
}

// Lines of palette indices are read alike whatever the palette's width.
template <class Coding, class F>
decltype(auto) with_colour_source(ColourSource colour, F&& f) {
    switch (colour) {
    case ColourSource::kPal16:
    case ColourSource::kPal32: return f(Coding{}, Indexed{});
    case ColourSource::kDirect16: return f(Coding{}, Direct16{});
    case ColourSource::kDirect32: break;
    }
    return f(Coding{}, Direct32{});
}

// Calls f(Coding{}, Source{}) with the policies of `format`.
template <class F>
decltype(auto) with_line_format(LineFormat format, F&& f) {
    switch (format.coding) {
    case LineCoding::kTwoKind: return with_colour_source<TwoKind>(format.colour, f);
    case LineCoding::kFourKind: return with_colour_source<FourKind>(format.colour, f);
    case LineCoding::kFourKindHalf: break;
    }
    return with_colour_source<FourKindHalf>(format.colour, f);
}

// decode_line for the policies a bank's flags select; paletted lines report
// palette indices.
template <class Visitor>
const std::uint8_t* decode_bank_line(std::uint32_t flags, const std::uint8_t* line,
                                     Visitor& visitor) {
    return with_line_format(line_format(flags), [&](auto coding, auto source) {
        return decode_line<decltype(coding), decltype(source)>(line, visitor);
    });
}

template <class Visitor>
LineResult decode_bank_line_checked(std::uint32_t flags, const std::uint8_t* line,
                                    const std::uint8_t* end, Visitor& visitor) {
    return with_line_format(line_format(flags), [&](auto coding, auto source) {
        return decode_line_checked<decltype(coding), decltype(source)>(line, end, visitor);
    });
}

}  // namespace sprdll::bank
