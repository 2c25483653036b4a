// Runs of the 16-bit families in lane arithmetic, and the lane form of the
// plain family's pixel operation. A family's operation gets vector kernels
// by specialising OpLanes16 (the blended families in
// blend/simd/blend16_kernels.h): one lane form per kind of run it has, and
// the conditions on the tables in force under which the form equals the
// scalar operation. A run whose tables fail them takes the scalar loop.
#pragma once

#include <cstdint>
#include <type_traits>

#include "draw/plain_ops.h"
#include "draw/scalar_runs.h"
#include "draw/simd/colour_fetch.h"
#include "draw/simd/fade_lanes.h"
#include "draw/simd/kernel_registry.h"
#include "draw/simd/partial_moves.h"
#include "draw/simd/lanes.h"

namespace sprdll::simd {

enum class Run16 { kCopy, kBlend, kShade, kHalfShade };

// The lane form of a 16-bit pixel operation Op. A specialisation gives
//   static constexpr bool has(Run16): the kinds of run it has a form for;
//   static constexpr bool fades(Run16): whether that form needs the fade
//     tables in a layout fade_pixels reproduces;
//   static bool holds(const Op&, Run16): any other condition on the tables;
//   OpLanes16(const Op&, const FadeLayout16&) and, per kind it has,
//   copy(p, q), blend(p, q, level), shade_keep(param) and shade(p, keep),
//   half_shade(p) on vectors of 16-bit lanes.
template <class Isa, class Op, class Enable = void>
struct OpLanes16 {
    static constexpr bool has(Run16) { return false; }
};

// fade(L, p) for vectors of pixels in one layout.
template <class Isa>
struct FadeLanes16 {
    using V = typename Isa::L::u16;
    V red;
    V high_green;

    explicit FadeLanes16(const FadeLayout16& f)
        : red(V{} + red_mask<kFadeForm>(f)), high_green(V{} + high_green_mask<kFadeForm>(f)) {}
    // keep: the level's factor per lane (fade_factor)
    V operator()(V keep, V p) const { return fade_pixels(p, keep, red, high_green); }
    static V keep(V level) { return fade_factor(level); }
    static V keep(std::uint32_t level) { return V{} + static_cast<std::uint16_t>(fade_factor(level)); }
};

namespace {
// (p & mask) >> 1 per lane: a 16-bit pixel holds no bit above 15, so only
// the mask's low 16 bits take part.
template <class V>
V halve_lanes(V p, V mask) {
    return (p & mask) >> 1;
}
}  // namespace

// The run driver: the target's pixels a vector at a time. The last,
// partial vector is a masked move where the set has them; otherwise it is
// the last whole vector of the run, computed from the pixels as they were
// before the run and stored last, over lanes already written with the
// same values. Runs shorter than a vector take the scalar loop there
// (kMinPixels), which is cheaper than a partial move through memory.
template <class Isa>
constexpr std::uint32_t kMinPixels16 = Isa::kMaskedMoves ? Isa::kBytes / 4 : Isa::kBytes / 2;
// The pixels of a 16-byte vector: the shortest run any set draws in lanes.
inline constexpr std::uint32_t kNarrowPixels16 = 8;

template <class Isa, class Body>
void for_each_lanes16(std::uint16_t* dst, std::uint32_t count, Body body) {
    using V = typename Isa::L::u16;
    constexpr std::uint32_t kLanes = Isa::kBytes / 2;
    if constexpr (Isa::kMaskedMoves) {
        std::uint32_t i = 0;
        for (; i + kLanes <= count; i += kLanes) store(dst + i, body(load<V>(dst + i), i, kLanes));
        if (i < count) {
            const std::uint32_t n = count - i;
            Isa::store_n(dst + i, body(Isa::template load_n<V>(dst + i, 2 * n), i, n), 2 * n);
        }
    } else {
        // count >= kLanes
        const std::uint32_t last = count - kLanes;
        const V before = load<V>(dst + last);
        for (std::uint32_t i = 0; i < last; i += kLanes) store(dst + i, body(load<V>(dst + i), i, kLanes));
        store(dst + last, body(before, last, kLanes));
    }
}

// The lane form of Op for runs of kind R, or the scalar loop's turn.
template <class Isa, class Op, Run16 R>
struct LaneRun16 {
    using Lanes = OpLanes16<Isa, Op>;
    static constexpr bool kExists = Lanes::has(R) && std::is_same_v<typename Op::Pixel, std::uint16_t>;

