// Runs of the 16-bit blended families (transparency, 50 %, alpha, lighten
// and shadow) in lane arithmetic: the lane forms of their pixel operations,
// drawn by the run kernels of draw/simd/plain16_kernels.h.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "bank/line_layout.h"
#include "blend/alpha_ops.h"
#include "blend/trs50_ops.h"
#include "blend/trs_ops.h"
#include "core/bytes.h"
#include "core/tables.h"
#include "draw/simd/fade_lanes.h"
#include "draw/simd/plain16_kernels.h"

namespace sprdll::simd {
namespace {

// Columns 0 to 31 of every row of the level-scale table, floor(L * O / 31):
// the only columns transparency reads.
struct LevelScaleRows {
    std::uint8_t row[32][32];
};
constexpr LevelScaleRows level_scale_rows() {
    LevelScaleRows r{};
    for (std::uint32_t o = 0; o < 32; ++o) {
        for (std::uint32_t l = 0; l < 32; ++l) r.row[o][l] = static_cast<std::uint8_t>(core::level_scale(o, l));
    }
    return r;
}
constexpr LevelScaleRows kLevelScaleRows = level_scale_rows();

// floor((L & 31) * O / 31) for O 0 to 31 without a division: (x + 1) * 33
// / 1024 is floor(x / 31) for every x up to 31 * 31, and stays in 16 bits.
template <class T>
constexpr T scale_levels(T level, T opacity) {
    return (((level & 31) * opacity + 1) * 33) >> 10;
}

// Whether row o of the table in force holds floor(L * o / 31) where it is read.
inline bool level_scale_row_holds(const std::uint8_t* table, std::uint32_t o) {
    return std::memcmp(table + core::table_index(o, 0), kLevelScaleRows.row[o & 31u], 32) == 0;
}

}  // namespace

// Variable transparency: fade(O', q) + fade(O, p) for copies,
// fade(O', q) + fade(s(O, L), p) for blends, fade(s, p) for shades.
template <class Isa>
struct OpLanes16<Isa, blend::TrsOps16> {
    using Op = blend::TrsOps16;
    using V = typename Isa::L::u16;
    static constexpr bool has(Run16) { return true; }
    static constexpr bool fades(Run16) { return true; }
    static bool holds(const Op& op, Run16 r) {
        return r != Run16::kBlend || level_scale_row_holds(op.level_scale, op.opacity);
    }

    FadeLanes16<Isa> fade;
    V colour_keep;
    V target_keep;
    V opacity;
    V half_keep;

    OpLanes16(const Op& op, const FadeLayout16& f)
        : fade(f), colour_keep(fade.keep(op.colour_level)), target_keep(fade.keep(op.opacity)),
          opacity(V{} + static_cast<std::uint16_t>(op.opacity)), half_keep(fade.keep(op.half_level)) {}

    V copy(V p, V q) const { return fade(colour_keep, q) + fade(target_keep, p); }
    V blend(V p, V q, V level) const {
        return fade(colour_keep, q) + fade(fade.keep(scale_levels(level, opacity)), p);
    }
    V shade_keep(std::uint32_t s) const { return fade.keep(s); }
    V shade(V p, V keep) const { return fade(keep, p); }
    V half_shade(V p) const { return fade(half_keep, p); }
};

// Transparency over a faded palette (TrsFadedOps16): the colours come
// faded, so a copy or a blend fades the target alone.
template <class Isa>
struct OpLanes16<Isa, blend::TrsFadedOps16> : OpLanes16<Isa, blend::TrsOps16> {
    using Base = OpLanes16<Isa, blend::TrsOps16>;
    using V = typename Base::V;
    using Base::Base;

