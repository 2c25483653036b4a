#include "core/tables.h"

#include "core/bytes.h"

namespace sprdll::core {

namespace {

// Green bits held by the high byte, at their weight in the green field,
// faded and rounded half up. bits: 3 in 5:6:5, 2 in 5:5:5.
std::uint32_t faded_high_green(std::uint32_t high_green_bits, std::uint32_t m) {
    const std::uint32_t t = high_green_bits * 8u * m;
    return (t >> 5) + ((t >> 4) & 1u);
}

}  // namespace

std::uint32_t fade_high_565(std::uint32_t level, std::uint32_t h) {
    const std::uint32_t m = 31u - level;
    const std::uint32_t red = h >> 3;
    return ((red * m / 32u) << 11) + (faded_high_green(h & 7u, m) << 5);
}

std::uint32_t fade_high_555(std::uint32_t level, std::uint32_t h) {
    const std::uint32_t m = 31u - level;
    const std::uint32_t red = (h >> 2) & 31u;
    return ((red * m / 32u) << 10) + (faded_high_green(h & 3u, m) << 5);
}

std::uint32_t fade_low(std::uint32_t level, std::uint32_t l) {
    const std::uint32_t m = 31u - level;
    return ((((l >> 5) & 7u) * m / 32u) << 5) + ((l & 31u) * m / 32u);
}

namespace {

// (level, byte) samples of both tables.
constexpr std::uint8_t kFadeSamples[][2] = {{0, 0xFF}, {16, 0xFF}, {1, 0x5A}, {30, 0xC7}};

bool tables_hold(const std::uint32_t* high, const std::uint32_t* low,
                 std::uint32_t (*high_entry)(std::uint32_t, std::uint32_t)) {
    for (const auto& s : kFadeSamples) {
        const std::uint32_t i = table_index(s[0], s[1]);
        if (high[i] != high_entry(s[0], s[1]) || low[i] != fade_low(s[0], s[1])) return false;
    }
    return true;
}

}  // namespace

FadeForm fade_form_of(const std::uint32_t* high, const std::uint32_t* low) {
    if (tables_hold(high, low, fade_high_565)) return FadeForm::kRgb565;
    if (tables_hold(high, low, fade_high_555)) return FadeForm::kRgb555;
    return FadeForm::kNeither;
}

void build_fade_tables() {
    GlobalState& s = g_state;
    // Fade tables for the two 16-bit layouts only (modes 0 and 1), by their
    // own mode numbers rather than by either routine-set rule.
    if (s.cpu_mode == 0 || s.cpu_mode == 1) {
        const auto high = s.cpu_mode == 1 ? fade_high_555 : fade_high_565;
        for (std::uint32_t level = 0; level < kTableRows; ++level) {
            for (std::uint32_t v = 0; v < kTableColumns; ++v) {
                s.fade_high[table_index(level, v)] = high(level, v);
                s.fade_low[table_index(level, v)] = fade_low(level, v);
            }
        }
        s.halve_mask = s.cpu_mode == 1 ? kHalveMask555 : kHalveMask565;
    } else {
        // No fade table in the 32-bit modes; earlier entries stay.
        s.halve_mask = kHalveMask32;
    }
}

void build_level_scale_table() {
    GlobalState& s = g_state;
    const bool byte_form = uses_effect_tables(s.cpu_mode);  // the 16-bit form: a mode below 2
    for (std::uint32_t row = 0; row < kTableRows; ++row) {
        for (std::uint32_t v = 0; v < kTableColumns; ++v) {
            const std::uint32_t scaled = level_scale(row, v);
            if (byte_form) {
                s.level_scale8[table_index(row, v)] = static_cast<std::uint8_t>(scaled);
            } else {
                s.level_scale32[table_index(row, v)] = scaled;
            }
        }
    }
}

namespace {

struct ChannelParams {
    std::uint32_t max;   // largest channel value: 255 >> loss
    std::uint32_t step;  // shift that turns a strength into channel steps
    std::uint32_t position;
};

ChannelParams channel_params(Channel c) {
    const GlobalState& s = g_state;
    const std::uint32_t max = shr32(255u, s.loss[c]);
    // 0 for a 5-bit channel, 1 for a 6-bit one; as a shift count, modulo 32.
    const std::uint32_t step = (max - 31u) >> 5;
    return {max, step, s.position[c]};
}

std::uint32_t effect_entry(EffectKind kind, const ChannelParams& ch, std::uint32_t strength,
                           std::uint32_t k) {
    const std::uint32_t gain = shl32(strength, ch.step);
    std::uint32_t n;
    if (kind == EffectKind::kShadow) {
        n = ((ch.max + 1u - gain) * k / (ch.max + 1u)) & 0xFFu;
    } else {
        n = (k + gain) & 0xFFu;
        if (n > ch.max) n = ch.max;
    }
    return shl32(n, ch.position);
}

// The layout of a red shift and of positions and losses, each in the
// stored order (blue, red, green).
EffectLayout effect_layout(std::uint32_t red_shift, const std::array<std::uint8_t, 3>& position,
                           const std::array<std::uint8_t, 3>& loss) {
    using Bytes = std::array<std::uint8_t, 3>;
    if (red_shift == 3 && position == Bytes{0, 11, 5} && loss == Bytes{3, 3, 2}) return EffectLayout::kRgb565;
    if (red_shift == 2 && position == Bytes{0, 10, 5} && loss == Bytes{3, 3, 3}) return EffectLayout::kRgb555;
    return EffectLayout::kOther;
}

}  // namespace

EffectOptions build_effect_table(EffectKind kind, std::uint32_t* entries) {
    const ChannelParams red = channel_params(kRed);
    const ChannelParams green = channel_params(kGreen);
    const ChannelParams blue = channel_params(kBlue);
    // The red column is the pixel's high byte; where red starts in it
    // depends on the mode alone.
    const auto red_shift = static_cast<std::uint32_t>(3 - g_state.cpu_mode) & 31u;
    for (std::uint32_t strength = 0; strength < kTableRows; ++strength) {
        for (std::uint32_t v = 0; v < kTableColumns; ++v) {
            const std::size_t i = table_index(strength, v);
            entries[kEffectBlueOffset + i] = effect_entry(kind, blue, strength, v & blue.max);
            entries[kEffectGreenOffset + i] = effect_entry(kind, green, strength, v & green.max);
            entries[kEffectRedOffset + i] =
                effect_entry(kind, red, strength, shr32(v, red_shift) & red.max);
        }
    }
    return {true, kind, effect_layout(red_shift, g_state.position, g_state.loss),
            static_cast<std::uint8_t>(red_shift), g_state.position, g_state.loss};
}

}  // namespace sprdll::core
