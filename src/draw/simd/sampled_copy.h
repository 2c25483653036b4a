// The copier of scaled drawing's copy runs (zoom_walker.h): by default
// none, and each copy run takes the scalar sampling loop.
//
// A set's SampledCopy<Runs, Op, Source> is made once per sprite (it holds
// the step's lane offsets, and any palette planes) and provides:
//   kExists       whether there is one;
//   kGathersRows  whether it can gather a row's runs into windows;
//   serves(n)     whether it draws a run of n target pixels;
//   run(line, pixels, at, n, dst)
//                 n target pixels dst[0 .. n) at 16.16 positions at,
//                 at + step, ... into the current run of `pixels` pixels,
//                 every one of them below the run's end; lane k of a
//                 vector whose first position is `at` shows column
//                 (at + k * step) >> 16, exactly as the scalar loop.
#pragma once

#include <cstdint>

#include "draw/simd/op_traits.h"

namespace sprdll::simd {

template <class Runs, class Op, class Source, class Enable = void>
struct SampledCopy {
    static constexpr bool kExists = false;
    static constexpr bool kGathersRows = false;
    SampledCopy(const std::uint8_t*, std::uint64_t) {}
};

// Direct-colour copies whose colours are the 16-bit target pixels: picked
// from the line's pixel stream.
template <class Op, class Source>
constexpr bool samples_direct16() {
    if constexpr (!CopyWritesColour<Op>::value || !Source::Line::kDirect) {
        return false;
    } else {
        return sizeof(typename Op::Pixel) == 2 && colours_are_pixels<Op, Source>();
    }
}

}  // namespace sprdll::simd
