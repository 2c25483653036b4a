// One run of a decoded line applied to target pixels: what every drawing
// family shares between its line loops. A family supplies only its pixel
// operation policy (see plain_ops.h); Runs is the routine set's run kernels
// (draw/scalar_runs.h, or a vector set's).
#pragma once

#include <cstdint>
#include <utility>

#include "bank/line_coding.h"
#include "bank/run_stepper.h"

namespace sprdll::draw {

template <class Coding, class Source, class Op, class Runs>
struct RunPainter {
    using Line = typename Source::Line;
    using Pixel = typename Op::Pixel;
    using ShadeParam = decltype(std::declval<const Op&>().shade_param(0u));
    using RunKind = bank::RunKind;

    // The pixel operation's parameter of a level shade, from the level the
    // stepper read (whether or not any pixel of the run is visible).
    static ShadeParam shade_of(const bank::DecodedRun& run, const Op& op) {
        if constexpr (Coding::kShadeLevel) {
            if (run.kind == RunKind::kShade) return op.shade_param(run.level);
        }
        return ShadeParam{};
    }

    // Pixels first .. first + count - 1 of the current run onto dst[0 .. count).
    static void paint(RunKind kind, std::uint32_t first, std::uint32_t count, ShadeParam shade,
                      const Line& line, Pixel* dst, const std::uint8_t* palette, const Op& op) {
        if (kind == RunKind::kCopy) {
            Runs::template copy_run<Source>(op, line, first, count, dst, palette);
        } else if constexpr (Coding::kHasBlend) {
            if (kind == RunKind::kBlend) {
                Runs::template blend_run<Source>(op, line, first, count, dst, palette);
            } else if (kind == RunKind::kShade && Op::kDrawsShades) {
                if constexpr (Coding::kShadeLevel) {
                    Runs::shade_run(op, shade, count, dst);
                } else {
                    Runs::half_shade_run(op, count, dst);
                }
            }
        }
    }

    // Scaled drawing: the target pixels whose 16.16 sample positions run
    // from `sample` (by `step`) up to `limit` show pixels of the current run,
    // which starts at source position `run_start`. The run's kind is tested
    // once, not per target pixel. Returns the first sample position not drawn.
    static std::uint64_t paint_sampled(RunKind kind, std::uint64_t sample, std::uint64_t limit,
                                       std::uint64_t step, std::uint64_t run_start,
                                       ShadeParam shade, const Line& line, Pixel*& dst,
                                       const std::uint8_t* palette, const Op& op) {
        auto each = [&](auto pixel) {
            for (; sample < limit; sample += step, ++dst) {
                *dst = pixel(static_cast<std::uint32_t>((sample - run_start) >> 16), *dst);
            }
        };
        if (kind == RunKind::kCopy) {
            each([&](std::uint32_t i, Pixel p) {
                return Runs::template copy_pixel<Source>(op, line, i, p, palette);
            });
        } else if constexpr (Coding::kHasBlend) {
            if (kind == RunKind::kBlend) {
                each([&](std::uint32_t i, Pixel p) {
                    return Runs::template blend_pixel<Source>(op, line, i, p, palette);
                });
            } else if (kind == RunKind::kShade && Op::kDrawsShades) {
                if constexpr (Coding::kShadeLevel) {
                    each([&](std::uint32_t, Pixel p) { return op.shade(p, shade); });
                } else {
                    each([&](std::uint32_t, Pixel p) { return op.half_shade(p); });
                }
            }
        }
        // Skip runs (and shades that leave the target as it is) draw nothing.
        for (; sample < limit; sample += step) ++dst;
        return sample;
    }
};

}  // namespace sprdll::draw
