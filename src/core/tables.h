// Builders of the colour lookup tables and the per-pixel helpers that read
// them. The builders fill the global state; the readers are what every
// 16-bit routine uses in its inner loop.
#pragma once

#include <cstdint>

#include "core/state.h"

namespace sprdll::core {

// Fade tables for the mode's 16-bit layout and the halving mask.
void build_fade_tables();
// LevelScaleTable in the form the mode reads.
void build_level_scale_table();
// Lighten or shadow entries into a block of kEffectTableEntries words,
// from the options in force now; returns those options.
EffectOptions build_effect_table(EffectKind kind, std::uint32_t* entries);

// Single entries, as the builders compute them; exposed for tests.
std::uint32_t fade_high_565(std::uint32_t level, std::uint32_t high_byte);
std::uint32_t fade_high_555(std::uint32_t level, std::uint32_t high_byte);
std::uint32_t fade_low(std::uint32_t level, std::uint32_t low_byte);
constexpr std::uint32_t level_scale(std::uint32_t row, std::uint32_t level) {
    return (level & 31u) * row / 31u;
}

// Which builder's entries the fade tables hold, told from a few entries
// that set the two layouts and all-zero tables apart: kNeither before
// start-up or when the tables were changed by hand.
enum class FadeForm : std::uint8_t { kNeither, kRgb565, kRgb555 };
FadeForm fade_form_of(const std::uint32_t* high, const std::uint32_t* low);

// The fade tables as one pixel operation: p with every channel scaled by
// (31 - level) / 32. The 32-bit sum; callers keep the low 16 bits. Levels
// are masked to the tables' 32 rows. Drawing routines hold one so that the
// table addresses stay at hand in their loops. The form is told once when
// a routine builds its operation, not for every run its kernels draw.
struct FadeLookup {
    const std::uint32_t* high;
    const std::uint32_t* low;
    FadeForm form;

    explicit FadeLookup(const Tables& t)
        : high(t.fade_high.data()), low(t.fade_low.data()), form(fade_form_of(high, low)) {}

    std::uint32_t operator()(std::uint32_t level, std::uint32_t p) const {
        const std::uint32_t row = (level & 31u) << 8;
        return high[row | ((p >> 8) & 0xFFu)] + low[row | (p & 0xFFu)];
    }
};

inline std::uint32_t fade(std::uint32_t level, std::uint32_t p) { return FadeLookup(tables())(level, p); }

}  // namespace sprdll::core
