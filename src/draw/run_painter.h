// One run of a decoded line applied to target pixels: what every drawing
// family shares between its line loops. A family supplies only its pixel
// operation policy (see plain_ops.h).
#pragma once

#include <cstdint>
#include <utility>

#include "bank/line_coding.h"

namespace sprdll::draw {

template <class Coding, class Source, class Op>
struct RunPainter {
    using Line = typename Source::Line;
    using Pixel = typename Op::Pixel;
    using ShadeParam = decltype(std::declval<const Op&>().shade_param(0u));
    using RunKind = bank::RunKind;

    // What a run carries before its pixels: the level byte of a level
    // shade, read whether or not any pixel of the run is visible.
    static ShadeParam begin(RunKind kind, Line& line, const Op& op) {
        if constexpr (Coding::kShadeLevel) {
            if (kind == RunKind::kShade) return op.shade_param(line.level());
        }
        return ShadeParam{};
    }

    // Steps over the payload of a whole run of n pixels.
    static void consume(RunKind kind, std::uint32_t n, Line& line) {
        if (kind == RunKind::kCopy) {
            line.skip_copy(n);
        } else if constexpr (Coding::kHasBlend) {
            if (kind == RunKind::kBlend) line.skip_blend(n);
        }
    }

    static Pixel copy_pixel(std::uint32_t i, const Line& line, Pixel p,
                            const std::uint8_t* palette, const Op& op) {
        if constexpr (Op::kReadsColour) return op.copy(p, Source::copy_colour(line, i, palette));
        return op.copy(p, 0u);
    }

    static Pixel blend_pixel(std::uint32_t i, const Line& line, Pixel p,
                             const std::uint8_t* palette, const Op& op) {
        const std::uint32_t level = Source::blend_level(line, i);
        if constexpr (Op::kReadsColour) {
            return op.blend(p, Source::blend_colour(line, i, palette), level);
        }
        return op.blend(p, 0u, level);
    }

    static Pixel shade_pixel(ShadeParam shade, Pixel p, const Op& op) {
        if constexpr (Coding::kShadeLevel) return op.shade(p, shade);
        return op.half_shade(p);
    }

    // Pixels first .. first + count - 1 of the current run onto dst[0 .. count).
    static void paint(RunKind kind, std::uint32_t first, std::uint32_t count, ShadeParam shade,
                      const Line& line, Pixel* dst, const std::uint8_t* palette, const Op& op) {
        if (kind == RunKind::kCopy) {
            for (std::uint32_t i = 0; i < count; ++i) {
                dst[i] = copy_pixel(first + i, line, dst[i], palette, op);
            }
        } else if constexpr (Coding::kHasBlend) {
            if (kind == RunKind::kBlend) {
                for (std::uint32_t i = 0; i < count; ++i) {
                    dst[i] = blend_pixel(first + i, line, dst[i], palette, op);
                }
            } else if (kind == RunKind::kShade && Op::kDrawsShades) {
                for (std::uint32_t i = 0; i < count; ++i) dst[i] = shade_pixel(shade, dst[i], op);
            }
        }
    }

    // Source pixel i of the current run onto one target pixel (scaled drawing).
    static void paint_one(RunKind kind, std::uint32_t i, ShadeParam shade, const Line& line,
                          Pixel* dst, const std::uint8_t* palette, const Op& op) {
        if (kind == RunKind::kCopy) {
            *dst = copy_pixel(i, line, *dst, palette, op);
        } else if constexpr (Coding::kHasBlend) {
            if (kind == RunKind::kBlend) {
                *dst = blend_pixel(i, line, *dst, palette, op);
            } else if (kind == RunKind::kShade && Op::kDrawsShades) {
                *dst = shade_pixel(shade, *dst, op);
            }
        }
    }
};

}  // namespace sprdll::draw