    // The layout the run is drawn in, or null: draw it with the tables.
    static const FadeLayout16* layout(const Op& op) {
        if (!Lanes::holds(op, R)) return nullptr;
        if constexpr (Lanes::fades(R)) {
            return fade_layout(op.fade);
        } else {
            return &kFade565;  // not read
        }
    }
};

// A run of kind R: the scalar loop when the run is too short or the
// tables fail the lane form, else body(lanes, p, i, n) a vector at a time.
template <class Isa, class Op, Run16 R, class Scalar, class Body>
void draw_lanes16(const Op& op, std::uint32_t count, std::uint16_t* dst, Scalar scalar, Body body) {
    const FadeLayout16* f = count < kMinPixels16<Isa> ? nullptr : LaneRun16<Isa, Op, R>::layout(op);
    if (f == nullptr) {
        scalar();
        return;
    }
    const OpLanes16<Isa, Op> lanes(op, *f);
    for_each_lanes16<Isa>(dst, count, [&](auto p, std::uint32_t i, std::uint32_t n) {
        return body(lanes, p, i, n);
    });
}

// Whether a set names a set of narrower vectors for the runs too short for
// its own (Isa::Narrow).
template <class Isa, class = void>
struct HasNarrow : std::false_type {};
template <class Isa>
struct HasNarrow<Isa, std::void_t<typename Isa::Narrow>> : std::true_type {};

// Whether a set reads a paletted copy run's last vector of colours by
// sliding the vector before it down and putting in only the pixels it has
// not read: a 9-pixel run reads 9 entries, not 16. The operations that gain
// by it say so (blend16_kernels.h), and the sets that do (Isa::kSlidesColours,
// 16-byte vectors without masked moves).
template <class Op>
inline constexpr bool kSlidesColours16 = false;
template <class Isa, class = void>
struct SetSlidesColours : std::false_type {};
template <class Isa>
struct SetSlidesColours<Isa, std::enable_if_t<Isa::kSlidesColours>> : std::true_type {
    static_assert(Isa::kBytes == 16 && !Isa::kMaskedMoves);
};
template <class Isa, class Op, class Source>
inline constexpr bool kSlidesPaletteColours16 =
    kSlidesColours16<Op> && SetSlidesColours<Isa>::value && !Source::Line::kDirect;

// A run too short for this set's vectors but a whole 16-byte one or more
// is drawn 8 pixels at a time by the Kernel of 16-byte vectors, as the SSE2
// set draws it. Returns whether it was.
template <template <class, class, class, class> class Kernel, class Isa, class Op, class Source,
          class Line>
bool drew_narrow(const Op& op, const Line& line, std::uint32_t first, std::uint32_t count,
                 std::uint16_t* dst, const std::uint8_t* palette) {
    if constexpr (HasNarrow<Isa>::value) {
        if (count >= kNarrowPixels16 && count < kMinPixels16<Isa>) {
            Kernel<typename Isa::Narrow, Op, Source, void>::run(op, line, first, count, dst, palette);
            return true;
        }
    }
    return false;
}

// A run of 8 to 15 pixels in one 32-byte vector V where the set has no
// masked moves: its first 8 pixels in the low half, its last 8 in the high
// half, both read before either is stored (the pixels they share get the
// same value twice); compute(p) gives the vector stored.
template <class Isa>
inline constexpr bool kDrawsHalves16 = Isa::kBytes == 32 && !Isa::kMaskedMoves;

template <class V, class Compute>
[[gnu::always_inline]] inline void draw_halves16(std::uint16_t* dst, std::uint32_t count, Compute compute) {
    const __m128i head = load<__m128i>(dst);
    const __m128i tail = load<__m128i>(dst + count - 8);
    const auto r = __m256i(compute(V(_mm256_set_m128i(tail, head))));
    store(dst, _mm256_castsi256_si128(r));
    store(dst + count - 8, _mm256_extracti128_si256(r, 1));
}

// The same for a run of kind R in Op's lane form: body(lanes, p). False
// (nothing drawn) where the tables fail the lane form.
template <class Isa, class Op, Run16 R, class Body>
[[gnu::always_inline]] inline bool drew_halves(const Op& op, std::uint32_t count, std::uint16_t* dst,
                                               Body body) {
    const FadeLayout16* f = LaneRun16<Isa, Op, R>::layout(op);
    if (f == nullptr) return false;
    using V = typename Isa::L::u16;
    const OpLanes16<Isa, Op> lanes(op, *f);
    draw_halves16<V>(dst, count, [&](V p) { return body(lanes, p); });
    return true;
}

// The colours of copy pixels from - 8 .. to - 1 (to - from <= 8) from those
// of pixels from - 8 .. from - 1 in `previous`: slid down a pixel at a time,
// each new colour put in at the top.
template <class Source, class Line, class V>
[[gnu::always_inline]] inline V slide_colours(V previous, const Line& line, std::uint32_t from,
                                              std::uint32_t to, const std::uint8_t* palette) {
    __m128i v = reinterpret_cast<__m128i>(previous);
    for (std::uint32_t i = from; i < to; ++i) {
        const auto colour = static_cast<std::uint16_t>(Source::copy_colour(line, i, palette));
        v = _mm_insert_epi16(_mm_srli_si128(v, 2), colour, 7);
    }
    return reinterpret_cast<V>(v);
}

template <class Isa, class Op, class Source>
struct CopyKernel<Isa, Op, Source,
                  std::enable_if_t<LaneRun16<Isa, Op, Run16::kCopy>::kExists &&
                                   !kSlidesPaletteColours16<Isa, Op, Source>>> {
    static constexpr bool kExists = true;
    using Fetch = ColourFetch<Isa, Source, std::uint16_t>;

    template <class Line>
    static void run(const Op& op, const Line& line, std::uint32_t first, std::uint32_t count,
                    std::uint16_t* dst, const std::uint8_t* palette) {
        // Short runs that read colours in one 32-byte vector: the 32-bit
        // builds' AVX2 transparency drew its stripes 1.07-1.18x so, blocks
        // 0.95-0.97x (their loop unchanged). Alpha's copies, zeros, drew
        // 0.88-0.97x so.
        if constexpr (kDrawsHalves16<Isa> && Op::kReadsColour) {
            if (count >= 8 && count < 16 &&
                drew_halves<Isa, Op, Run16::kCopy>(op, count, dst, [&](const auto& lanes, auto p) {
                    return lanes.copy(p, Fetch(palette, count).copy_colour_halves(line, first, count));
                })) {
                return;
            }
        }
        if (drew_narrow<CopyKernel, Isa, Op, Source>(op, line, first, count, dst, palette)) return;
        const Fetch fetch(palette, count);
        draw_lanes16<Isa, Op, Run16::kCopy>(
            op, count, dst,
            [&] { draw::ScalarRuns<Isa>::template copy_run<Source>(op, line, first, count, dst, palette); },
            [&](const auto& lanes, auto p, std::uint32_t i, std::uint32_t n) {
                if constexpr (Op::kReadsColour) {
                    return lanes.copy(p, fetch.copy_colours(line, first + i, n));
                } else {
                    return lanes.copy(p, decltype(p){});
                }
            });
    }
};

// The same with the run's last vector of colours slid from the one before,
// its own loop so that the fetch carries no vector between calls: 16 bpp
// 50 % 1.02-1.16x in the 64-bit build (stripes 1.14-1.16x), 1.04-1.28x
// under SSE2 in the 32-bit ones. Forced inline it drew faster still, but
// the attribute on the shared kernel drew transparency and alpha at
// 0.52-0.79x.
template <class Isa, class Op, class Source>
struct CopyKernel<Isa, Op, Source,
                  std::enable_if_t<LaneRun16<Isa, Op, Run16::kCopy>::kExists &&
                                   kSlidesPaletteColours16<Isa, Op, Source>>> {
    static constexpr bool kExists = true;
    using V = typename Isa::L::u16;

    template <class Line>
    static void run(const Op& op, const Line& line, std::uint32_t first, std::uint32_t count,
                    std::uint16_t* dst, const std::uint8_t* palette) {
        static_assert(kMinPixels16<Isa> == 8);
        const FadeLayout16* f =
            count < kMinPixels16<Isa> ? nullptr : LaneRun16<Isa, Op, Run16::kCopy>::layout(op);
        if (f == nullptr) {
            draw::ScalarRuns<Isa>::template copy_run<Source>(op, line, first, count, dst, palette);
            return;
        }
        const OpLanes16<Isa, Op> lanes(op, *f);
        const FetchEach<Isa, Source, std::uint16_t> fetch(palette, count);
        // Whole vectors, then the last one ending at count (count >= 8),
        // computed from the pixels as they were before the run.
        const std::uint32_t last = count - 8;
        const V before = load<V>(dst + last);
        V colours = fetch.copy_colours(line, first, 8);
        store(dst, lanes.copy(load<V>(dst), colours));
        std::uint32_t i = 8;
        for (; i <= last; i += 8) {
            colours = fetch.copy_colours(line, first + i, 8);
            store(dst + i, lanes.copy(load<V>(dst + i), colours));
        }
        if (i != count) {
            colours = slide_colours<Source>(colours, line, first + i, first + count, palette);
            store(dst + last, lanes.copy(before, colours));
        }
    }
};

template <class Isa, class Op, class Source>
struct BlendKernel<Isa, Op, Source, std::enable_if_t<LaneRun16<Isa, Op, Run16::kBlend>::kExists>> {
    static constexpr bool kExists = true;
    using Fetch = ColourFetch<Isa, Source, std::uint16_t>;

