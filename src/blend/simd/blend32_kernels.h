// Runs of the 32-bit blended families (transparency, 50 %, alpha, lighten
// and shadow), four byte channels a pixel, many pixels at a time. Levels
// and opacities are masked to 5 bits as the pixel operations mask them;
// level-scale values are read from the table per lane, never assumed.
#pragma once

#include <cstdint>
#include <type_traits>

#include "blend/alpha_ops.h"
#include "blend/effect_ops.h"
#include "blend/trs50_ops.h"
#include "blend/trs_ops.h"
#include "core/state.h"
#include "draw/scalar_runs.h"
#include "draw/simd/channel_lanes.h"
#include "draw/simd/kernel_registry.h"

namespace sprdll::simd {

template <class Op, class... Ops>
inline constexpr bool kOneOf = (std::is_same_v<Op, Ops> || ...);

template <class Op>
inline constexpr bool kTrs32 = std::is_same_v<Op, blend::TrsOpsMmx>;
template <class Op>
inline constexpr bool kTrs50_32 = std::is_same_v<Op, blend::Trs50OpsMmx>;
template <class Op>
inline constexpr bool kAlpha32 = std::is_same_v<Op, blend::AlphaOpsMmx>;
template <class Op>
inline constexpr bool kEffect32 = kOneOf<Op, blend::LightenOpsMmx, blend::ShadowOpsMmx>;

// The families whose copy and blend runs shorter than a vector go to the
// narrower set (channel_lanes.h): under AVX-512, transparency, lighten and
// shadow stripes drew 15 to 25 % faster so; 50 % and alpha measured no
// gain, and a few percent to a fifth slower elsewhere. Under AVX2 (runs
// of 4 to 7 pixels in SSE2 vectors, rather than by the scalar loop or
// overlapping moves), transparency drew 1.02-1.16x in the 32-bit builds
// and 0.98-1.12x in the 64-bit one, lighten and shadow 0.78-0.85x.
template <class Isa, class Op>
inline constexpr bool kNarrowsShortRuns = kTrs32<Op> || (kEffect32<Op> && Isa::kBytes == 64);

// A run shorter than a vector of Isa, drawn by Kernel of Narrow32<Isa>. Out
// of line: inlined, it measured the long runs of the kernel that calls it
// 30 % slower.
template <template <class, class, class, class> class Kernel, class Isa, class Op, class Source,
          class Line>
[[gnu::noinline]] void draw_narrow32(const Op& op, const Line& line, std::uint32_t first,
                                     std::uint32_t count, std::uint32_t* dst,
                                     const std::uint8_t* palette) {
    Kernel<Narrow32<Isa>, Op, Source, void>::run(op, line, first, count, dst, palette);
}

// Whether an operation's colours are put together in registers
// (ColourFetch): in the 64-bit build every one's; in the 32-bit ones
// transparency's too, whose SSE2 rows drew 1.02-1.36x so (medians of
// 1.24-1.26x; the AVX2 set's 0.98-1.03x), and the AVX2 set's 50 % (its
// rows 1.0-1.31x: the set that builds its 32-byte vectors so,
// WideDwordLanes). SSE2's 50 % does not there: its unit's 16 bpp members
// then drew 0.80-1.01x (median 0.93x), GCC inlining their kernels
// differently.
template <class Isa, class Op>
inline constexpr bool kDwordLanesOf =
    kDwordLanesInRegisters || kTrs32<Op> || (kTrs50_32<Op> && WideDwordLanes<Isa>::value);

// ---- copy runs ----

template <class Isa, class Op, class Source>
struct CopyKernel<Isa, Op, Source, std::enable_if_t<kTrs32<Op> || kTrs50_32<Op>>> {
    static constexpr bool kExists = true;
    using C = ChannelLanes<Isa>;

    template <class Line>
    static void run(const Op& op, const Line& line, std::uint32_t first, std::uint32_t count,
                    std::uint32_t* dst, const std::uint8_t* palette) {
        if constexpr (kNarrowsShortRuns<Isa, Op>) {
            if (is_narrow32_run<Isa>(count)) {
                return draw_narrow32<CopyKernel, Isa, Op, Source>(op, line, first, count, dst, palette);
            }
        }
        if constexpr (kTrs32<Op>) {
            // mix(O; p, q)
            const auto w = C::uniform(op.opacity);
            copy_pixels<Isa, Source, kDwordLanesOf<Isa, Op>>(
                line, first, count, dst, palette, [&](auto p, auto q) { return C::mix_uniform(p, q, w); });
        } else {
            // half(q) + half(p)
            const std::uint32_t mask = op.halve_mask;
            copy_pixels<Isa, Source, kDwordLanesOf<Isa, Op>>(
                line, first, count, dst, palette,
                [&](auto p, auto q) { return C::halve(q, mask) + C::halve(p, mask); });
        }
    }
};

#if defined(__AVX512VBMI__)
// The same copies from a palette held for the whole sprite (LineCopies in
// draw/simd/palette_kernels.h), the opacity weight made once per sprite.
template <class Isa, class Op>
struct HeldCopyOp<Isa, Op, std::enable_if_t<Isa::kBytes == 64 && (kTrs32<Op> || kTrs50_32<Op>)>> {
    static constexpr bool kExists = true;
    static constexpr bool kReadsTarget = true;
    // Copy runs below 16 pixels are gathered into a window of a line's 64
    // pixels (32 in the 32-bit builds) and selected together. Against a
    // select each (50 %) and the narrower set, which reads their colours
    // one by one (transparency), stripes of 9 drew 1.3-1.5x faster and
    // 50 %'s blocks of 256 1.1x.
    // Gathering runs below 32 or 64 as well drew 50 %'s blocks up to 1.3x
    // faster, but small discs at 0.83-0.91x.
    static constexpr std::uint32_t kFewest = 0;
    static constexpr std::uint32_t kGatheredRun = 16;
    using C = ChannelLanes<Isa>;
    using U32 = typename C::U32;

