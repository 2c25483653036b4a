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

    // Scaled drawing: the target pixels whose 16.16 sample positions, counted
    // from the current run's start, run from `at` (by `step`) up to `end`
    // (at < end <= the run's end) show pixels of the run. The run's kind is
    // tested once, not per target pixel; a copy run of an operation the
    // copier serves takes its vector loop. Returns the first position not
    // drawn. Pos: the width of the sprite's positions (32 bits when every
    // position of its rows fits, so that nothing wraps here).
    template <class Pos, class Copier>
    static Pos paint_sampled(RunKind kind, Pos at, Pos end, Pos step, ShadeParam shade,
                             const Line& line, Pixel*& dst, const std::uint8_t* palette,
                             const Copier& copier, const Op& op) {
        auto each = [&](auto pixel) {
            for (; at < end; at += step, ++dst) *dst = pixel(static_cast<std::uint32_t>(at >> 16), *dst);
            return at;
        };
        if (kind == RunKind::kCopy) {
            if constexpr (Copier::kExists) {
                if (copier.serves()) {
                    return static_cast<Pos>(copier.run(line, static_cast<std::uint32_t>(at),
                                                       static_cast<std::uint32_t>(end), dst));
                }
            }
            return each([&](std::uint32_t i, Pixel p) {
                return Runs::template copy_pixel<Source>(op, line, i, p, palette);
            });
        }
        if constexpr (Coding::kHasBlend) {
            if (kind == RunKind::kBlend) {
                return each([&](std::uint32_t i, Pixel p) {
                    return Runs::template blend_pixel<Source>(op, line, i, p, palette);
                });
            }
            if (kind == RunKind::kShade && Op::kDrawsShades) {
                if constexpr (Coding::kShadeLevel) {
                    return each([&](std::uint32_t, Pixel p) { return op.shade(p, shade); });
                } else {
                    return each([&](std::uint32_t, Pixel p) { return op.half_shade(p); });
                }
            }
        }
        // Skip runs (and shades that leave the target as it is) draw
        // nothing: their samples are counted, not visited. The number of
        // positions at + k * step below end is ceil((end - at) / step).
        const Pos samples = (end - at - 1) / step + 1;
        dst += samples;
        return at + samples * step;
    }
};

}  // namespace sprdll::draw
