// Bare lines counted 16 at a time under AVX-512 (draw/bare_lines.h): the
// lines' first bytes, control offsets and table entries compared in
// vectors, the loads masked to the lines that are there, so that a bank
// whose lines start where its table says is read only where the lines
// counted lie. AVX2 counts them 8 at a time the same way; the SSE2 and
// scalar sets count them one by one.
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "draw/bare_lines.h"
#include "draw/simd/colour_fetch.h"
#include "draw/simd/kernel_registry.h"

namespace sprdll::simd {

#if defined(__AVX2__)
namespace {

#if defined(__AVX512BW__)
// Lanes 0 .. n - 1 of 16, n <= 16.
[[gnu::always_inline]] inline __mmask16 first_lanes16(std::size_t n) {
    return _cvtu32_mask16(first_lanes32(static_cast<std::uint32_t>(n)));
}
#else
// Lanes 0 .. n - 1 of 8 set, n <= 8: the mask of a masked load.
[[gnu::always_inline]] inline __m256i first_lanes8(std::size_t n) {
    const __m256i lane = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<std::int32_t>(n)), lane);
}

// The lanes of a comparison's result, a bit each.
[[gnu::always_inline]] inline std::uint32_t lane_bits8(__m256i v) {
    return static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(v)));
}
#endif

// The offset table's 32-bit entries as the set compares them: kLanes a
// vector, the first n loaded (the others 0, and not read), and a bit per
// lane equal to a value.
struct TableLanes {
#if defined(__AVX512BW__)
    using V = __m512i;
    static constexpr std::uint32_t kLanes = 16;
    static V load_first(const std::uint8_t* p, std::uint32_t n) {
        return _mm512_maskz_loadu_epi32(first_lanes16(n), p);
    }
    static V sub(V a, V b) { return _mm512_sub_epi32(a, b); }
    static std::uint32_t equal_bits(V v, std::int32_t x) {
        return _mm512_cmpeq_epi32_mask(v, _mm512_set1_epi32(x));
    }
#else
    using V = __m256i;
    static constexpr std::uint32_t kLanes = 8;
    static V load_first(const std::uint8_t* p, std::uint32_t n) {
        return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), first_lanes8(n));
    }
    static V sub(V a, V b) { return _mm256_sub_epi32(a, b); }
    static std::uint32_t equal_bits(V v, std::int32_t x) {
        return lane_bits8(_mm256_cmpeq_epi32(v, _mm256_set1_epi32(x)));
    }
#endif
};

// How many of the lines first + 1 .. last the table lists as bare, counted
// down from last (ScalarRuns::estimate_bare_tail), kLanes lines a step.
template <class Coding, class Line>
std::size_t estimate_tail_by_lanes(const std::uint8_t* line_data, const std::uint8_t* table,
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
        const std::uint32_t span = std::min(i - (first + 1), TableLanes::kLanes);
        const std::uint8_t* below = table + std::size_t{4} * (i - span);
        const auto lengths =
            TableLanes::sub(TableLanes::load_first(below + 4, span), TableLanes::load_first(below, span));
        const std::uint32_t not_bare = first_lanes32(span) & ~TableLanes::equal_bits(lengths, kBytes);
        if (not_bare != 0) {
            return k + span - 1u - static_cast<std::uint32_t>(31 - __builtin_clz(not_bare));
        }
        k += span;
        i -= span;
    }
    return k;
}

}  // namespace
#endif

#if defined(__AVX512BW__)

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
        return estimate_tail_by_lanes<Coding, Line>(line_data, table, first, last);
    }
};
#endif

#if defined(__AVX2__) && !defined(__AVX512BW__)
// Eight lines a step. The table's entries and the direct lines' control
// offsets are read by masked loads, as under AVX-512; AVX2 has no masked
// byte load, so the end codes are read 8 at once only where all eight
// lines were found one after another, and a group where any was not is
// counted from its first line one by one.
template <class Isa>
struct BareLineCounts<Isa, std::enable_if_t<Isa::kBytes == 32>> {
    static constexpr bool kExists = true;

    template <class Coding, class Line, bool kTableLeads>
    [[gnu::noinline]] static std::size_t count(const std::uint8_t* line_start,
                                               const std::uint8_t* entry, std::size_t n) {
        using Layout = draw::BareLineLayout<Coding, Line>;
        constexpr auto kBytes = static_cast<std::int32_t>(Layout::kBytes);
        const __m256i lane = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
        const __m128i end_mask = _mm_set1_epi8(static_cast<char>(Layout::kEndMask));
        const std::uint32_t first_entry = load_u32(entry);
        const std::uint32_t first_control = Line::kDirect ? load_u32(line_start) : 0;
        const std::uint8_t* controls = line_start + first_control;
        std::size_t k = 0;
        for (; k + 8 <= n; k += 8) {
            const __m256i at = _mm256_add_epi32(lane, _mm256_set1_epi32(static_cast<std::int32_t>(k)));
            // The lines found one after another, as under AVX-512.
            __m256i read = _mm256_set1_epi32(-1);
            if constexpr (kTableLeads || Line::kDirect) {
                const __m256i entries =
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(entry + std::size_t{4} * k));
                const __m256i expected =
                    _mm256_add_epi32(_mm256_set1_epi32(static_cast<std::int32_t>(first_entry)),
                                     _mm256_mullo_epi32(at, _mm256_set1_epi32(kBytes)));
                read = _mm256_cmpeq_epi32(entries, expected);
            }
            if constexpr (Line::kDirect) {
                const __m256i offsets =
                    _mm256_maskload_epi32(reinterpret_cast<const int*>(line_start + std::size_t{4} * k), read);
                const __m256i expected =
                    _mm256_sub_epi32(_mm256_set1_epi32(static_cast<std::int32_t>(first_control)),
                                     _mm256_mullo_epi32(at, _mm256_set1_epi32(Layout::kStreamStep)));
                read = _mm256_and_si256(read, _mm256_cmpeq_epi32(offsets, expected));
            }
            if (lane_bits8(read) != 0xFFu) break;
            const __m128i ends = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(controls + k));
            const std::uint32_t bare = static_cast<std::uint32_t>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(ends, end_mask), _mm_setzero_si128())));
            const std::uint32_t not_bare = ~bare & 0xFFu;
            if (not_bare != 0) return k + static_cast<std::size_t>(__builtin_ctz(not_bare));
        }
        return k + draw::ScalarRuns<Isa>::template count_bare_lines<Coding, Line, kTableLeads>(
                       line_start + k * Layout::kBytes, entry + std::size_t{4} * k, n - k);
    }

    template <class Coding, class Line>
    [[gnu::noinline]] static std::size_t estimate_tail(const std::uint8_t* line_data,
                                                       const std::uint8_t* table,
                                                       std::uint32_t first, std::uint32_t last) {
        return estimate_tail_by_lanes<Coding, Line>(line_data, table, first, last);
    }
};
#endif

}  // namespace sprdll::simd
