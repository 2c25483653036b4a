/*
 * Puts the library into a known state before a test draws or reads tables, and changes environment
 * variables through the platform's own call.
 */
#include "test_support.h"

#include <cstdlib>

#include "core/state.h"

namespace sprdll_test {

void init_mode(int mode) {
    sprdll::core::reset_state_for_tests();
    std::uint8_t options[7];
    const std::uint8_t* base = mode == 1 ? kOptions555 : kOptions565;
    for (int i = 0; i < 7; ++i) options[i] = base[i];
    // Modes 2 and 3 borrow the 5:6:5 bytes, whose first byte is 0, so the mode is written over it.
    options[0] = static_cast<std::uint8_t>(mode);
    SprDll_Init("Pentium", options);
}

void set_environment(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value ? value : "");  // an empty value removes it
#else
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
#endif
}

}  // namespace sprdll_test
