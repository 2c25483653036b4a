// Exported start-up and shutdown.
#include "sprdll.h"

#include "core/lifecycle.h"

extern "C" {

SPRDLL_API int32_t SPRDLL_CALL SprDll_Init(const char* cpu_name, const uint8_t* options) {
    return sprdll::core::initialise(cpu_name, options);
}

// Can be repeated: tables not built are skipped, and nothing but the effect tables is reset.
SPRDLL_API void SPRDLL_CALL SprDll_Free(void) { sprdll::core::release_effect_tables(); }

}  // extern "C"
