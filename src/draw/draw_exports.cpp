// Exported plain, scaled and two-level drawing.
#include "draw/draw_entry.h"

extern "C" {

// An empty slot or a format without a routine draws nothing yet returns kHandled.
SPRDLL_API int32_t SPRDLL_CALL AFF_SPR(const void* bank, const TargetSurface* target, int32_t x,
                                       int32_t y, uint32_t index) {
    return sprdll::draw::draw_sprite(bank, target, x, y, index);
}

// The drawn size comes before index; all three share one type, so the compiler will not catch a
// swap.
SPRDLL_API int32_t SPRDLL_CALL AFF_SPRZOOM(const void* bank, const TargetSurface* target,
                                           int32_t x, int32_t y, uint32_t drawn_w,
                                           uint32_t drawn_h, uint32_t index) {
    return sprdll::draw::draw_zoomed(bank, target, x, y, drawn_w, drawn_h, index);
}

// Takes no position, and returns the routine's own value once the element is found.
SPRDLL_API int32_t SPRDLL_CALL AFF_SPW(const void* bank, const TargetSurface* target,
                                       uint32_t group, uint32_t element) {
    return sprdll::draw::draw_element(bank, target, group, element);
}

}  // extern "C"
