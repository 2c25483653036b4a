// The four CpuModes as a game configures them: the option bytes it passes
// with each mode and the start-up call.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "exports.h"
#include "random.h"

namespace conformance {

using Options = std::array<std::uint8_t, 7>;

// The channel layout a game passes with each mode: 5:6:5 in mode 0, 5:5:5 in
// mode 1, one byte per channel (red 16, green 8, blue 0) in modes 2 and 3.
inline Options options_for(int mode) {
    const auto m = static_cast<std::uint8_t>(mode);
    if (mode == 0) return {m, 11, 3, 5, 2, 0, 3};
    if (mode == 1) return {m, 10, 3, 5, 3, 0, 3};
    return {m, 16, 0, 8, 0, 0, 0};
}

// Plausible layouts: 16-bit fields in the 16-bit modes, byte fields otherwise.
inline Options random_options(Random& r) {
    const auto mode = static_cast<std::uint8_t>(r.below(4));
    Options o{mode};
    for (int channel = 0; channel < 3; ++channel) {
        const bool wide = (mode & 2) != 0;
        o[1 + 2 * channel] = static_cast<std::uint8_t>(wide ? 8 * r.below(3) : r.below(12));
        o[2 + 2 * channel] = static_cast<std::uint8_t>(wide ? r.below(2) : 2 + r.below(2));
    }
    return o;
}

inline std::string mode_name(int mode) { return "mode" + std::to_string(mode); }

inline constexpr const char* kAcceptedCpu = "Pentium";

inline std::int32_t init(const Api& api, const char* cpu, const Options& options) {
    return api.SprDll_Init(cpu, options.data());
}

// Starts the library in a mode with its usual layout.
inline std::int32_t configure(const Api& api, int mode) {
    return init(api, kAcceptedCpu, options_for(mode));
}

}  // namespace conformance
