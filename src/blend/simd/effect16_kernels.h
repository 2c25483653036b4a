// Lighten and shadow of 16-bit pixels in lane arithmetic. An effect table
// is a function of the options it was built from (core::EffectOptions, kept
// beside the table); for the options of a 5:6:5 or 5:5:5 layout, and for
// every other set of 5- or 6-bit channels at positions 0 to 15, each entry
// is a few lane operations on the pixel, computed here instead of read.
// Tables built from other options are drawn through the tables. The form
// is chosen once per run; the standard layouts have forms with their
// shifts fixed, the others one with the shifts in registers.
//
// tests/test_vector_effect16.cpp proves the forms equal to the tables over
// every strength and byte, for the standard layouts and odd option sets.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "blend/effect_ops.h"
#include "blend/simd/blend16_kernels.h"
#include "core/bytes.h"
#include "core/state.h"
#include "draw/scalar_runs.h"
#include "draw/simd/colour_fetch.h"
#include "draw/simd/kernel_registry.h"
#include "draw/simd/line_copies.h"
#include "draw/simd/plain16_kernels.h"

namespace sprdll::simd {
namespace {

// One channel of the table: its value k = (p >> shift) & max, moved by a
// strength S to n, and placed at n << position.
//   lighten: n = min(k + (S << step), max)
//   shadow:  n = floor(k * (32 - S) / 32)
// With max 31 or 63 these are the table's formulas: a lightened value
// stays below 256 and so never wraps, and (max + 1 - (S << step)) / (max + 1)
// is (32 - S) / 32 for both widths.
struct EffectChannel16 {
    std::uint16_t shift;     // pixel to channel value: 0 blue, 5 green, 8 + red shift
    std::uint16_t max;       // 31 or 63
    std::uint16_t step;      // 0, or 1 for a 6-bit channel
    std::uint16_t position;  // 0 to 15: the term's place in the 16 bits kept
};

// A channel whose shifts are constants.
template <std::uint16_t kShift, std::uint16_t kMax, std::uint16_t kPosition>
struct FixedChannel16 {
    static constexpr std::uint16_t shift = kShift;
    static constexpr std::uint16_t max = kMax;
    static constexpr std::uint16_t step = kMax == 63 ? 1 : 0;
    static constexpr std::uint16_t position = kPosition;
};

// The three channels of a table and its kind. C: EffectChannel16 or a
// FixedChannel16.
template <bool kShadow, class R, class G, class B>
struct EffectForm16 {
    static constexpr bool shadow = kShadow;
    R red;
    G green;
    B blue;
};

template <bool kShadow>
using Form565 = EffectForm16<kShadow, FixedChannel16<11, 31, 11>, FixedChannel16<5, 63, 5>,
                             FixedChannel16<0, 31, 0>>;
template <bool kShadow>
using Form555 = EffectForm16<kShadow, FixedChannel16<10, 31, 10>, FixedChannel16<5, 31, 5>,
                             FixedChannel16<0, 31, 0>>;
template <bool kShadow>
using FormOf = EffectForm16<kShadow, EffectChannel16, EffectChannel16, EffectChannel16>;

// The table's column of each channel, as a shift of the pixel: blue is the
// low byte, green pixel bits 5 to 12, red the high byte.
constexpr std::array<std::uint16_t, 3> kEffectColumnShift = {0, 8, 5};

// A channel of the options in the form, or nothing when the form does not
// give the table's entries.
inline std::optional<EffectChannel16> effect_channel(const core::EffectOptions& o, core::Channel c) {
    const std::uint32_t max = shr32(255u, o.loss[c]);
    const std::uint32_t position = o.position[c] & 31u;  // as the table shifts
    if ((max != 31u && max != 63u) || position > 15u) return std::nullopt;
    const std::uint32_t extra = c == core::kRed ? o.red_shift : 0u;
    return EffectChannel16{static_cast<std::uint16_t>(kEffectColumnShift[c] + extra),
                           static_cast<std::uint16_t>(max), static_cast<std::uint16_t>(max == 63u),
                           static_cast<std::uint16_t>(position)};
}

// The form of a table built from other options than a standard layout's.
// A red shift of 8 or more empties red's column: no layout has one.
template <bool kShadow>
std::optional<FormOf<kShadow>> effect_form(const core::EffectOptions& o) {
    if (!o.known || o.red_shift > 7) return std::nullopt;
    const auto red = effect_channel(o, core::kRed);
    const auto green = effect_channel(o, core::kGreen);
    const auto blue = effect_channel(o, core::kBlue);
    if (!red || !green || !blue) return std::nullopt;
    return FormOf<kShadow>{*red, *green, *blue};
}

// The smaller of two lane values below 2^15; on vectors a signed minimum,
// which every set has.
template <class T>
[[gnu::always_inline]] inline T min_small(T a, T b) {
    if constexpr (std::is_integral_v<T>) {
        return a < b ? a : b;
    } else {
        typedef std::int16_t I __attribute__((vector_size(sizeof(T))));
        const I x = I(a);
        const I y = I(b);
        return T(x < y ? x : y);
    }
}

// One channel's term of the pixel p at strength s (0 to 31 per lane), the
// table entry kept to 16 bits. T: std::uint32_t (tests) or a vector of
// 16-bit lanes.
template <bool kShadow, class T, class C>
[[gnu::always_inline]] inline T effect_term(const C& c, T p, T s) {
    const T k = (p >> c.shift) & c.max;
    T n;
    if constexpr (kShadow) {
        n = (k * (32 - s)) >> 5;
    } else {
        n = min_small<T>(k + (s << c.step), T{} + c.max);
    }
    return (n << c.position) & 0xFFFF;
}

template <class Form, class T>
[[gnu::always_inline]] inline T effect_pixel(const Form& f, T p, T red, T green, T blue) {
    return effect_term<Form::shadow>(f.red, p, red) + effect_term<Form::shadow>(f.green, p, green) +
           effect_term<Form::shadow>(f.blue, p, blue);
}

constexpr std::uint32_t kEffectMaskedMinPixels = 4;

// 16-byte vectors, for copy runs of 8 to 15 pixels in the wider sets
// (every vector set has them): two overlapping moves measured faster
// there than one masked move.
struct Lanes16Bytes {
    static constexpr int kBytes = 16;
    static constexpr bool kMaskedMoves = false;
    using L = Lanes<16>;
};

// Runs of the effect drawn in a form: a vector at a time through the run
// driver of the 16-bit families. Each pixel costs the scalar loop three
// table reads, so vectors pay on shorter runs than in the other families:
// with masked moves from kEffectMaskedMinPixels on, without them from one
// 16-byte vector on.
template <class Isa>
struct EffectRuns16 {
    using V = typename Isa::L::u16;
    static constexpr std::uint32_t kMinPixels = Isa::kMaskedMoves ? kEffectMaskedMinPixels : 8;
    static constexpr std::uint32_t kMinBlendPixels = Isa::kMaskedMoves ? kEffectMaskedMinPixels : Isa::kBytes / 2;

