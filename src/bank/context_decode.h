// Run decoding with the context as a branch rather than as data. Looking a control byte up at table[context][byte] makes each
// run wait for the previous run's lookup (the context is its result); a
// switch on the context turns that wait into a predicted branch, so the
// next control byte is decoded while the current run is drawn. Each case
// reads its own row of the same table, so the result is the table's.
#pragma once

#include <cstdint>

#include "bank/line_coding.h"

namespace sprdll::bank {

template <class Coding>
[[gnu::always_inline]] inline Run decode_in_context(RunContext ctx, std::uint8_t b) {
    constexpr const RunTable& runs = Coding::kRuns;
    switch (ctx) {
    case RunContext::kLineStart: return runs[4][b];
    case RunContext::kAfterSkip: return runs[0][b];
    case RunContext::kAfterCopy: return runs[1][b];
    case RunContext::kAfterBlend:
        if constexpr (Coding::kHasBlend) return runs[2][b];
        break;
    case RunContext::kAfterShade:
        if constexpr (Coding::kHasBlend) return runs[3][b];
        break;
    }
    return kEndRun;  // no such context in this coding
}

static_assert(static_cast<int>(RunContext::kLineStart) == 4 &&
              static_cast<int>(RunContext::kAfterSkip) == 0 &&
              static_cast<int>(RunContext::kAfterCopy) == 1 &&
              static_cast<int>(RunContext::kAfterBlend) == 2 &&
              static_cast<int>(RunContext::kAfterShade) == 3);

}  // namespace sprdll::bank
