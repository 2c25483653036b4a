// Runs of lines that are nothing but their end code: a sprite drawn in a
// larger frame has them above and below what it covers, and each would
// otherwise cost the row loop a whole line's work. They are counted at
// once, where they lie one after another (a well-formed bank's always do):
// one by one by every set (ScalarRuns::count_bare_lines), a vector of
// lines at a time where a set can (simd/bare_line_kernels.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "bank/line_coding.h"

namespace sprdll::draw {

// The lines' layout, as the counts read it.
//   kBytes: the bytes of a bare line (a paletted line's end code; a direct
//     line's control offset, its end code lying in the control streams).
//   kEndMask: the bits of a line's first control byte that are all 0 where
//     that byte is the end code.
//   kStreamStep: how much a direct line's control offset shrinks from one
//     bare line to the next, when their end codes lie side by side.
template <class Coding, class Line>
struct BareLineLayout {
    static constexpr std::size_t kBytes = Line::kBareLineBytes;
    static constexpr std::uint8_t kEndMask = bank::line_start_end_mask(Coding::kRuns);
    static constexpr std::uint32_t kStreamStep = static_cast<std::uint32_t>(kBytes) - 1u;
    static_assert(kEndMask != 0);
};

}  // namespace sprdll::draw
