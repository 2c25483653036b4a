// Cutting a row of pixels into runs: maximal stretches of one kind (shade
// pixels also of one level), trailing transparent pixels dropped. Runs are
// not yet fitted to the count fields; the line encoder splits them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bank/line_coding.h"
#include "sprdll/encoder/sprite.h"

namespace sprdll::encoder {

struct PlannedRun {
    bank::RunKind kind;
    std::size_t begin;  // first pixel of the run in the row
    std::size_t count;
    std::uint8_t level;  // shade runs with levels; 0 otherwise
};

constexpr bank::RunKind run_kind(PixelKind kind) {
    switch (kind) {
    case PixelKind::kTransparent: return bank::RunKind::kSkip;
    case PixelKind::kOpaque: return bank::RunKind::kCopy;
    case PixelKind::kEdge: return bank::RunKind::kBlend;
    case PixelKind::kShade:
    case PixelKind::kHalfShade: break;
    }
    return bank::RunKind::kShade;
}

// The level that a shade run shares; every other kind may change per pixel.
constexpr std::uint8_t run_level(const Pixel& pixel) {
    return pixel.kind == PixelKind::kShade ? pixel.level : 0;
}

// Number of pixels up to and including the last non-transparent one.
inline std::size_t coded_width(const Pixel* row, std::size_t width) {
    while (width > 0 && row[width - 1].kind == PixelKind::kTransparent) --width;
    return width;
}

// Calls f(PlannedRun) for each run of the row, left to right.
template <class F>
void for_each_run(const Pixel* row, std::size_t width, F&& f) {
    const std::size_t end = coded_width(row, width);
    std::size_t begin = 0;
    while (begin < end) {
        const bank::RunKind kind = run_kind(row[begin].kind);
        const std::uint8_t level = run_level(row[begin]);
        std::size_t next = begin + 1;
        while (next < end && run_kind(row[next].kind) == kind && run_level(row[next]) == level) {
            ++next;
        }
        f(PlannedRun{kind, begin, next - begin, level});
        begin = next;
    }
}

}  // namespace sprdll::encoder
