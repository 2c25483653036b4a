// Run decoding with the context as a branch rather than as data. Looking a control byte up at table[context][byte] makes each
// run wait for the previous run's lookup (the context is its result); a
// switch on the context turns that wait into a predicted branch, so the
// next control byte is decoded while the current run is drawn. Each case
// reads its own row of the same table, so the result is the table's.
#pragma once

#include <cstdint>

#include "bank/line_coding.h"

namespace sprdll::bank {

// The run of control byte b in context C: by the coding's rule where that
// is two bit tests (kDecodeByRule), else from row C of its table.
// kByRule: true where the context is held in the code position.
template <class Coding, RunContext C, bool kByRule = Coding::kDecodeByRule>
[[gnu::always_inline]] inline auto decode_at(std::uint8_t b) {
    if constexpr (kByRule) {
        return Coding::decode_rule(C, b);
    } else {
        return Coding::kRuns[static_cast<std::size_t>(C)][b];
    }
}

// The run type decode_at hands out for the coding: WideRun by rule, Run
// from the table.
template <class Coding>
using DecodedAs = decltype(decode_at<Coding, RunContext::kLineStart>(0));

template <class Coding>
[[gnu::always_inline]] inline DecodedAs<Coding> decode_in_context(RunContext ctx, std::uint8_t b) {
    switch (ctx) {
    case RunContext::kLineStart: return decode_at<Coding, RunContext::kLineStart>(b);
    case RunContext::kAfterSkip: return decode_at<Coding, RunContext::kAfterSkip>(b);
    case RunContext::kAfterCopy: return decode_at<Coding, RunContext::kAfterCopy>(b);
    case RunContext::kAfterBlend:
        if constexpr (Coding::kHasBlend) return decode_at<Coding, RunContext::kAfterBlend>(b);
        break;
    case RunContext::kAfterShade:
        if constexpr (Coding::kHasBlend) return decode_at<Coding, RunContext::kAfterShade>(b);
        break;
    }
    return kEnd<DecodedAs<Coding>>;  // no such context in this coding
}

static_assert(static_cast<int>(RunContext::kLineStart) == 4 &&
              static_cast<int>(RunContext::kAfterSkip) == 0 &&
              static_cast<int>(RunContext::kAfterCopy) == 1 &&
              static_cast<int>(RunContext::kAfterBlend) == 2 &&
              static_cast<int>(RunContext::kAfterShade) == 3);

}  // namespace sprdll::bank