    template <class Line>
    static void run(const Op& op, const Line& line, std::uint32_t first, std::uint32_t count,
                    std::uint16_t* dst, const std::uint8_t* palette) {
        if (drew_narrow<BlendKernel, Isa, Op, Source>(op, line, first, count, dst, palette)) return;
        const Fetch fetch(palette, count);
        draw_lanes16<Isa, Op, Run16::kBlend>(
            op, count, dst,
            [&] { draw::ScalarRuns<Isa>::template blend_run<Source>(op, line, first, count, dst, palette); },
            [&](const auto& lanes, auto p, std::uint32_t i, std::uint32_t n) {
                const auto level = Fetch::blend_levels(line, first + i, n);
                if constexpr (Op::kReadsColour) {
                    return lanes.blend(p, fetch.blend_colours(line, first + i, n), level);
                } else {
                    return lanes.blend(p, decltype(p){}, level);
                }
            });
    }
};

template <class Isa, class Op>
struct ShadeKernel<Isa, Op, std::enable_if_t<LaneRun16<Isa, Op, Run16::kShade>::kExists>> {
    static constexpr bool kExists = true;

    // Out of line, as GCC placed it before the line loops changed shape:
    // inlined into every member, the 16-bit alpha rows drew 5-11 % slower.
    template <class Param>
    [[gnu::noinline]] static void run(const Op& op, Param shade, std::uint32_t count,
                                      std::uint16_t* dst) {
        draw_lanes16<Isa, Op, Run16::kShade>(
            op, count, dst, [&] { draw::ScalarRuns<Isa>::shade_run(op, shade, count, dst); },
            [shade](const auto& lanes, auto p, std::uint32_t, std::uint32_t) {
                return lanes.shade(p, lanes.shade_keep(shade));  // hoisted: both invariant
            });
    }
};

template <class Isa, class Op>
struct HalfShadeKernel<Isa, Op, std::enable_if_t<LaneRun16<Isa, Op, Run16::kHalfShade>::kExists>> {
    static constexpr bool kExists = true;

