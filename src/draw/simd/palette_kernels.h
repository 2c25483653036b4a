// Copy runs of paletted banks under AVX-512 with VBMI: the run's indices
// expanded through the palette's byte planes (palette_planes.h), made once
// for the whole sprite, 64 pixels a select, the tail with a masked index
// load and masked moves. Other sets draw these runs by their copy_run: the
// scalar loop, or four 32-bit entries a step (copy_kernels.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "draw/simd/colour_fetch.h"
#include "draw/simd/kernel_registry.h"
#include "draw/simd/op_traits.h"
#include "draw/simd/palette_planes.h"
#include "draw/simd/run_window.h"
#include "draw/simd/vector_runs.h"

namespace sprdll::simd {

#if defined(__AVX512VBMI__)
// Plain copies: the palette's colours are the pixels.
template <class Isa, class Op>
struct HeldCopyOp<Isa, Op, std::enable_if_t<Isa::kBytes == 64 && CopyWritesColour<Op>::value>> {
    static constexpr bool kExists = true;
    static constexpr bool kReadsTarget = false;
    // Not gathered: gathered below 16 pixels, the 64-bit build's 32 bpp
    // rows drew at 0.87-1.0x, and gathered at 16 bpp alone (where its
    // stripes had once measured 1.06x) the 16 bpp rows drew 0.90-1.03x.
    static constexpr std::uint32_t kGatheredRun = 0;
    // In the 32-bit builds, whose selects read the planes from memory,
    // shorter runs keep the scalar loop: selected there, stripes of 9
    // pixels drew 0.72-0.84x at 16 bpp and about half as fast at 32.
    static constexpr std::uint32_t kFewest =
        sizeof(void*) == 8 ? 0 : sizeof(typename Op::Pixel) == 2 ? 12 : 16;
    explicit HeldCopyOp(const Op&) {}
    __m512i operator()(__m512i, __m512i colours) const { return colours; }
};

// The paletted copies of a sprite (plain ones, and at 32 bpp those of
// transparency and 50 %): the palette's byte planes made once per sprite,
// not once per run, held in 32 vector registers in the 64-bit build and
// read from the sprite's copy in the 32-bit ones, so that a copy run,
// however short, is drawn by selects. For plain copies a whole-entry table
// loaded per run cost more than the scalar loop on runs of up to 40 pixels
// at 32 bpp (12 at 16), and a gather per 16 pixels more still; the blends
// gathered their colours. Where the operation says
// (HeldCopyOp::kGatheredRun), a line's short copy runs are gathered into a
// window of its next 64 pixels (32 in the 32-bit builds), as the 16-bit
// blends gather theirs (line_copies.h): one select for the window, not one
// for each run.
template <class Isa, class Op, class Source>
class LineCopies<Isa, Op, Source,
                 std::enable_if_t<Isa::kBytes == 64 && HeldCopyOp<Isa, Op>::kExists &&
                                  !Source::Line::kDirect &&
                                  PaletteTable<Isa, Source, typename Op::Pixel>::kExists>> {
public:
    static constexpr bool kExists = true;
    static constexpr bool kPerSprite = true;
    // Only the 64-bit build's 32 registers hold the planes; elsewhere they
    // are read from the sprite's copy of them.
    static constexpr bool kInRegisters = sizeof(void*) == 8;
    // Every copy run comes here.
    static constexpr std::uint32_t kShortRun = ~std::uint32_t{0};
    using Pixel = typename Op::Pixel;

    LineCopies(const std::uint8_t* palette, const Op& op) : planes_(palette), op_(op) {}
    // The window starts empty at the line's first pixel.
    void start_line(Pixel* row) {
        if constexpr (kGathers) {
            base_ = row;
            cover_ = 0;
            indices_ = WindowIndices{};
        }
    }

    // Pixels first .. first + n - 1 of the current copy run onto dst[0 .. n);
    // n >= 1.
    template <class Line>
    [[gnu::always_inline]] void add(const Line& line, std::uint32_t first, std::uint32_t n,
                                    Pixel* dst, const Op& op, const std::uint8_t* palette) {
        if constexpr (kGathers) {
            // A short run puts its indices at their column in the
            // window's vector: one select for all of them.
            if (n < kGatheredRun) {
                // dst never lies before the window in one line.
                auto at = static_cast<std::size_t>(dst - base_);
                if (at + n > kWindow) {
                    flush(op, palette);
                    base_ = dst;
                    at = 0;
                }
                return add_to_window<true>(cover_, indices_, at, line, first, n);
            }
        }
        // Runs the operation draws better by the set's run kernel.
        if (n < Draw::kFewest) {
            return VectorRuns<Isa>::template copy_run<Source>(op, line, first, n, dst, palette);
        }
        constexpr std::uint32_t kPerVector = 64 / sizeof(Pixel);
        const std::uint8_t* indices = line.colour_cursor() + first;
        const Planes& planes = planes_in_place(planes_);
        __m512i pixels[sizeof(Pixel)];
        for (; n > 64; n -= 64, indices += 64, dst += 64) {
            planes.select(Planes::arrange(_mm512_loadu_si512(indices)), pixels);
            for (std::size_t q = 0; q < sizeof(Pixel); ++q) {
                Pixel* d = dst + kPerVector * q;
                const __m512i p = Draw::kReadsTarget ? _mm512_loadu_si512(d) : __m512i{};
                _mm512_storeu_si512(d, op_(p, pixels[q]));
            }
        }
        // The last 1 to 64: no index past the run read, no pixel past it
        // read or written.
        const __mmask64 lanes = Isa::first_bytes_in_mask(n);
        planes.select(Planes::arrange(_mm512_maskz_loadu_epi8(lanes, indices)), pixels);
        for (std::uint32_t q = 0; q < sizeof(Pixel); ++q) {
            if (q == 0 || n > kPerVector * q) {
                Pixel* d = dst + kPerVector * q;
                if constexpr (kMasksFromIndices) {
                    const auto part = static_cast<std::uint32_t>(_cvtmask64_u64(lanes) >> (kPerVector * q)) &
                                      first_lanes32(kPerVector);
                    draw_part(d, part, pixels[q]);
                } else {
                    const std::uint32_t part = n - kPerVector * q;
                    const __m512i p = Draw::kReadsTarget ? load_first(d, part) : __m512i{};
                    store_first(d, part, op_(p, pixels[q]));
                }
            }
        }
    }

    // Draws the gathered pixels; the window is empty after it.
    [[gnu::always_inline]] void flush(const Op&, const std::uint8_t*) {
        if constexpr (kGathers) {
            if (cover_ == 0) return;
            constexpr std::uint32_t kPerVector = 64 / sizeof(Pixel);
            __m512i pixels[sizeof(Pixel)];
            planes_in_place(planes_).select(Planes::arrange(window_vector(indices_)), pixels);
            for (std::uint32_t q = 0; q < sizeof(Pixel) && kPerVector * q < kWindow; ++q) {
                const auto part = static_cast<std::uint32_t>(cover_ >> (kPerVector * q)) &
                                  first_lanes32(kPerVector);
                if (part != 0) draw_part(base_ + kPerVector * q, part, pixels[q]);
            }
            cover_ = 0;
        }
    }

private:
    // The lanes `part` of the vector of pixels at d set from colours.
    [[gnu::always_inline]] void draw_part(Pixel* d, std::uint32_t part, __m512i colours) const {
        if constexpr (sizeof(Pixel) == 2) {
            const __mmask32 k = _cvtu32_mask32(part);
            const __m512i p = Draw::kReadsTarget ? _mm512_maskz_loadu_epi16(k, d) : __m512i{};
            _mm512_mask_storeu_epi16(d, k, op_(p, colours));
        } else {
            const auto k = static_cast<__mmask16>(part);
            const __m512i p = Draw::kReadsTarget ? _mm512_maskz_loadu_epi32(k, d) : __m512i{};
            _mm512_mask_storeu_epi32(d, k, op_(p, colours));
        }
    }

    using Planes = BytePlanes512<sizeof(Pixel), Source::kId == bank::ColourSource::kPal16 ? 2 : 4>;
    using Draw = HeldCopyOp<Isa, Op>;
    // The window's pixels, and the copy runs gathered into it: those
    // shorter than kGatheredRun.
    static constexpr std::size_t kWindow = kWindowPixels;
    static constexpr std::uint32_t kGatheredRun = Draw::kGatheredRun;
    static constexpr bool kGathers = kGatheredRun != 0;
    static_assert(kGatheredRun <= kWindow);
    // The window's indices as a select takes them: in the 32-bit builds a
    // window is 32 pixels, and the select's other 32 lanes are not drawn.
    static __m512i window_vector(__m512i v) { return v; }
    static __m512i window_vector(__m256i v) { return _mm512_castsi256_si512(v); }
    // The pixels of a run's last 1 to 64 indices are stored through the
    // mask those were loaded with, kPerVector lanes a vector, where that
    // mask is a general register (the 64-bit build) and the copies read no
    // target: plain paletted rows drew 1.0-1.15x faster (median 1.03x)
    // than with a mask made again for each vector. The 32-bit builds,
    // whose 64-bit masks come from a table, drew 0.36-0.74x so; 32 bpp
    // 50 %, which reads the target, 0.86-1.03x.
    static constexpr bool kMasksFromIndices = sizeof(void*) == 8 && !Draw::kReadsTarget;

    Planes planes_;
    Draw op_;
    // The window of gathered runs (where kGathers): its first pixel, its
    // covered lanes, and the indices of those lanes, a byte each.
    Pixel* base_ = nullptr;
    WindowMask cover_ = 0;
    WindowIndices indices_{};
};
#endif

}  // namespace sprdll::simd