    explicit HeldCopyOp(const Op& op) : weight_(C::uniform(opacity_of(op))), mask_(halve_mask_of(op)) {}

    __m512i operator()(__m512i target, __m512i colours) const {
        const auto p = reinterpret_cast<U32>(target);
        const auto q = reinterpret_cast<U32>(colours);
        if constexpr (kTrs32<Op>) {
            return reinterpret_cast<__m512i>(C::mix_uniform(p, q, weight_));
        } else {
            return reinterpret_cast<__m512i>(C::halve(q, mask_) + C::halve(p, mask_));
        }
    }

private:
    static std::uint32_t opacity_of(const Op& op) {
        if constexpr (kTrs32<Op>) return op.opacity;
        return 0;
    }
    static std::uint32_t halve_mask_of(const Op& op) {
        if constexpr (kTrs50_32<Op>) return op.halve_mask;
        return 0;
    }
    typename C::U16 weight_;
    std::uint32_t mask_;
};
#endif

template <class Isa, bool kLighten>
struct EffectLanes {
    using C = ChannelLanes<Isa>;
    using U32 = typename C::U32;
    // saturate(p ± s) per channel
    static U32 apply(U32 p, U32 s) { return kLighten ? C::add_saturate(p, s) : C::sub_saturate(p, s); }
};

// Alpha: a copy pixel lets nothing through, so a copy run is a run of
// zeros, stored without reading the target: 32-bit pixels in every set,
// 16-bit ones where masked moves store a short run at once (the other
// sets measured 5 to 15 % faster drawing those in lanes, blend16_kernels.h).
template <class Isa, class Op>
inline constexpr bool kCopiesZero =
    std::is_same_v<Op, blend::AlphaOpsMmx> ||
    (std::is_same_v<Op, blend::AlphaOps16> && Isa::kMaskedMoves);

template <class Isa, class Op, class Source>
struct CopyKernel<Isa, Op, Source, std::enable_if_t<kCopiesZero<Isa, Op>>> {
    static constexpr bool kExists = true;

    template <class Line>
    static void run(const Op&, const Line&, std::uint32_t, std::uint32_t count,
                    typename Op::Pixel* dst, const std::uint8_t*) {
        Isa::zero_bytes(dst, std::size_t{count} * sizeof(typename Op::Pixel));
    }
};

// Lighten and shadow: saturate(p ± S), S the packed strengths. Neither
// reads a colour.
template <class Isa, class Op, class Source>
struct CopyKernel<Isa, Op, Source, std::enable_if_t<kEffect32<Op>>> {
    static constexpr bool kExists = true;

    template <class Line>
    static void run(const Op& op, const Line& line, std::uint32_t first, std::uint32_t count,
                    std::uint32_t* dst, const std::uint8_t* palette) {
        if constexpr (kNarrowsShortRuns<Isa, Op>) {
            if (is_narrow32_run<Isa>(count)) {
                return draw_narrow32<CopyKernel, Isa, Op, Source>(op, line, first, count, dst, palette);
            }
        }
        using E = EffectLanes<Isa, std::is_same_v<Op, blend::LightenOpsMmx>>;
        const auto s = ChannelLanes<Isa>::splat(op.packed);
        shade_pixels<Isa>(count, dst, [&](auto p) { return E::apply(p, s); });
    }
};

// ---- blend runs ----

template <class Isa, class Op, class Source>
struct BlendKernel<Isa, Op, Source, std::enable_if_t<kTrs32<Op> || kTrs50_32<Op> || kAlpha32<Op>>> {
    static constexpr bool kExists = true;
    using C = ChannelLanes<Isa>;
    static constexpr std::uint32_t kMask = core::kLevelMask;

