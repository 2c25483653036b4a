// Copy runs of plain drawing. Direct colours of the target's own size are
// one move of the run's colour bytes; palette entries of 32-bit pixels are
// read one by one, four a step on all but short runs of the 32-bit builds.
#pragma once

#include <cstdint>
#include <type_traits>

#include "draw/scalar_runs.h"
#include "draw/simd/kernel_registry.h"
#include "draw/simd/op_traits.h"

namespace sprdll::simd {

template <class Isa, class Op, class Source>
struct CopyKernel<Isa, Op, Source,
                  std::enable_if_t<CopyWritesColour<Op>::value && colours_are_pixels<Op, Source>()>> {
    static constexpr bool kExists = true;
    static constexpr unsigned kColourBytes = Source::Line::kColourBytes;

    template <class Line>
    static void run(const Op&, const Line& line, std::uint32_t first, std::uint32_t count,
                    typename Op::Pixel* dst, const std::uint8_t*) {
        Isa::copy_bytes(dst, line.colour_cursor() + std::size_t{first} * kColourBytes,
                        std::size_t{count} * kColourBytes);
    }
};

// Four entries a step: where the one-entry loop landed across a 64-byte
// code boundary, 64-bit 32 bpp discs drew 1.3-1.4x slower than where it
// did not; four a step keeps the loop's overhead off every entry. In the
// 32-bit builds, with seven general registers, it drew 9-pixel runs at
// 0.7-0.9x of the one-entry loop, so there runs of fewer than kFourFrom
// keep that loop; 256-pixel discs and blocks drew 1.38-1.63x faster so,
// stripes 0.89-0.98x (the 9-pixel runs' loop is the same, placed
// elsewhere). From 24 on, the stripes drew at 0.67-0.76x.
template <class Isa, class Op, class Source>
struct CopyKernel<Isa, Op, Source,
                  std::enable_if_t<CopyWritesColour<Op>::value && !Source::Line::kDirect &&
                                   sizeof(typename Op::Pixel) == 4>> {
    static constexpr bool kExists = true;
    static constexpr std::uint32_t kFourFrom = sizeof(void*) == 8 ? 0 : 12;  // pixels

    template <class Line>
    static void run(const Op& op, const Line& line, std::uint32_t first, std::uint32_t count,
                    std::uint32_t* dst, const std::uint8_t* palette) {
        if (count < kFourFrom) {
            draw::ScalarRuns<Isa>::template copy_run<Source>(op, line, first, count, dst, palette);
            return;
        }
        std::uint32_t i = 0;
        for (; i + 4 <= count; i += 4) {
            const std::uint32_t a = Source::copy_colour(line, first + i, palette);
            const std::uint32_t b = Source::copy_colour(line, first + i + 1, palette);
            const std::uint32_t c = Source::copy_colour(line, first + i + 2, palette);
            const std::uint32_t d = Source::copy_colour(line, first + i + 3, palette);
            dst[i] = a;
            dst[i + 1] = b;
            dst[i + 2] = c;
            dst[i + 3] = d;
        }
        for (; i < count; ++i) dst[i] = Source::copy_colour(line, first + i, palette);
    }
};

}  // namespace sprdll::simd
