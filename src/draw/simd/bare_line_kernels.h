// Bare lines counted 16 at a time under AVX-512 (draw/bare_lines.h): the
// lines' first bytes, control offsets and table entries compared in
// vectors, the loads masked to the lines that are there, so that a bank
// whose lines start where its table says is read only where the lines
// counted lie. The other sets count them one by one.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "draw/bare_lines.h"
#include "draw/simd/colour_fetch.h"
#include "draw/simd/kernel_registry.h"

namespace sprdll::simd {

#if defined(__AVX512BW__)
namespace {

// Lanes 0 .. n - 1 of 16, n <= 16.
[[gnu::always_inline]] inline __mmask16 first_lanes16(std::size_t n) {
    return _cvtu32_mask16(first_lanes32(static_cast<std::uint32_t>(n)));
}

}  // namespace

template <class Isa>
struct BareLineCounts<Isa, std::enable_if_t<Isa::kBytes == 64>> {
    static constexpr bool kExists = true;

    template <class Coding, class Line, bool kTableLeads>
    [[gnu::noinline]] static std::size_t count(const std::uint8_t* line_start,
                                               const std::uint8_t* entry, std::size_t n) {
        using Layout = draw::BareLineLayout<Coding, Line>;
        constexpr auto kBytes = static_cast<std::int32_t>(Layout::kBytes);
        const __m512i lane = _mm512_set_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
        const __m128i end_mask = _mm_set1_epi8(static_cast<char>(Layout::kEndMask));
        const std::uint32_t first_entry = load_u32(entry);
        // A direct line's end code lies in the control streams: those of
        // bare lines side by side where each line's control offset is
        // kStreamStep less than the one before.
        const std::uint32_t first_control = Line::kDirect ? load_u32(line_start) : 0;
        const std::uint8_t* controls = line_start + first_control;
        for (std::size_t k = 0; k < n; k += 16) {
            const __mmask16 there = first_lanes16(n - k < 16 ? n - k : 16);
            const __m512i at =
                _mm512_add_epi32(lane, _mm512_set1_epi32(static_cast<std::int32_t>(k)));
            // The lines the bytes are read for. In a bank whose lines start
            // where the table says (a checked bank's), lines lie one after
            // another, each a byte long at least, so that n paletted lines'
            // first bytes lie inside them. A direct line is taken only where
            // the table puts it kBytes past the one before (were that line
            // not bare, what lies there would be colours, not a control
            // offset), and its end code only where its control offset puts
            // it beside the one before: the control streams may lie in any
            // order.
            __mmask16 read = there;
            if constexpr (kTableLeads || Line::kDirect) {
                const __m512i entries = _mm512_maskz_loadu_epi32(there, entry + std::size_t{4} * k);
                const __m512i expected =
                    _mm512_add_epi32(_mm512_set1_epi32(static_cast<std::int32_t>(first_entry)),
                                     _mm512_mullo_epi32(at, _mm512_set1_epi32(kBytes)));
                read = _mm512_mask_cmpeq_epi32_mask(read, entries, expected);
            }
            if constexpr (Line::kDirect) {
                const __m512i offsets =
                    _mm512_maskz_loadu_epi32(read, line_start + std::size_t{4} * k);
                const __m512i expected = _mm512_sub_epi32(
                    _mm512_set1_epi32(static_cast<std::int32_t>(first_control)),
                    _mm512_mullo_epi32(at, _mm512_set1_epi32(Layout::kStreamStep)));
                read = _mm512_mask_cmpeq_epi32_mask(read, offsets, expected);
            }
            // Only the lanes before the first that failed: the lines found
            // one after another.
            read = first_lanes16(
                static_cast<std::size_t>(__builtin_ctz(~static_cast<std::uint32_t>(read))));
            const __mmask16 bare =
                _mm_mask_testn_epi8_mask(read, _mm_maskz_loadu_epi8(read, controls + k), end_mask);
            const std::uint32_t not_bare =
                static_cast<std::uint32_t>(there) & ~static_cast<std::uint32_t>(bare);
            if (not_bare != 0) return k + static_cast<std::size_t>(__builtin_ctz(not_bare));
        }
        return n;
    }

    template <class Coding, class Line>
    [[gnu::noinline]] static std::size_t estimate_tail(const std::uint8_t* line_data,
                                                       const std::uint8_t* table,
                                                       std::uint32_t first, std::uint32_t last) {
        using Stepper = bank::RunStepper<Coding, Line>;
        constexpr auto kBytes =
            static_cast<std::int32_t>(draw::BareLineLayout<Coding, Line>::kBytes);
        if (last <= first) return 0;
        const std::uint8_t* last_line = line_data + load_u32(table + std::size_t{4} * last);
        if (Stepper::bare_line_bytes(last_line) == 0) return 0;
        // Line i - 1 is listed bare where entry i is kBytes past entry i - 1:
        // lines i - span .. i - 1 in lanes 0 .. span - 1, from the top down.
        std::size_t k = 1;
        for (std::uint32_t i = last; i > first + 1;) {
            const std::uint32_t span = i - (first + 1) < 16 ? i - (first + 1) : 16;
            const __mmask16 there = first_lanes16(span);
            const std::uint8_t* below = table + std::size_t{4} * (i - span);
            const __m512i lengths = _mm512_sub_epi32(_mm512_maskz_loadu_epi32(there, below + 4),
                                                     _mm512_maskz_loadu_epi32(there, below));
            const std::uint32_t listed_bare =
                _mm512_mask_cmpeq_epi32_mask(there, lengths, _mm512_set1_epi32(kBytes));
            const std::uint32_t not_bare = static_cast<std::uint32_t>(there) & ~listed_bare;
            if (not_bare != 0) {
                return k + span - 1u - static_cast<std::uint32_t>(31 - __builtin_clz(not_bare));
            }
            k += span;
            i -= span;
        }
        return k;
    }
};
#endif

}  // namespace sprdll::simd