    template <class Lanes>
    static typename Lanes::L::u16 lanes_of(std::uint32_t s) {
        return typename Lanes::L::u16{} + static_cast<std::uint16_t>(s & core::kLevelMask);
    }

    template <class Lanes, class Form>
    [[gnu::always_inline]] static void copy_in(const Form& f, const blend::Strengths& s, std::uint32_t count,
                                               std::uint16_t* dst) {
        using W = typename Lanes::L::u16;
        const W red = lanes_of<Lanes>(s.red);
        const W green = lanes_of<Lanes>(s.green);
        const W blue = lanes_of<Lanes>(s.blue);
        for_each_lanes16<Lanes>(dst, count, [&](W p, std::uint32_t, std::uint32_t) {
            return effect_pixel(f, p, red, green, blue);
        });
    }

    // A run of 8 to 15 pixels in one 32-byte vector, for the set without
    // masked moves (draw_halves16). Against two 16-byte vectors: 16 bpp
    // stripes 1.13-1.20x; lighten's 256-pixel rows 0.95x, their loop the
    // same code placed elsewhere.
    template <class Form>
    [[gnu::always_inline]] static void copy_halves(const Form& f, const blend::Strengths& s,
                                                   std::uint32_t count, std::uint16_t* dst) {
        const V red = lanes_of<Isa>(s.red);
        const V green = lanes_of<Isa>(s.green);
        const V blue = lanes_of<Isa>(s.blue);
        draw_halves16<V>(dst, count, [&](V p) { return effect_pixel(f, p, red, green, blue); });
    }

