// Where vector kernels are registered: a kernel header specialises one of
// these for (Isa, pixel operation[, colour source]) and gives a static run()
// with the scalar loop's arguments. Unspecialised, kExists is false and the
// scalar loop runs.
#pragma once

#include "draw/scalar_runs.h"

namespace sprdll::simd {

// The short copy runs of a line, gathered and drawn together where a set
// has a form for them (simd/line_copies.h); else one by one.
template <class Isa, class Op, class Source, class Enable = void>
struct LineCopies : draw::NoLineCopies<typename Op::Pixel> {
    using draw::NoLineCopies<typename Op::Pixel>::NoLineCopies;
};

// A palette made once per sprite for its operation, which then reads the
// values it needs from it in place of the sprite's palette entries
// (blend/simd/blend16_kernels.h). A specialisation gives
//   Source, Op: the colour source and operation the sprite is drawn with;
//   kBytes: the made palette's size;
//   pays(width, height): whether a sprite of that box gains by it;
//   make(palette, op, out): the palette into out[0 .. kBytes).
template <class Isa, class Op, class Source, class Enable = void>
struct PreparedPalette : draw::NoPreparedPalette {};

// How a sprite's copy runs are drawn from its palette's byte planes, made
// once per sprite (simd/palette_kernels.h): a specialisation gives
//   kReadsTarget: whether the target's pixels are read;
//   kFewest: runs of fewer pixels are drawn by the set's copy_run instead;
//   kGatheredRun: copy runs shorter than it (up to 64 pixels) are gathered
//     line by line into a window of 64 pixels and selected together; 0:
//     none are;
//   a constructor from the operation, made once per sprite;
//   __m512i operator()(target, colours): the drawn pixels.
template <class Isa, class Op, class Enable = void>
struct HeldCopyOp {
    static constexpr bool kExists = false;
};

// The bare lines of a sprite counted a vector of lines at a time
// (simd/bare_line_kernels.h): a specialisation gives count() and
// estimate_tail() with the arguments and results of ScalarRuns'
// count_bare_lines and estimate_bare_tail (draw/scalar_runs.h).
template <class Isa, class Enable = void>
struct BareLineCounts {
    static constexpr bool kExists = false;
};

template <class Isa, class Op, class Source, class Enable = void>
struct CopyKernel {
    static constexpr bool kExists = false;
};

template <class Isa, class Op, class Source, class Enable = void>
struct BlendKernel {
    static constexpr bool kExists = false;
};

template <class Isa, class Op, class Enable = void>
struct ShadeKernel {
    static constexpr bool kExists = false;
};

template <class Isa, class Op, class Enable = void>
struct HalfShadeKernel {
    static constexpr bool kExists = false;
};

}  // namespace sprdll::simd
