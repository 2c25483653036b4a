// Copy runs of plain drawing. Direct colours of the target's own size are
// one move of the run's colour bytes.
#pragma once

#include <cstdint>
#include <type_traits>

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

}  // namespace sprdll::simd