    V copy(V p, V q) const { return q + this->fade(this->target_keep, p); }
    V blend(V p, V q, V level) const {
        return q + this->fade(this->fade.keep(scale_levels(level, this->opacity)), p);
    }
};

// Transparency's sprites, under the sets of 16- and 32-byte vectors, are
// drawn over their palette faded once, as 16-bit entries: each vector of
// copies or blends then takes one fade, not two. Against two, the 16 bpp
// rows (sprites of 32 pixels and more) drew 1.10-1.28x in the 64-bit
// build, 1.07-1.34x in the 32-bit one. Fading the 256 entries costs about
// as much as drawing a hundred pixels or two, so sprites of smaller boxes
// keep their own palette: over the faded palette, sprites 16 pixels square
// drew 0.97-1.06x as discs and blocks (stripes 1.14-1.33x), 12 pixels
// square 0.91-1.01x, 8 pixels square 0.78-1.00x, in both builds. The
// AVX-512 set, which holds the palette in registers, is left as it was.
template <class Isa, class From>
struct PreparedPalette<Isa, blend::TrsOps16, From,
                       std::enable_if_t<Isa::kBytes <= 32 && (From::kId == bank::ColourSource::kPal16 ||
                                                              From::kId == bank::ColourSource::kPal32)>> {
    static constexpr bool kExists = true;
    using Source = bank::Pal16;
    using Op = blend::TrsFadedOps16;
    static constexpr std::size_t kBytes = 512;
    static constexpr std::uint32_t kFewestPixels = 256;  // of the sprite's box

    static bool pays(std::uint32_t width, std::uint32_t height) { return width * height >= kFewestPixels; }

    // fade(O', q) of each entry's 16 bits.
    static void make(const std::uint8_t* palette, const blend::TrsOps16& op, std::uint8_t* out) {
        const FadeLayout16* f = fade_layout(op.fade);
        if (f == nullptr) {
            for (std::uint32_t i = 0; i < 256; ++i) {
                const std::uint32_t q = From::entry(palette, static_cast<std::uint8_t>(i));
                store_u16(out + 2 * i, static_cast<std::uint16_t>(op.fade(op.colour_level, q)));
            }
            return;
        }
        using V = typename Isa::L::u16;
        constexpr std::uint32_t kLanes = sizeof(V) / 2;
        const FadeLanes16<Isa> fade(*f);
        const V keep = fade.keep(op.colour_level);
        for (std::uint32_t i = 0; i < 256; i += kLanes) store(out + 2 * i, fade(keep, entries<V>(palette, i)));
    }

private:
    // Entries i .. i + lanes - 1, their low 16 bits.
    template <class V>
    static V entries(const std::uint8_t* palette, std::uint32_t i) {
        if constexpr (From::kId == bank::ColourSource::kPal16) {
            return load<V>(palette + 2 * i);
        } else {
            return low_halves(load<V>(palette + 4 * i), load<V>(palette + 4 * i + sizeof(V)),
                              std::make_index_sequence<sizeof(V) / 2>{});
        }
    }
    // The even 16-bit lanes of a then b: the low halves of their 32-bit lanes.
    template <class V, std::size_t... kLane>
    static V low_halves(V a, V b, std::index_sequence<kLane...>) {
        return __builtin_shufflevector(a, b, (2 * kLane)...);
    }
};

// 50 % and transparency over its faded palette slide their copy runs'
// colours (plain16_kernels.h): transparency's 16 bpp stripes 1.13-1.17x in
// the 64-bit build, 1.08-1.12x in the 32-bit ones, its other rows 1.00-1.05x.
// Over its own palette (two fades a vector) transparency drew 0.84-0.91x
// so: GCC then drew its run painter out of line.
template <>
inline constexpr bool kSlidesColours16<blend::Trs50Ops16> = true;
template <>
inline constexpr bool kSlidesColours16<blend::TrsFadedOps16> = true;

// 50 %: half(q) + half(p) for copies, half(q) + fade(L >> 1, p) for
// blends, fade for level shades, h + half(h) for half shades.
template <class Isa>
struct OpLanes16<Isa, blend::Trs50Ops16> {
    using Op = blend::Trs50Ops16;
    using V = typename Isa::L::u16;
    static constexpr bool has(Run16) { return true; }
    static constexpr bool fades(Run16 r) { return r == Run16::kBlend || r == Run16::kShade; }
    static bool holds(const Op&, Run16) { return true; }

    FadeLanes16<Isa> fade;
    V halve;

    OpLanes16(const Op& op, const FadeLayout16& f)
        : fade(f), halve(V{} + static_cast<std::uint16_t>(op.halve_mask)) {}

    V copy(V p, V q) const { return halve_lanes(q, halve) + halve_lanes(p, halve); }
    V blend(V p, V q, V level) const {
        return halve_lanes(q, halve) + fade(fade.keep((level & 31) >> 1), p);
    }
    V shade_keep(std::uint32_t level) const { return fade.keep(level); }
    V shade(V p, V keep) const { return fade(keep, p); }
    V half_shade(V p) const {
        const V h = halve_lanes(p, halve);
        return h + halve_lanes(h, halve);
    }
};

// Alpha: 0 for copies, fade(L, p) for blends and level shades. With masked
// moves a copy run is stored as zeros without reading the target
// (blend32_kernels.h); the other sets draw it in lanes.
template <class Isa>
struct OpLanes16<Isa, blend::AlphaOps16> : FadeShadeLanes16<Isa> {
    using Op = blend::AlphaOps16;
    using V = typename Isa::L::u16;
    static constexpr bool has(Run16 r) { return r != Run16::kCopy || !Isa::kMaskedMoves; }
    static constexpr bool fades(Run16 r) { return r == Run16::kBlend || r == Run16::kShade; }
    static bool holds(const Op&, Run16) { return true; }

    OpLanes16(const Op& op, const FadeLayout16& f) : FadeShadeLanes16<Isa>(f, op.halve_mask) {}

    V copy(V, V) const { return V{}; }
    V blend(V p, V, V level) const { return this->fade(this->fade.keep(level), p); }
};

}  // namespace sprdll::simd
