// Shared helpers of the unit tests.
#pragma once

#include <cstdint>

#include "sprdll.h"

namespace sprdll_test {

// Option bytes of the two 16-bit layouts and of the 32-bit modes.
inline constexpr std::uint8_t kOptions565[7] = {0, 11, 3, 5, 2, 0, 3};
inline constexpr std::uint8_t kOptions555[7] = {1, 10, 3, 5, 3, 0, 3};

// Flag words of common bank kinds: line coding and colour source.
namespace bank_kinds {
inline constexpr std::uint32_t kTwoPal16 = 0x064;
inline constexpr std::uint32_t kFourPal16 = 0x074;
inline constexpr std::uint32_t kFourPal32 = 0x078;
inline constexpr std::uint32_t kHalfPal16 = 0x274;
inline constexpr std::uint32_t kHalfPal32 = 0x278;
inline constexpr std::uint32_t kFourDirect16 = 0x0B0;
inline constexpr std::uint32_t kHalfDirect16 = 0x2B0;
inline constexpr std::uint32_t kFourDirect32 = 0x130;
inline constexpr std::uint32_t kHalfDirect32 = 0x330;
inline constexpr std::uint32_t kBlendNoRuns = 0x054;  // SPRF_BLEND without SPRF_RUNS
}  // namespace bank_kinds

// Resets the library to its load-time state and configures mode 0 to 3
// with the matching channel layout (5:6:5 for modes 0, 2 and 3).
void init_mode(int mode);

// Sets an environment variable, or removes it when value is null.
void set_environment(const char* name, const char* value);

}  // namespace sprdll_test
