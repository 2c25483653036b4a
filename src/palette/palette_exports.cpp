// Exported palette services.
#include "sprdll.h"

#include "palette/palette_services.h"

extern "C" {

// Handles 32-bit entries, while SPR_CONVPAL32 handles the 16-bit 5:5:5 ones, so the number in the
// name is not the entry size.
SPRDLL_API void SPRDLL_CALL SPR_CONVPAL16(void* bank) {
    sprdll::palette::convert_rgb888_palette(bank);
}

SPRDLL_API void SPRDLL_CALL SPR_CONVPAL32(void* bank) {
    sprdll::palette::convert_rgb555_palette(bank);
}

// The level is taken modulo 32, so 33 darkens like 1.
SPRDLL_API void SPRDLL_CALL SPR_OMBREPAL(void* bank, uint32_t level, const void* source) {
    sprdll::palette::shade_palette(bank, level, source);
}

// A count of 0 changes nothing and one above the palette's size tints every entry; only the low 8
// bits of red, green and blue count.
SPRDLL_API void SPRDLL_CALL SPR_REPAL(void* bank, const void* source, uint32_t count,
                                      uint32_t red, uint32_t green, uint32_t blue) {
    sprdll::palette::tint_palette(bank, source, count, red, green, blue);
}

SPRDLL_API void SPRDLL_CALL SPR_RESTOPAL(void* bank, const void* source) {
    sprdll::palette::restore_palette(bank, source);
}

SPRDLL_API void SPRDLL_CALL SPR_SAVPAL(const void* bank, void* save_area) {
    sprdll::palette::save_palette(bank, save_area);
}

}  // extern "C"
