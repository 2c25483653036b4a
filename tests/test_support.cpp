#include "test_support.h"

#include "core/state.h"

namespace sprdll_test {

void init_mode(int mode) {
    sprdll::core::reset_state_for_tests();
    std::uint8_t options[7];
    const std::uint8_t* base = mode == 1 ? kOptions555 : kOptions565;
    for (int i = 0; i < 7; ++i) options[i] = base[i];
    options[0] = static_cast<std::uint8_t>(mode);
    SprDll_Init("Pentium", options);
}

}  // namespace sprdll_test