    template <class Form>
    [[gnu::noinline]] static void copy(const Form& f, const blend::Strengths& s, std::uint32_t count,
                                       std::uint16_t* dst) {
        if constexpr (kDrawsHalves16<Isa>) {
            if (count >= 8 && count < 16) {
                copy_halves(f, s, count, dst);
                return;
            }
        } else if constexpr (Isa::kBytes > 16) {
            if (count >= 8 && count < 16) {
                copy_in<Lanes16Bytes>(f, s, count, dst);
                return;
            }
        }
        copy_in<Isa>(f, s, count, dst);
    }

    template <class Source, class Form, class Line>
    [[gnu::noinline]] static void blend(const Form& f, const blend::Strengths& s, const Line& line,
                                        std::uint32_t first, std::uint32_t count, std::uint16_t* dst) {
        using Fetch = ColourFetch<Isa, Source, std::uint16_t>;
        const V red = lanes_of<Isa>(s.red);
        const V green = lanes_of<Isa>(s.green);
        const V blue = lanes_of<Isa>(s.blue);
        for_each_lanes16<Isa>(dst, count, [&](V p, std::uint32_t i, std::uint32_t n) {
            const V level = Fetch::blend_levels(line, first + i, n);
            return effect_pixel(f, p, scale_levels(level, red), scale_levels(level, green),
                                scale_levels(level, blue));
        });
    }

    // draw(form) for the table in force; false when no form gives its
    // entries, or with kStandardOnly, when its layout is no standard one.
    template <bool kShadow, bool kStandardOnly, class Draw>
    static bool in_form_of(const core::EffectOptions& o, Draw draw) {
        switch (o.layout) {
            case core::EffectLayout::kRgb565: draw(Form565<kShadow>{}); return true;
            case core::EffectLayout::kRgb555: draw(Form555<kShadow>{}); return true;
            default: break;
        }
        if constexpr (kStandardOnly) {
            return false;
        } else {
            const auto f = effect_form<kShadow>(o);
            if (f) draw(*f);
            return f.has_value();
        }
    }

    template <bool kStandardOnly = false, class Draw>
    static bool in_form(const core::EffectOptions& o, Draw draw) {
        if (!o.known) return false;
        return o.kind == core::EffectKind::kShadow ? in_form_of<true, kStandardOnly>(o, draw)
                                                   : in_form_of<false, kStandardOnly>(o, draw);
    }
};

}  // namespace

template <class Isa, class Source>
struct CopyKernel<Isa, blend::EffectOps16, Source> {
    static constexpr bool kExists = true;
    using Runs = EffectRuns16<Isa>;

    template <class Line>
    static void run(const blend::EffectOps16& op, const Line& line, std::uint32_t first, std::uint32_t count,
                    std::uint16_t* dst, const std::uint8_t* palette) {
        if (count >= Runs::kMinPixels &&
            Runs::in_form(op.options, [&](const auto& f) { Runs::copy(f, op.strength, count, dst); })) {
            return;
        }
        draw::ScalarRuns<Isa>::template copy_run<Source>(op, line, first, count, dst, palette);
    }
};

template <class Isa, class Source>
struct BlendKernel<Isa, blend::EffectOps16, Source> {
    static constexpr bool kExists = true;
    using Runs = EffectRuns16<Isa>;

    // The lane form scales strengths by floor(L * S / 31): the table must
    // hold that in the rows read.
    static bool level_scale_holds(const blend::EffectOps16& op) {
        return level_scale_row_holds(op.level_scale, op.strength.red) &&
               level_scale_row_holds(op.level_scale, op.strength.green) &&
               level_scale_row_holds(op.level_scale, op.strength.blue);
    }

