// The two run codings of sprite lines. A control byte means what its low
// bits say in the context of the run before it; its high bits hold the run
// length minus one. Decoding is one lookup in a table built at compile time
// from the coding rules below.
#pragma once

#include <array>
#include <cstdint>

#include "sprdll/bank_kind.h"

namespace sprdll::bank {

enum class RunKind : std::uint8_t { kSkip = 0, kCopy = 1, kBlend = 2, kShade = 3, kEnd = 4 };

// The kind of the previous run of the line; kLineStart before the first.
enum class RunContext : std::uint8_t {
    kAfterSkip = 0,
    kAfterCopy = 1,
    kAfterBlend = 2,
    kAfterShade = 3,
    kLineStart = 4,
};
inline constexpr std::size_t kContextCount = 5;

constexpr RunContext context_after(RunKind kind) { return static_cast<RunContext>(kind); }

// A run as its control byte gives it. The tables keep the count minus one
// in a byte (Run); decoding by rule hands it out in 32 bits (WideRun). On a
// paletted line each control byte's address waits for the run before it (a
// load, a shift, adds), and that chain sets the pace of short runs; with a
// byte count GCC put byte arithmetic and a zero-extension into it (two-kind
// stripes of 9 pixels drew 5-13 % faster with the wide count). The tables
// stay bytes: widened in the table or as it was read, the four-kind rows
// (decoded from the table) moved by up to half either way, as GCC chose
// other loops for their runs.
template <class Count>
struct BasicRun {
    RunKind kind;
    Count count_minus_one;  // 0..127
    constexpr std::uint32_t count() const { return std::uint32_t{count_minus_one} + 1u; }
};
using Run = BasicRun<std::uint8_t>;
using WideRun = BasicRun<std::uint32_t>;

// A k-bit code leaves b >> k as the count minus one.
template <class R = Run>
constexpr R run_of(RunKind kind, std::uint8_t b, unsigned code_bits) {
    using Count = decltype(R::count_minus_one);
    return {kind, static_cast<Count>(b >> code_bits)};
}
template <class R = Run>
inline constexpr R kEnd{RunKind::kEnd, 0};

// Skip and copy runs only.
template <class R = Run>
[[gnu::always_inline]] constexpr R decode_two_kind(RunContext ctx, std::uint8_t b) {
    switch (ctx) {
    case RunContext::kLineStart:
        if (b & 1u) return run_of<R>(RunKind::kSkip, b, 1);
        if ((b & 3u) == 2u) return run_of<R>(RunKind::kCopy, b, 2);
        return kEnd<R>;
    case RunContext::kAfterSkip:
        return (b & 1u) ? run_of<R>(RunKind::kCopy, b, 1) : run_of<R>(RunKind::kSkip, b, 1);
    case RunContext::kAfterCopy:
        if (b & 1u) return run_of<R>(RunKind::kCopy, b, 1);
        if ((b & 3u) == 2u) return run_of<R>(RunKind::kSkip, b, 2);
        return kEnd<R>;
    default:  // no blend or shade run exists in this coding
        return kEnd<R>;
    }
}

// Skip, copy, blend and shade runs.
template <class R = Run>
[[gnu::always_inline]] constexpr R decode_four_kind(RunContext ctx, std::uint8_t b) {
    const unsigned low3 = b & 7u;
    switch (ctx) {
    case RunContext::kLineStart:
        if (b & 1u) return run_of<R>(RunKind::kSkip, b, 1);
        if (low3 == 2u) return run_of<R>(RunKind::kBlend, b, 3);
        if (low3 == 6u) return run_of<R>(RunKind::kShade, b, 3);
        if (low3 == 4u) return run_of<R>(RunKind::kCopy, b, 3);
        return kEnd<R>;
    case RunContext::kAfterSkip:
        if (b & 1u) return run_of<R>(RunKind::kBlend, b, 1);
        if ((b & 3u) == 2u) return run_of<R>(RunKind::kShade, b, 2);
        if (low3 == 4u) return run_of<R>(RunKind::kSkip, b, 3);
        return run_of<R>(RunKind::kCopy, b, 3);
    case RunContext::kAfterCopy:
        if (b & 1u) return run_of<R>(RunKind::kBlend, b, 1);
        if (low3 == 6u) return run_of<R>(RunKind::kCopy, b, 3);
        if (low3 == 2u) return run_of<R>(RunKind::kShade, b, 3);
        if (low3 == 4u) return run_of<R>(RunKind::kSkip, b, 3);
        return kEnd<R>;
    case RunContext::kAfterBlend:
        if ((b & 3u) == 1u) return run_of<R>(RunKind::kSkip, b, 2);
        if ((b & 3u) == 3u) return run_of<R>(RunKind::kCopy, b, 2);
        if ((b & 3u) == 2u) return kEnd<R>;
        if (low3 == 4u) return run_of<R>(RunKind::kBlend, b, 3);
        return run_of<R>(RunKind::kShade, b, 3);
    case RunContext::kAfterShade:
        if ((b & 3u) == 1u) return run_of<R>(RunKind::kBlend, b, 2);
        if ((b & 3u) == 3u) return run_of<R>(RunKind::kSkip, b, 2);
        if ((b & 3u) == 2u) return kEnd<R>;
        if (low3 == 4u) return run_of<R>(RunKind::kShade, b, 3);
        return run_of<R>(RunKind::kCopy, b, 3);
    }
    return kEnd<R>;
}

using RunTable = std::array<std::array<Run, 256>, kContextCount>;

template <Run (*Decode)(RunContext, std::uint8_t)>
constexpr RunTable make_run_table() {
    RunTable table{};
    for (std::size_t c = 0; c < kContextCount; ++c) {
        for (std::size_t b = 0; b < 256; ++b) {
            table[c][b] = Decode(static_cast<RunContext>(c), static_cast<std::uint8_t>(b));
        }
    }
    return table;
}

inline constexpr RunTable kTwoKindRuns = make_run_table<decode_two_kind<Run>>();
inline constexpr RunTable kFourKindRuns = make_run_table<decode_four_kind<Run>>();

// The low-bit mask m for which a control byte b ends a line at its start
// exactly when b & m is 0; 0 if no such mask describes the table. Lets a
// reader test a line for being only its end code in one test.
constexpr std::uint8_t line_start_end_mask(const RunTable& table) {
    for (unsigned bits = 1; bits < 8; ++bits) {
        const auto mask = static_cast<std::uint8_t>((1u << bits) - 1u);
        bool matches = true;
        for (std::size_t b = 0; b < 256; ++b) {
            const bool ends =
                table[static_cast<std::size_t>(RunContext::kLineStart)][b].kind == RunKind::kEnd;
            if (ends != ((b & mask) == 0)) matches = false;
        }
        if (matches) return mask;
    }
    return 0;
}
static_assert(line_start_end_mask(kTwoKindRuns) == 0x03);
static_assert(line_start_end_mask(kFourKindRuns) == 0x07);

// Line coding policies. kHasBlend: blend and shade runs exist;
// kShadeLevel: a shade run carries one level byte.
// kId names the coding; kFlags are the bank flag bits that select it.
struct TwoKind {
    static constexpr LineCoding kId = LineCoding::kTwoKind;
    static constexpr std::uint32_t kFlags = flags_of(kId);
    static constexpr bool kHasBlend = false;
    static constexpr bool kShadeLevel = false;
    static constexpr const RunTable& kRuns = kTwoKindRuns;
    // Two bit tests decode a run once the context is known, quicker than
    // the table read. Four-kind runs decode faster from the table where
    // the context is a stored value (a loop that branches on it); where it
    // is the code position every coding decodes by rule (RunStepper::
    // next_in): there the rule's tests fold to a few branches, and the run
    // no longer waits for a second load after its control byte.
    static constexpr bool kDecodeByRule = true;
    [[gnu::always_inline]] static constexpr WideRun decode_rule(RunContext c, std::uint8_t b) {
        return decode_two_kind<WideRun>(c, b);
    }
};

// Four-kind lines whose shade runs darken by a level.
struct FourKind {
    static constexpr LineCoding kId = LineCoding::kFourKind;
    static constexpr std::uint32_t kFlags = flags_of(kId);
    static constexpr bool kHasBlend = true;
    static constexpr bool kShadeLevel = true;
    static constexpr const RunTable& kRuns = kFourKindRuns;
    static constexpr bool kDecodeByRule = false;
    [[gnu::always_inline]] static constexpr WideRun decode_rule(RunContext c, std::uint8_t b) {
        return decode_four_kind<WideRun>(c, b);
    }
};

// Four-kind lines whose shade runs halve and carry no level.
struct FourKindHalf {
    static constexpr LineCoding kId = LineCoding::kFourKindHalf;
    static constexpr std::uint32_t kFlags = flags_of(kId);
    static constexpr bool kHasBlend = true;
    static constexpr bool kShadeLevel = false;
    static constexpr const RunTable& kRuns = kFourKindRuns;
    static constexpr bool kDecodeByRule = false;
    [[gnu::always_inline]] static constexpr WideRun decode_rule(RunContext c, std::uint8_t b) {
        return decode_four_kind<WideRun>(c, b);
    }
};

// The coding that the calls which test the blend bit read (collision of
// single-level sprites, the direct-colour conversion): without the blend
// bit the lines are two-kind lines whatever the half-shade bit says; with
// it, the half-shade bit tells which shades. Plain and scaled drawing let
// the half-shade bit win alone (line_coding_of).
constexpr LineCoding blend_first_coding(std::uint32_t flags) {
    return (flags & SPRF_BLEND) != 0 ? line_coding_of(flags) : LineCoding::kTwoKind;
}
static_assert(blend_first_coding(SPRF_RUNS | SPRF_HALFSHADE) == LineCoding::kTwoKind);
static_assert(blend_first_coding(flags_of(LineCoding::kFourKindHalf)) == LineCoding::kFourKindHalf);

template <class Coding>
inline Run decode_run(RunContext ctx, std::uint8_t b) {
    return Coding::kRuns[static_cast<std::size_t>(ctx)][b];
}

}  // namespace sprdll::bank
