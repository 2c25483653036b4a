// Lighten and shadow of 16-bit pixels in lane arithmetic. An effect table
// is a function of the options it was built from (core::EffectOptions, kept
// beside the table); for the options of a 5:6:5 or 5:5:5 layout, and for
// every other set of 5- or 6-bit channels at positions 0 to 15, each entry
// is a few lane operations on the pixel, computed here instead of read.
// Tables built from other options are drawn through the tables.
//
// tests/test_vector_effect16.cpp proves the form equal to the tables over
// every strength and byte, for the standard layouts and odd option sets.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blend/effect_ops.h"
#include "blend/simd/blend16_kernels.h"
#include "core/bytes.h"
#include "core/state.h"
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

struct EffectForm16 {
    bool shadow;
    std::array<EffectChannel16, 3> channel;  // blue, red, green, as the options
};

// The table's column of each channel, as a shift of the pixel: blue is the
// low byte, green pixel bits 5 to 12, red the high byte.
constexpr std::array<std::uint16_t, 3> kEffectColumnShift = {0, 8, 5};

// The lane form of a table built from `o`, or nothing when the form does
// not give the table's entries.
inline std::optional<EffectForm16> effect_form(const core::EffectOptions& o) {
    // A red shift of 8 or more empties red's column; no layout has one.
    if (!o.known || o.red_shift > 7) return std::nullopt;
    EffectForm16 f{o.kind == core::EffectKind::kShadow, {}};
    for (std::size_t c = 0; c < 3; ++c) {
        const std::uint32_t max = shr32(255u, o.loss[c]);
        const std::uint32_t position = o.position[c] & 31u;  // as the table shifts
        if ((max != 31u && max != 63u) || position > 15u) return std::nullopt;
        const std::uint32_t extra = c == core::kRed ? o.red_shift : 0u;
        f.channel[c] = {static_cast<std::uint16_t>(kEffectColumnShift[c] + extra),
                        static_cast<std::uint16_t>(max), static_cast<std::uint16_t>(max == 63u),
                        static_cast<std::uint16_t>(position)};
    }
    return f;
}

// The smaller of two lane values below 2^15; on vectors a signed minimum,
// which every set has.
template <class T>
T min_small(T a, T b) {
    if constexpr (std::is_integral_v<T>) {
        return a < b ? a : b;
    } else {
        typedef std::int16_t I __attribute__((vector_size(sizeof(T))));
        const I x = I(a);
        const I y = I(b);
        return T(x < y ? x : y);
    }
}

// One channel's term of the pixel p at strength `s` (0 to 31 per lane),
// the table entry kept to 16 bits. T: std::uint32_t (tests) or a vector of
// 16-bit lanes.
template <class T>
T effect_term(bool shadow, const EffectChannel16& c, T p, T s) {
    const T k = (p >> c.shift) & c.max;
    const T n = shadow ? (k * (32 - s)) >> 5 : min_small<T>(k + (s << c.step), T{} + c.max);
    return (n << c.position) & 0xFFFF;
}

template <class T>
T effect_pixel(const EffectForm16& f, T p, T red, T green, T blue) {
    return effect_term(f.shadow, f.channel[core::kRed], p, red) +
           effect_term(f.shadow, f.channel[core::kGreen], p, green) +
           effect_term(f.shadow, f.channel[core::kBlue], p, blue);
}

}  // namespace

// Lighten and shadow: the effect of the table in force, at the call's
// strengths for copies and at strengths scaled by the level for blends.
// Shade runs leave the target alone and are no run of this operation.
template <class Isa>
struct OpLanes16<Isa, blend::EffectOps16> {
    using Op = blend::EffectOps16;
    using V = typename Isa::L::u16;
    static constexpr bool has(Run16 r) { return r == Run16::kCopy || r == Run16::kBlend; }
    static constexpr bool fades(Run16) { return false; }
    static bool holds(const Op& op, Run16 r) {
        if (!effect_form(op.options)) return false;
        return r != Run16::kBlend || (level_scale_row_holds(op.level_scale, op.strength.red) &&
                                      level_scale_row_holds(op.level_scale, op.strength.green) &&
                                      level_scale_row_holds(op.level_scale, op.strength.blue));
    }

    EffectForm16 form;
    V red;
    V green;
    V blue;

    static V lanes_of(std::uint32_t s) { return V{} + static_cast<std::uint16_t>(s & core::kLevelMask); }

    OpLanes16(const Op& op, const FadeLayout16&)
        : form(*effect_form(op.options)), red(lanes_of(op.strength.red)),
          green(lanes_of(op.strength.green)), blue(lanes_of(op.strength.blue)) {}

    V copy(V p, V) const { return effect_pixel(form, p, red, green, blue); }
    V blend(V p, V, V level) const {
        return effect_pixel(form, p, scale_levels(level, red), scale_levels(level, green),
                            scale_levels(level, blue));
    }
};

}  // namespace sprdll::simd
