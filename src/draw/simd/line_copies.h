// Short copy runs of a 16-bit line gathered and drawn together: the copies
// of transparency, 50 %, lighten and shadow (plain paletted copies hold
// their palette for the whole sprite instead, palette_kernels.h). Drawn one by one, a run of a few pixels pays for its whole
// vector form: the palette loaded into registers or its entries read one
// by one, the operation's constants, a call. Here each short run costs one
// masked load that puts its indices at their column in a vector of the
// next 64 target pixels; the window is drawn once, when a run falls past
// it or the line ends, with one palette select and one masked store per
// 32 pixels. The window is 64 pixels in the 64-bit build and 32 in the
// 32-bit builds, whose general registers, and so the masks that move
// through them, hold 32 bits.
//
// Only the covered pixels are read and written. The runs of one line never
// overlap, so drawing a window after the longer runs between its own gives
// the same pixels as drawing each run in turn.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "draw/scalar_runs.h"
#include "draw/simd/colour_fetch.h"
#include "draw/simd/kernel_registry.h"
#include "draw/simd/op_traits.h"
#include "draw/simd/plain16_kernels.h"
#include "draw/simd/run_window.h"

namespace sprdll::simd {

// How a window of gathered copies is drawn: a specialisation gives
//   kShortRun: copy runs shorter than it are gathered (up to a whole window);
//   static void draw(base, cover, indices, op, palette): target pixels
//     base[i] for the bits i of cover, from the palette indices in byte i of
//     indices (read only by operations that read colour).
template <class Isa, class Op, class Source, class Enable = void>
struct CopyWindow {
    static constexpr bool kExists = false;
};

#if defined(__AVX512BW__)

namespace {

// Lanes `covered` of the 32 pixels at d set to pixels(p, indices); p is
// read only where kReadsTarget.
template <bool kReadsTarget, class V, class Pixels>
[[gnu::always_inline]] inline void draw_window_part(std::uint16_t* d, std::uint32_t covered,
                                                    __m256i index_bytes, Pixels& pixels) {
    if (covered == 0) return;
    const __mmask32 k = _cvtu32_mask32(covered);
    const V p = kReadsTarget ? V(_mm512_maskz_loadu_epi16(k, d)) : V{};
    _mm512_mask_storeu_epi16(d, k, __m512i(pixels(p, V(_mm512_cvtepu8_epi16(index_bytes)))));
}

// Lanes `cover` of the window at base set to pixels(p, indices), 32 pixels
// at a time: each part with a covered lane read (kReadsTarget), computed
// and stored once.
template <bool kReadsTarget, class V, class Pixels>
[[gnu::always_inline]] inline void draw_window(std::uint16_t* base, WindowMask cover,
                                               WindowIndices indices, Pixels pixels) {
#if defined(__x86_64__)
    // The zero-masked extracts: the plain ones start from an undefined register.
    draw_window_part<kReadsTarget, V>(base, static_cast<std::uint32_t>(cover),
                                      _mm512_maskz_extracti64x4_epi64(0xFF, indices, 0), pixels);
    draw_window_part<kReadsTarget, V>(base + 32, static_cast<std::uint32_t>(cover >> 32),
                                      _mm512_maskz_extracti64x4_epi64(0xFF, indices, 1), pixels);
#else
    draw_window_part<kReadsTarget, V>(base, cover, indices, pixels);
#endif
}

// The same pixels by the operation itself, one at a time: for tables that
// no lane form gives.
template <class Op, class Source>
void draw_window_each(typename Op::Pixel* base, WindowMask cover, WindowIndices indices,
                      const Op& op, const std::uint8_t* palette) {
    using Pixel = typename Op::Pixel;
    std::uint8_t index[sizeof indices];
    std::memcpy(index, &indices, sizeof indices);
    for (; cover != 0; cover &= cover - 1) {
        const auto i = static_cast<std::size_t>(__builtin_ctzll(cover));
        if constexpr (Op::kReadsColour) {
            base[i] = static_cast<Pixel>(op.copy(base[i], Source::entry(palette, index[i])));
        } else {
            base[i] = static_cast<Pixel>(op.copy(base[i], 0u));
        }
    }
}

// The same out of line: in the 32-bit builds the window's frame then
// carries none of that loop's registers, and 16-bit transparency drew its
// stripes 1.09-1.22x faster (its rows' median 1.08x). In the 64-bit build
// the loop stays in line: out of it, 0.96-1.01x.
template <class Op, class Source>
[[gnu::noinline]] void draw_window_each_apart(typename Op::Pixel* base, WindowMask cover,
                                              WindowIndices indices, const Op& op,
                                              const std::uint8_t* palette) {
    draw_window_each<Op, Source>(base, cover, indices, op, palette);
}

}  // namespace

// Operations with a lane form of their copies (OpLanes16): from a paletted
// source whose entries the set selects in registers.
template <class Isa, class Op, class Source>
struct CopyWindow<Isa, Op, Source,
                  std::enable_if_t<Isa::kBytes == 64 && LaneRun16<Isa, Op, Run16::kCopy>::kExists &&
                                   !Source::Line::kDirect &&
                                   (!Op::kReadsColour ||
                                    PaletteTable<Isa, Source, std::uint16_t>::kExists)>> {
    static constexpr bool kExists = true;
    // Every copy run that fits the window is gathered: against drawing
    // them one by one, runs below 64 pixels made discs and blocks of 32 to
    // 256 pixels 1.1 to 1.6x faster, below 16 only stripes. In the 32-bit
    // builds, whose window is 32 pixels, runs of 32 (a four-kind control
    // byte's longest, of which a long run is made) were drawn one by one:
    // gathered, transparency's discs and blocks drew 1.1-1.46x faster, and
    // 50 %'s 1.1-1.26x.
    static constexpr std::uint32_t kShortRun = 64;
    using V = typename Isa::L::u16;

    static void draw(std::uint16_t* base, WindowMask cover, WindowIndices indices, const Op& op,
                     const std::uint8_t* palette) {
        const FadeLayout16* f = LaneRun16<Isa, Op, Run16::kCopy>::layout(op);
        if (f == nullptr) {
            if constexpr (sizeof(void*) == 4) {
                return draw_window_each_apart<Op, Source>(base, cover, indices, op, palette);
            } else {
                return draw_window_each<Op, Source>(base, cover, indices, op, palette);
            }
        }
#if !defined(__x86_64__)
        if constexpr (Op::kReadsColour) {
            // The window's one part: its colours selected before the
            // operation's constants are made, which with eight vector
            // registers would otherwise spill the palette's vectors.
            const PaletteTable<Isa, Source, std::uint16_t> table(palette);
            const V colours = table.colours(V(_mm512_cvtepu8_epi16(indices)));
            const OpLanes16<Isa, Op> lanes(op, *f);
            return draw_window<true, V>(base, cover, indices, [&](V p, V) { return lanes.copy(p, colours); });
        }
#endif
        const OpLanes16<Isa, Op> lanes(op, *f);
        if constexpr (Op::kReadsColour) {
            const PaletteTable<Isa, Source, std::uint16_t> table(palette);
            draw_window<true, V>(base, cover, indices,
                                 [&](V p, V index) { return lanes.copy(p, table.colours(index)); });
        } else {
            draw_window<true, V>(base, cover, indices, [&](V p, V) { return lanes.copy(p, V{}); });
        }
    }
};

template <class Isa, class Op, class Source>
class LineCopies<Isa, Op, Source, std::enable_if_t<CopyWindow<Isa, Op, Source>::kExists>> {
public:
    static constexpr bool kExists = true;
    static constexpr bool kPerSprite = false;
    static constexpr std::size_t kWindow = kWindowPixels;
    // Copy runs shorter than this are gathered; longer ones are drawn at once.
    // A run of a whole window is gathered too.
    static constexpr std::uint32_t kShortRun =
        std::min<std::uint32_t>(CopyWindow<Isa, Op, Source>::kShortRun, kWindow + 1);
    // The 64-bit build's lane masks take fewer than 64 lanes (first_lanes).
    static_assert(sizeof(WindowMask) == 4 || kShortRun <= kWindow);

