// The fade of 16-bit pixels in lane arithmetic: for the 5:6:5 and 5:5:5
// fade tables, FadeHigh[L][p >> 8] + FadeLow[L][p & 0xFF] computed from p
// and m = 31 - L with four 16-bit multiplications, the same for a scalar
// and for a vector of pixels. Red and blue and the low green bits are
// truncated; the green bits held by the high byte are rounded half up, as
// the tables round them. No intermediate value passes 16 bits.
//
// tests/test_vector_fade16.cpp proves the form equal to the tables over
// every level and every pixel in both layouts.
#pragma once

#include <cstdint>

#include "core/state.h"
#include "core/tables.h"

namespace sprdll::simd {
// Private to each translation unit: the vector sets compile it with their
// own instruction sets.
namespace {

// Where a layout keeps its channels, as masks of a pixel shifted right by 5.
struct FadeLayout16 {
    std::uint16_t red;         // red field: 0x7C0 in 5:6:5, 0x3E0 in 5:5:5
    std::uint16_t high_green;  // green bits of the high byte, times 8: 0x38 or 0x18
};

constexpr FadeLayout16 kFade565{0x7C0, 0x38};
constexpr FadeLayout16 kFade555{0x3E0, 0x18};

// fade(L, p) with keep = 31 - (L & 31). T: std::uint32_t or a vector of
// 16-bit lanes; red, high_green: the layout's masks as T.
template <class T>
constexpr T fade_pixels(T p, T keep, T red, T high_green) {
    const T a = p >> 5;
    const T r = ((a & red) * keep) & (red << 5);           // floor(R m / 32) in place
    const T gh = ((a & high_green) * keep + 16) & 0xFFE0;  // rounded half up
    const T gl = ((a & 7) * keep) & 0xFFE0;                // truncated
    const T b = ((p & 31) * keep) >> 5;
    return r | (gh + gl) | b;
}

// The keep factor of a level (levels beyond 31 masked as the tables mask).
template <class T>
constexpr T keep_of(T level) {
    return (level & 31) ^ 31;
}

// One pixel: what the fade tables of layout f give.
constexpr std::uint32_t fade_pixel(const FadeLayout16& f, std::uint32_t level, std::uint32_t p) {
    return fade_pixels<std::uint32_t>(p, keep_of(level), f.red, f.high_green);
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
