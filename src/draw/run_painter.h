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

    // Scaled drawing: n target pixels dst[0 .. n) (n >= 1) show pixels of
    // the current run of `pixels` pixels, sampled at the 16.16 positions
    // at, at + step, ... counted from the run's start (all below the run's
    // end). The run's kind is tested once, not per target pixel; a copy run
    // of an operation the copier serves takes its vector loop. Skip runs
    // (and shades that leave the target as it is) draw nothing. Pos: the
    // width of the sprite's positions (32 bits when every position of its
    // rows fits, so that nothing wraps here).
    template <class Pos, class Copier>
    static void paint_counted(RunKind kind, std::uint32_t pixels, Pos at, std::uint32_t n, Pos step,
                              ShadeParam shade, const Line& line, Pixel* dst,
                              const std::uint8_t* palette, const Copier& copier, const Op& op) {
        auto each = [&](auto pixel) {
            for (std::uint32_t k = 0; k < n; ++k, at += step) {
                dst[k] = pixel(static_cast<std::uint32_t>(at >> 16), dst[k]);
            }
        };
        if (kind == RunKind::kCopy) {
            if constexpr (Copier::kExists) {
                if (copier.serves(n)) {
                    copier.run(line, pixels, static_cast<std::uint32_t>(at), n, dst);
                    return;
                }
            }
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
    }

    // The same for the samples from `at` up to `end` (at < end <= the run's
    // end): their number, ceil((end - at) / step), is counted, not stepped
    // to. dst moves past them; returns the first position not drawn.
    template <class Pos, class Copier>
    static Pos paint_sampled(RunKind kind, std::uint32_t pixels, Pos at, Pos end, Pos step,
                             ShadeParam shade, const Line& line, Pixel*& dst,
                             const std::uint8_t* palette, const Copier& copier, const Op& op) {
        const Pos n = (end - at - 1) / step + 1;
        if (kind != RunKind::kSkip) {
            paint_counted(kind, pixels, at, static_cast<std::uint32_t>(n), step, shade, line, dst,
                          palette, copier, op);
        }
        dst += n;
        return at + n * step;
    }
};

}  // namespace sprdll::draw