    using Pixel = typename Op::Pixel;

    LineCopies(const std::uint8_t*, const Op&) {}
    // The window starts empty at the line's first pixel. Its indices are
    // cleared too, so that none of them lives on from the line before.
    void start_line(Pixel* row) {
        base_ = row;
        cover_ = 0;
        indices_ = WindowIndices{};
    }

    // Pixels first .. first + n - 1 of the current copy run, for dst[0 .. n);
    // 0 < n < kShortRun.
    template <class Line>
    [[gnu::always_inline]] void add(const Line& line, std::uint32_t first, std::uint32_t n,
                                    Pixel* dst, const Op& op, const std::uint8_t* palette) {
        // dst never lies before the window in one line; were it to, the
        // difference would wrap to a large value and start a window there.
        auto at = static_cast<std::size_t>(dst - base_);
        if (at + n > kWindow) {
            flush(op, palette);
            base_ = dst;
            at = 0;
        }
        add_to_window<Op::kReadsColour>(cover_, indices_, at, line, first, n);
    }

    // Draws the gathered pixels; the window is empty after it.
    [[gnu::always_inline]] void flush(const Op& op, const std::uint8_t* palette) {
        if (cover_ != 0) draw(base_, cover_, indices_, op, palette);
        cover_ = 0;
    }

private:
    // Out of line, and the window passed by value: the line loop keeps it
    // in registers.
    [[gnu::noinline]] static void draw(Pixel* base, WindowMask cover,
                                       WindowIndices indices, const Op& op,
                                       const std::uint8_t* palette) {
        CopyWindow<Isa, Op, Source>::draw(base, cover, indices, op, palette);
    }

    Pixel* base_ = nullptr;
    WindowMask cover_ = 0;
    WindowIndices indices_{};
};

#endif

}  // namespace sprdll::simd