    [[gnu::noinline]] static void run(const Op& op, std::uint32_t count, std::uint16_t* dst) {
        draw_lanes16<Isa, Op, Run16::kHalfShade>(
            op, count, dst, [&] { draw::ScalarRuns<Isa>::half_shade_run(op, count, dst); },
            [](const auto& lanes, auto p, std::uint32_t, std::uint32_t) { return lanes.half_shade(p); });
    }
};

// Level shades fade(L, p) and half shades (p & HalveMask) >> 1, as the
// plain and alpha families draw them.
template <class Isa>
struct FadeShadeLanes16 {
    using V = typename Isa::L::u16;
    FadeLanes16<Isa> fade;
    V halve;

    FadeShadeLanes16(const FadeLayout16& f, std::uint32_t halve_mask)
        : fade(f), halve(V{} + static_cast<std::uint16_t>(halve_mask)) {}

    V shade_keep(std::uint32_t level) const { return fade.keep(level); }
    V shade(V p, V keep) const { return fade(keep, p); }
    V half_shade(V p) const { return halve_lanes(p, halve); }
};

// Plain drawing: q + fade(L, p) for blend pixels (copies are moves, see
// copy_kernels.h and palette_kernels.h).
template <class Isa>
struct OpLanes16<Isa, draw::PlainOps16> : FadeShadeLanes16<Isa> {
    using Op = draw::PlainOps16;
    using V = typename Isa::L::u16;
    static constexpr bool has(Run16 r) { return r != Run16::kCopy; }
    static constexpr bool fades(Run16 r) { return r != Run16::kHalfShade; }
    static bool holds(const Op&, Run16) { return true; }

    OpLanes16(const Op& op, const FadeLayout16& f) : FadeShadeLanes16<Isa>(f, op.halve_mask) {}

    V blend(V p, V q, V level) const { return q + this->fade(this->fade.keep(level), p); }
};

}  // namespace sprdll::simd
