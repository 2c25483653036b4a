// The scalar run kernels: one pixel per step through the family's pixel
// operation. They are the whole scalar routine set and the twin that every
// vector kernel must equal bit for bit; a vector set falls back to them for
// every run it has no kernel for.
//
// Tag: a type private to the translation unit that instantiates the set
// (see draw/isa/scalar_set.h), so that the same template compiled with
// other instruction sets elsewhere never merges with this one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bank/run_stepper.h"
#include "core/bytes.h"
#include "draw/bare_lines.h"

namespace sprdll::draw {

// The short copy runs of a line drawn one by one, as they come: the line
// loops gather no runs (a vector set's LineCopies may, simd/line_copies.h).
// Made from the sprite's palette and operation; each line starts on them
// (kPerSprite: the same object serves every line of the sprite).
template <class Pixel>
struct NoLineCopies {
    static constexpr bool kExists = false;
    static constexpr bool kPerSprite = false;
    template <class Op>
    NoLineCopies(const std::uint8_t*, const Op&) {}
    void start_line(Pixel*) {}
    template <class Op>
    void flush(const Op&, const std::uint8_t*) {}
};

// A palette made for the sprite's operation before it is drawn: none here
// (a vector set's PreparedPalette may make one, simd/kernel_registry.h).
struct NoPreparedPalette {
    static constexpr bool kExists = false;
};

template <class Tag>
struct ScalarRuns {
    // The width of the vectors runs are drawn in; 0: none (the vector sets
    // derive from this).
    static constexpr int kVectorBytes = 0;

    template <class Source, class Op>
    using LineCopies = NoLineCopies<typename Op::Pixel>;
    template <class Source, class Op>
    using PreparedPalette = NoPreparedPalette;

    // How many of the lines from line_start on, at most n, are bare
    // (bare_lines.h), counted one by one: the line at line_start + i *
    // kBytes for each i counted. entry: the offset table's entry of the
    // line at line_start. Where kTableLeads (lines cut at the clip's right
    // edge, and scaled rows, are found by the table, not by their end
    // codes), a line is counted only where the table puts it there too:
    // entry i is entry 0 + i * kBytes. Both counts out of line: called once
    // a sprite, and in line they changed how GCC built the row loops.
    template <class Coding, class Line, bool kTableLeads>
    [[gnu::noinline]] static std::size_t count_bare_lines(const std::uint8_t* line_start,
                                                          const std::uint8_t* entry,
                                                          std::size_t n) {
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
    // table lists as bare, with last itself bare (its end code read; the
    // table holds no length for a sprite's last line). An estimate that the
    // row loops check with count_bare_lines before they leave any line
    // undrawn: a malformed table only moves where that check is made.
    template <class Coding, class Line>
    [[gnu::noinline]] static std::size_t estimate_bare_tail(const std::uint8_t* line_data,
                                                            const std::uint8_t* table,
                                                            std::uint32_t first,
                                                            std::uint32_t last) {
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

    template <class Source, class Op, class Line>
    static typename Op::Pixel copy_pixel(const Op& op, const Line& line, std::uint32_t i,
                                         typename Op::Pixel p, const std::uint8_t* palette) {
        if constexpr (Op::kReadsColour) return op.copy(p, Source::copy_colour(line, i, palette));
        return op.copy(p, 0u);
    }

    template <class Source, class Op, class Line>
    static typename Op::Pixel blend_pixel(const Op& op, const Line& line, std::uint32_t i,
                                          typename Op::Pixel p, const std::uint8_t* palette) {
        const std::uint32_t level = Source::blend_level(line, i);
        if constexpr (Op::kReadsColour) {
            return op.blend(p, Source::blend_colour(line, i, palette), level);
        }
        return op.blend(p, 0u, level);
    }

    // n pixels drawn before, src[0 .. n), again at dst[0 .. n); the two do
    // not overlap.
    template <class Pixel>
    static void copy_pixels(Pixel* dst, const Pixel* src, std::uint32_t n) {
        std::memcpy(dst, src, std::size_t{n} * sizeof(Pixel));
    }

    // Pixels first .. first + count - 1 of the current copy run onto dst[0 .. count).
    template <class Source, class Op, class Line>
    static void copy_run(const Op& op, const Line& line, std::uint32_t first, std::uint32_t count,
                         typename Op::Pixel* dst, const std::uint8_t* palette) {
        for (std::uint32_t i = 0; i < count; ++i) {
            dst[i] = copy_pixel<Source>(op, line, first + i, dst[i], palette);
        }
    }

    template <class Source, class Op, class Line>
    static void blend_run(const Op& op, const Line& line, std::uint32_t first, std::uint32_t count,
                          typename Op::Pixel* dst, const std::uint8_t* palette) {
        for (std::uint32_t i = 0; i < count; ++i) {
            dst[i] = blend_pixel<Source>(op, line, first + i, dst[i], palette);
        }
    }

    // A level shade of `count` pixels, with the op's per-run parameter.
    template <class Op, class Param>
    static void shade_run(const Op& op, Param shade, std::uint32_t count, typename Op::Pixel* dst) {
        for (std::uint32_t i = 0; i < count; ++i) dst[i] = op.shade(dst[i], shade);
    }

    template <class Op>
    static void half_shade_run(const Op& op, std::uint32_t count, typename Op::Pixel* dst) {
        for (std::uint32_t i = 0; i < count; ++i) dst[i] = op.half_shade(dst[i]);
    }
};

}  // namespace sprdll::draw
