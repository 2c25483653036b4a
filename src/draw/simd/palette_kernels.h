// Copy runs of paletted banks: the run's indices expanded through the
// palette held in registers, a whole vector of pixels per select, the tail
// with a masked index load and a masked store. Where a set has no palette
// table (PaletteTable::kExists false) the scalar loop stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "draw/scalar_runs.h"
#include "draw/simd/colour_fetch.h"
#include "draw/simd/kernel_registry.h"
#include "draw/simd/op_traits.h"

namespace sprdll::simd {

template <class Isa, class Op, class Source>
struct CopyKernel<Isa, Op, Source,
                  std::enable_if_t<CopyWritesColour<Op>::value && !Source::Line::kDirect &&
                                   CopyPaletteTable<Isa, Source, typename Op::Pixel>::kExists>> {
    static constexpr bool kExists = true;
    using Pixel = typename Op::Pixel;
    using Lanes = PixelLanes<Isa, Pixel>;
    using V = typename Lanes::V;
    using Table = CopyPaletteTable<Isa, Source, Pixel>;

    // Runs this short take the scalar loop: loading the table (8 or 16
    // unaligned registers) costs more than it saves on them.
    static constexpr std::uint32_t kShortRun = sizeof(Pixel) == 2 ? 12 : 40;

    // Inlined into the line loop, so that a short run costs what the
    // scalar loop costs there.
    template <class Line>
    __attribute__((always_inline)) static void run(const Op& op, const Line& line, std::uint32_t first, std::uint32_t count,
                    Pixel* dst, const std::uint8_t* palette) {
        if (count <= kShortRun) {
            draw::ScalarRuns<Isa>::template copy_run<Source>(op, line, first, count, dst, palette);
        } else {
            expand(line.control_cursor() + first, count, dst, palette);
        }
    }

private:
    [[gnu::noinline]] static void expand(const std::uint8_t* indices, std::uint32_t count, Pixel* dst,
                       const std::uint8_t* palette) {
        const Table table(palette);
        for (; count > Lanes::kCount; count -= Lanes::kCount) {
            store(dst, table.colours(widen_lanes<Isa, Pixel, std::uint8_t>(indices, Lanes::kCount)));
            indices += Lanes::kCount;
            dst += Lanes::kCount;
        }
        Isa::store_n(dst, table.colours(widen_lanes<Isa, Pixel, std::uint8_t>(indices, count)),
                     count * std::uint32_t{sizeof(Pixel)});
    }
};

}  // namespace sprdll::simd
