// The host's 16-bit pixel layout as the palette services read it from the
// start-up options: each channel's bit position and its loss (how many low
// bits of an 8-bit channel value are dropped).
#pragma once

#include <cstdint>

#include "core/state.h"

namespace sprdll::palette {

struct ChannelShifts {
    std::uint32_t position;
    std::uint32_t loss;
};

struct PixelLayout {
    ChannelShifts blue;
    ChannelShifts green;
    ChannelShifts red;
};

inline PixelLayout current_layout() {
    const auto& s = core::g_state;
    auto channel = [&](core::Channel c) { return ChannelShifts{s.position[c], s.loss[c]}; };
    return {channel(core::kBlue), channel(core::kGreen), channel(core::kRed)};
}

// Keeps the low 8 bits, as a byte register does.
constexpr std::uint32_t low8(std::uint32_t v) { return v & 0xFFu; }

}  // namespace sprdll::palette
