// The fade of 16-bit pixels in lane arithmetic: for the 5:6:5 and 5:5:5
// fade tables, FadeHigh[L][p >> 8] + FadeLow[L][p & 0xFF] computed from p
// and m = 31 - L with three or four 16-bit multiplications, the same for a
// scalar and for a vector of pixels. Red and blue and the low green bits
// are truncated; the green bits held by the high byte are rounded half up,
// as the tables round them. No value kept passes 16 bits.
//
// tests/test_vector_fade16.cpp proves the form equal to the tables over
// every level and every pixel in both layouts, in both forms.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <type_traits>

#include "core/state.h"
#include "core/tables.h"

namespace sprdll::simd {
// Private to each translation unit: the vector sets compile it with their
// own instruction sets.
namespace {

// Where a layout keeps its channels, as masks for each form of the fade
// below: of p >> 5 for the low halves, of p for the high halves.
struct FadeLayout16 {
    std::uint16_t red;         // red field of p >> 5: 0x7C0 in 5:6:5, 0x3E0 in 5:5:5
    std::uint16_t high_green;  // green bits of the high byte, of p >> 5: 0x38 or 0x18
    std::uint16_t red_blue;    // red and blue fields of p: 0xF81F or 0x7C1F
    std::uint16_t high_green_bits;  // green bits of the high byte, of p: 0x700 or 0x300
};

constexpr FadeLayout16 kFade565{0x7C0, 0x38, 0xF81F, 0x700};
constexpr FadeLayout16 kFade555{0x3E0, 0x18, 0x7C1F, 0x300};

// The high 16 bits of each lane's 32-bit product a * b (a, b < 65536).
template <class T>
inline T mul_high(T a, T b) {
    if constexpr (std::is_same_v<T, std::uint32_t>) {
        return (a * b) >> 16;
#if defined(__SSE2__)
    } else if constexpr (sizeof(T) == 16) {
        return T(_mm_mulhi_epu16(__m128i(a), __m128i(b)));
#endif
#if defined(__AVX2__)
    } else if constexpr (sizeof(T) == 32) {
        return T(_mm256_mulhi_epu16(__m256i(a), __m256i(b)));
#endif
#if defined(__AVX512BW__)
    } else if constexpr (sizeof(T) == 64) {
        return T(_mm512_mulhi_epu16(__m512i(a), __m512i(b)));
#endif
    } else {
        static_assert(sizeof(T) == 0, "no 16-bit high multiply for this vector");
    }
}

// The two forms of the fade, the same values:
//   kLowHalves: four 16-bit products of the channel fields (taken from
//     p >> 5) and m, their low halves;
//   kHighHalves: three, the high halves of fields of p times m << 11.
// Each unit draws with one (kFadeForm). The high halves take fewer steps:
// against the low ones, 16-bit transparency drew 1.2-1.4x faster under
// SSE2 in the 64-bit build (median 1.25x) and at medians of 1.07x under
// AVX-512 in every build. The other units keep the low halves: with the
// smaller kernels GCC inlined their parts differently, and drew the AVX2
// set's 16-bit transparency at 0.8x and its alpha at 0.5-0.75x, and in the
// 32-bit builds the SSE2 set's 50 % and alpha at 0.81-0.93x.
enum class FadeForm16 { kLowHalves, kHighHalves };
#if defined(__AVX512BW__) || (defined(__x86_64__) && !defined(__AVX2__))
constexpr FadeForm16 kFadeForm = FadeForm16::kHighHalves;
#else
constexpr FadeForm16 kFadeForm = FadeForm16::kLowHalves;
#endif

// The layout's masks as a form reads them.
template <FadeForm16 kForm>
constexpr std::uint16_t red_mask(const FadeLayout16& f) {
    return kForm == FadeForm16::kHighHalves ? f.red_blue : f.red;
}
template <FadeForm16 kForm>
constexpr std::uint16_t high_green_mask(const FadeLayout16& f) {
    return kForm == FadeForm16::kHighHalves ? f.high_green_bits : f.high_green;
}

// The factor of a level that a form multiplies by: m = 31 - L (levels
// beyond 31 masked as the tables mask them), for the high halves shifted
// up by 11.
template <FadeForm16 kForm = kFadeForm, class T>
constexpr T fade_factor(T level) {
    const T m = (level & 31) ^ 31;
    if constexpr (kForm == FadeForm16::kHighHalves) return m << 11;
    return m;
}

// fade(L, p) from factor = fade_factor(L). T: std::uint32_t or a vector of
// 16-bit lanes; red, high_green: the layout's red_mask and
// high_green_mask, as T.
//
// The low halves: a = p >> 5 holds red and green low enough that each
// product fits 16 bits, and the mask of a field shifted left by 5 keeps
// floor(field * m / 32) in its place. Blue is shifted down after its
// product.
//
// The high halves: each term is the high half of a field of p times
// m << 11, that is the field times m / 32. Red and blue share one: the red
// term is a multiple of 2^16 before the shift, so the blue term's fraction
// never carries into it, and the mask drops the red term's bits below the
// red field. The green fields sit low enough that their products are whole.
template <FadeForm16 kForm = kFadeForm, class T>
inline T fade_pixels(T p, T factor, T red, T high_green) {
    if constexpr (kForm == FadeForm16::kHighHalves) {
        const T rb = mul_high(p & red, factor) & red;                   // red and blue, truncated
        const T gh = (mul_high(p & high_green, factor) + 16) & 0xFFE0;  // rounded half up
        const T gl = mul_high(p & 0xE0, factor) & 0xFFE0;               // truncated
        return rb | (gh + gl);
    } else {
        const T a = p >> 5;
        const T r = ((a & red) * factor) & (red << 5);           // floor(R m / 32) in place
        const T gh = ((a & high_green) * factor + 16) & 0xFFE0;  // rounded half up
        const T gl = ((a & 7) * factor) & 0xFFE0;                // truncated
        const T b = ((p & 31) * factor) >> 5;
        return r | (gh + gl) | b;
    }
}

// One pixel: what the fade tables of layout f give, by form kForm.
template <FadeForm16 kForm = kFadeForm>
inline std::uint32_t fade_pixel(const FadeLayout16& f, std::uint32_t level, std::uint32_t p) {
    return fade_pixels<kForm, std::uint32_t>(p, fade_factor<kForm>(level), red_mask<kForm>(f),
                                             high_green_mask<kForm>(f));
}

// The layout whose form equals the fade tables in force, or null when the
// tables hold neither (before start-up, all zeros): the caller then draws
// with the tables. The lookup told which when it was built, from entries of
// both tables; tests/test_vector_fade16.cpp proves each layout's form equal
// to its builder's tables.
inline const FadeLayout16* fade_layout(const core::FadeLookup& fade) {
    switch (fade.form) {
    case core::FadeForm::kRgb565: return &kFade565;
    case core::FadeForm::kRgb555: return &kFade555;
    case core::FadeForm::kNeither: break;
    }
    return nullptr;
}

}  // namespace
}  // namespace sprdll::simd
