// Shared helpers of the unit tests.
#pragma once

#include <cstdint>

#include "sprdll.h"

namespace sprdll_test {

// Option bytes of the two 16-bit layouts and of the 32-bit modes.
inline constexpr std::uint8_t kOptions565[7] = {0, 11, 3, 5, 2, 0, 3};
inline constexpr std::uint8_t kOptions555[7] = {1, 10, 3, 5, 3, 0, 3};

// Resets the library to its load-time state and configures mode 0 to 3
// with the matching channel layout (5:6:5 for modes 0, 2 and 3).
void init_mode(int mode);

}  // namespace sprdll_test