    template <class Line>
    static void run(const blend::EffectOps16& op, const Line& line, std::uint32_t first, std::uint32_t count,
                    std::uint16_t* dst, const std::uint8_t* palette) {
        if (count >= Runs::kMinBlendPixels && level_scale_holds(op) &&
            Runs::in_form(op.options, [&](const auto& f) {
                Runs::template blend<Source>(f, op.strength, line, first, count, dst);
            })) {
            return;
        }
        draw::ScalarRuns<Isa>::template blend_run<Source>(op, line, first, count, dst, palette);
    }
};

#if defined(__AVX512BW__)
// A window of a line's short copy runs (draw/simd/line_copies.h) in the
// table's form, or through the table where no form gives it. In the 32-bit
// builds it pays with the line loop it brings (LineWalker): stripes
// 1.3-1.5x, the sparse box 1.5-1.8x, discs and blocks 0.90-1.06x; drawn by
// the one loop, with it the sparse rows drew 12 % slower.
template <class Isa, class Source>
struct CopyWindow<Isa, blend::EffectOps16, Source, std::enable_if_t<Isa::kBytes == 64>> {
    static constexpr bool kExists = true;
    // Every run that fits the window is gathered. Against gathering only
    // runs below 16 pixels: lighten and shadow 1.02-1.26x in the 64-bit
    // build (median 1.09x), 1.06-1.31x in the 32-bit ones (median 1.17x).
    static constexpr std::uint32_t kShortRun = 64;
    using V = typename Isa::L::u16;
    using Runs = EffectRuns16<Isa>;

    // In the 64-bit build the standard layouts are drawn here and any other
    // table out of line, so that their window carries none of its frame:
    // 16 bpp lighten and shadow stripes 1.04-1.16x. In the 32-bit builds
    // that made lighten's stripes 1.03-1.07x but shadow's 0.91-0.99x.
    static constexpr bool kOtherFormsApart = sizeof(void*) == 8;

    static void draw(std::uint16_t* base, WindowMask cover, WindowIndices indices,
                     const blend::EffectOps16& op, const std::uint8_t* palette) {
        if constexpr (kOtherFormsApart) {
            if (!draw_in_form<true>(base, cover, indices, op)) draw_other(base, cover, indices, op, palette);
        } else {
            draw_any(base, cover, indices, op, palette);
        }
    }

private:
    // The window in the table's form; false (nothing drawn) where no form
    // gives it or, with kStandardOnly, where its layout is no standard one.
    template <bool kStandardOnly>
    [[gnu::always_inline]] static bool draw_in_form(std::uint16_t* base, WindowMask cover,
                                                    WindowIndices indices, const blend::EffectOps16& op) {
        const V red = Runs::template lanes_of<Isa>(op.strength.red);
        const V green = Runs::template lanes_of<Isa>(op.strength.green);
        const V blue = Runs::template lanes_of<Isa>(op.strength.blue);
        const auto paint = [&](const auto& f) {
            draw_window<true, V>(base, cover, indices,
                                 [&](V p, V) { return effect_pixel(f, p, red, green, blue); });
        };
        return Runs::template in_form<kStandardOnly>(op.options, paint);
    }

    // Any table: in a form, or through the table where no form gives it.
    [[gnu::always_inline]] static void draw_any(std::uint16_t* base, WindowMask cover, WindowIndices indices,
                                                const blend::EffectOps16& op, const std::uint8_t* palette) {
        if (!draw_in_form<false>(base, cover, indices, op)) {
            draw_window_each<blend::EffectOps16, Source>(base, cover, indices, op, palette);
        }
    }
    [[gnu::noinline]] static void draw_other(std::uint16_t* base, WindowMask cover, WindowIndices indices,
                                             const blend::EffectOps16& op, const std::uint8_t* palette) {
        draw_any(base, cover, indices, op, palette);
    }
};
#endif

}  // namespace sprdll::simd
