// Run decoding for the drawing loops, with the context as a branch rather
// than as data. Looking a control byte up at table[context][byte] makes each
// run wait for the previous run's lookup (the context is its result); a
// switch on the context turns that wait into a predicted branch, so the
// next control byte is decoded while the current run is drawn. Each case
// reads its own row of the same table, so the result is the table's.
#pragma once

#include <cstdint>

#include "bank/line_coding.h"

namespace sprdll::draw {

template <class Coding>
inline bank::Run decode_in_context(bank::RunContext ctx, std::uint8_t b) {
    using bank::RunContext;
    constexpr const bank::RunTable& runs = Coding::kRuns;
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
    return bank::kEndRun;  // no such context in this coding
}

static_assert(static_cast<int>(bank::RunContext::kLineStart) == 4 &&
              static_cast<int>(bank::RunContext::kAfterSkip) == 0 &&
              static_cast<int>(bank::RunContext::kAfterCopy) == 1 &&
              static_cast<int>(bank::RunContext::kAfterBlend) == 2 &&
              static_cast<int>(bank::RunContext::kAfterShade) == 3);

}  // namespace sprdll::draw
