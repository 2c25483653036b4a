// Runs of lines that are nothing but their end code: a sprite drawn in a
// larger frame has them above and below what it covers, and each would
// otherwise cost the row loop a whole line's work. They are counted at
// once, where they lie one after another (a well-formed bank's always do).
#pragma once

#include <cstddef>
#include <cstdint>

#include "bank/line_coding.h"
#include "bank/run_stepper.h"
#include "core/bytes.h"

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

// How many of the lines from line_start on, at most n, are bare, counted
// one by one: the line at line_start + i * kBytes for each i counted.
// entry: the offset table's entry of the line at line_start. Where
// kTableLeads (lines cut at the clip's right edge are found by the table,
// not by their end codes), a line is counted only where the table puts it
// there too: entry i is entry 0 + i * kBytes.
// Both out of line: called once a sprite, and in line they changed how GCC
// built the row loops around them.
template <class Coding, class Line, bool kTableLeads>
[[gnu::noinline]] std::size_t count_bare_lines_each(const std::uint8_t* line_start,
                                                    const std::uint8_t* entry, std::size_t n) {
    using Stepper = bank::RunStepper<Coding, Line>;
    constexpr std::size_t kBytes = BareLineLayout<Coding, Line>::kBytes;
    const std::uint32_t first = load_u32(entry);
    std::size_t k = 0;
    for (; k < n; ++k) {
        if (Stepper::bare_line_bytes(line_start + k * kBytes) == 0) break;
        if (kTableLeads && load_u32(entry + 4 * k) != first + k * kBytes) break;
    }
    return k;
}

// How many of the lines first + 1 .. last, counted down from last, the
// table lists as bare, with last itself bare (its end code read; the table
// holds no length for a sprite's last line). An estimate that the row loop
// checks with a count of bare lines before it leaves any line undrawn: a
// malformed table only moves where that check is made.
template <class Coding, class Line>
[[gnu::noinline]] std::size_t estimate_bare_tail_each(const std::uint8_t* line_data,
                                                      const std::uint8_t* table,
                                                      std::uint32_t first, std::uint32_t last) {
    using Stepper = bank::RunStepper<Coding, Line>;
    constexpr std::size_t kBytes = BareLineLayout<Coding, Line>::kBytes;
    if (last <= first) return 0;
    std::uint32_t below = load_u32(table + 4 * std::size_t{last});
    if (Stepper::bare_line_bytes(line_data + below) == 0) return 0;
    std::size_t k = 1;
    for (std::uint32_t i = last - 1; i > first; --i, ++k) {
        const std::uint32_t at = load_u32(table + 4 * std::size_t{i});
        if (below - at != kBytes) break;
        below = at;
    }
    return k;
}

}  // namespace sprdll::draw