    template <class Line>
    static void run(const Op& op, const Line& line, std::uint32_t first, std::uint32_t count,
                    std::uint32_t* dst, const std::uint8_t* palette) {
        if constexpr (kNarrowsShortRuns<Isa, Op>) {
            if (is_narrow32_run<Isa>(count)) {
                return draw_narrow32<BlendKernel, Isa, Op, Source>(op, line, first, count, dst, palette);
            }
        }
        if (count < kShortBlendRun<Isa>) {
            return draw::ScalarRuns<Isa>::template blend_run<Source>(op, line, first, count, dst, palette);
        }
        if constexpr (kTrs32<Op>) {
            // mix(s(O, L); p, q), s from the level-scale row O
            const FiveBitRow<Isa> scaled(op.level_scale + core::table_index(op.opacity, 0));
            blend_pixels<Isa, Source, kDwordLanesOf<Isa, Op>>(line, first, count, dst, palette,
                                                              [&](auto p, auto q, auto level) {
                return C::mix(p, q, C::paired(scaled(level & kMask)));
            });
        } else if constexpr (kTrs50_32<Op>) {
            // mix(L >> 1; p, q)
            blend_pixels<Isa, Source, kDwordLanesOf<Isa, Op>>(line, first, count, dst, palette,
                                                              [](auto p, auto q, auto level) {
                return C::mix(p, q, C::paired((level & kMask) >> 1));
            });
        } else {
            // scale(31 - L; p)
            blend_levels<Isa, Source>(line, first, count, dst, [](auto p, auto level) {
                return C::scale(p, C::paired(kMask - (level & kMask)));
            });
        }
    }
};

// saturate(p ± S(L)), every strength scaled by the level through its
// level-scale row. Levels are bytes and the rows are read at the whole
// byte: the rows' first 32 entries, permuted, serve vectors whose levels
// are all below 32; other vectors, and every vector of a set without
// variable permutes, are packed lane by lane as the scalar code packs them.
template <class Isa, class Op, class Source>
struct BlendKernel<Isa, Op, Source, std::enable_if_t<kEffect32<Op>>> {
    static constexpr bool kExists = true;
    using E = EffectLanes<Isa, std::is_same_v<Op, blend::LightenOpsMmx>>;
    using U32 = typename E::U32;
    static constexpr std::uint32_t kPixels = ChannelLanes<Isa>::kPixels;

    static U32 packed_by_lane(const Op& op, U32 level) {
        U32 s{};
        for (std::uint32_t k = 0; k < kPixels; ++k) {
            s[k] = blend::pack_strengths(op.scaled(op.strength.red, level[k]),
                                         op.scaled(op.strength.green, level[k]),
                                         op.scaled(op.strength.blue, level[k]));
        }
        return s;
    }
    static bool all_below_32(U32 level) {
        std::uint32_t high = 0;
        for (std::uint32_t k = 0; k < kPixels; ++k) high |= level[k];
        return high < 32u;
    }
    static const std::uint32_t* row(const Op& op, std::uint32_t strength) {
        return op.level_scale + core::table_index(strength, 0);
    }

    template <class Line>
    static void run(const Op& op, const Line& line, std::uint32_t first, std::uint32_t count,
                    std::uint32_t* dst, const std::uint8_t* palette) {
        if constexpr (kNarrowsShortRuns<Isa, Op>) {
            if (is_narrow32_run<Isa>(count)) {
                return draw_narrow32<BlendKernel, Isa, Op, Source>(op, line, first, count, dst, palette);
            }
        }
        if constexpr (Isa::kBytes > 16) {
            const FiveBitRow<Isa> red(row(op, op.strength.red));
            const FiveBitRow<Isa> green(row(op, op.strength.green));
            const FiveBitRow<Isa> blue(row(op, op.strength.blue));
            blend_levels<Isa, Source>(line, first, count, dst, [&](U32 p, U32 level) {
                // pack_strengths: (8 r) << 16 | (8 g) << 8 | 8 b
                const U32 s = all_below_32(level)
                                  ? (red(level) * 8u) << 16 | (green(level) * 8u) << 8 | blue(level) * 8u
                                  : packed_by_lane(op, level);
                return E::apply(p, s);
            });
        } else {
            blend_levels<Isa, Source>(line, first, count, dst,
                                      [&](U32 p, U32 level) { return E::apply(p, packed_by_lane(op, level)); });
        }
    }
};

// ---- shade runs ----

// scale(keep; p), keep from shade_param
template <class Isa, class Op>
struct ShadeKernel<Isa, Op, std::enable_if_t<kTrs32<Op> || kTrs50_32<Op> || kAlpha32<Op>>> {
    static constexpr bool kExists = true;
    static void run(const Op&, std::uint32_t keep, std::uint32_t count, std::uint32_t* dst) {
        scale_run<Isa>(keep, count, dst);
    }
};

// Transparency: scale(31 - s(O, 15); p); 50 % and alpha: (p & HalveMask) >> 1
template <class Isa, class Op>
struct HalfShadeKernel<Isa, Op, std::enable_if_t<kTrs32<Op> || kTrs50_32<Op> || kAlpha32<Op>>> {
    static constexpr bool kExists = true;
    static void run(const Op& op, std::uint32_t count, std::uint32_t* dst) {
        if constexpr (kTrs32<Op>) {
            scale_run<Isa>(op.half_keep, count, dst);
        } else {
            halve_run<Isa>(op.halve_mask, count, dst);
        }
    }
};

}  // namespace sprdll::simd
