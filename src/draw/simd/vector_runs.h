// Run kernels of a vector routine set. For each kind of run, a kernel
// registered for the run's pixel operation and colour source draws whole
// vectors of pixels; every other run takes the scalar loop. The kernels
// give exactly the scalar loop's pixels (tests/test_vector_kernels.cpp
// proves each one over its whole domain).
//
// Isa: the instruction set's primitives (vector width, partial moves), a
// type private to that set's units (draw/isa/*_set.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "draw/scalar_runs.h"
#include "draw/upper_halves.h"
#include "draw/simd/kernel_registry.h"

namespace sprdll::simd {

template <class Isa>
struct VectorRuns : draw::ScalarRuns<Isa> {
    using Scalar = draw::ScalarRuns<Isa>;
    static constexpr int kVectorBytes = Isa::kBytes;

    template <class Source, class Op>
    using LineCopies = simd::LineCopies<Isa, Op, Source>;
    template <class Source, class Op>
    using PreparedPalette = simd::PreparedPalette<Isa, Op, Source>;

    // The bare lines of a sprite (draw/bare_lines.h): by the set's vectors
    // where it has a form for them, else one by one.
    template <class Coding, class Line, bool kTableLeads>
    static std::size_t count_bare_lines(const std::uint8_t* line_start, const std::uint8_t* entry,
                                        std::size_t n) {
        using Counts = BareLineCounts<Isa>;
        if constexpr (Counts::kExists) {
            const std::size_t bare = Counts::template count<Coding, Line, kTableLeads>(line_start, entry, n);
            draw::clear_upper_halves();
            return bare;
        } else {
            return Scalar::template count_bare_lines<Coding, Line, kTableLeads>(line_start, entry,
                                                                                n);
        }
    }
    template <class Coding, class Line>
    static std::size_t estimate_bare_tail(const std::uint8_t* line_data, const std::uint8_t* table,
                                          std::uint32_t first, std::uint32_t last) {
        using Counts = BareLineCounts<Isa>;
        if constexpr (Counts::kExists) {
            const std::size_t bare = Counts::template estimate_tail<Coding, Line>(line_data, table, first, last);
            draw::clear_upper_halves();
            return bare;
        } else {
            return Scalar::template estimate_bare_tail<Coding, Line>(line_data, table, first, last);
        }
    }

    template <class Pixel>
    [[gnu::always_inline]] static void copy_pixels(Pixel* dst, const Pixel* src, std::uint32_t n) {
        Isa::copy_bytes(dst, src, std::size_t{n} * sizeof(Pixel));
    }

    // The dispatch is inlined into the line loops: a call per run there
    // costs more than a short run's pixels. A kernel keeps its long-run
    // loop out of line where that pays.
    template <class Source, class Op, class Line>
    [[gnu::always_inline]] static void copy_run(const Op& op, const Line& line, std::uint32_t first, std::uint32_t count,
                         typename Op::Pixel* dst, const std::uint8_t* palette) {
        if constexpr (CopyKernel<Isa, Op, Source>::kExists) {
            CopyKernel<Isa, Op, Source>::run(op, line, first, count, dst, palette);
        } else {
            Scalar::template copy_run<Source>(op, line, first, count, dst, palette);
        }
    }

    template <class Source, class Op, class Line>
    [[gnu::always_inline]] static void blend_run(const Op& op, const Line& line, std::uint32_t first, std::uint32_t count,
                          typename Op::Pixel* dst, const std::uint8_t* palette) {
        if constexpr (BlendKernel<Isa, Op, Source>::kExists) {
            BlendKernel<Isa, Op, Source>::run(op, line, first, count, dst, palette);
        } else {
            Scalar::template blend_run<Source>(op, line, first, count, dst, palette);
        }
    }

    template <class Op, class Param>
    [[gnu::always_inline]] static void shade_run(const Op& op, Param shade, std::uint32_t count, typename Op::Pixel* dst) {
        if constexpr (ShadeKernel<Isa, Op>::kExists) {
            ShadeKernel<Isa, Op>::run(op, shade, count, dst);
        } else {
            Scalar::shade_run(op, shade, count, dst);
        }
    }

    template <class Op>
    [[gnu::always_inline]] static void half_shade_run(const Op& op, std::uint32_t count, typename Op::Pixel* dst) {
        if constexpr (HalfShadeKernel<Isa, Op>::kExists) {
            HalfShadeKernel<Isa, Op>::run(op, count, dst);
        } else {
            Scalar::half_shade_run(op, count, dst);
        }
    }
};

}  // namespace sprdll::simd
