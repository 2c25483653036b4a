// Exported blended drawing.
#include "blend/blend_entry.h"

extern "C" {

// The opacity goes on as given: unlike the lighten and shadow strengths, it is not masked here.
SPRDLL_API int32_t SPRDLL_CALL AFF_SPRTRS(const void* bank, const TargetSurface* target,
                                          int32_t x, int32_t y, uint32_t index, uint32_t opacity) {
    return sprdll::blend::draw_transparent(bank, target, x, y, index, opacity);
}

SPRDLL_API int32_t SPRDLL_CALL AFF_SPRTRS50(const void* bank, const TargetSurface* target,
                                            int32_t x, int32_t y, uint32_t index) {
    return sprdll::blend::draw_half_transparent(bank, target, x, y, index);
}

// Needs no opacity or strengths: the result depends on the sprite's coverage and the target alone.
SPRDLL_API int32_t SPRDLL_CALL AFF_SPRALPHA(const void* bank, const TargetSurface* target,
                                            int32_t x, int32_t y, uint32_t index) {
    return sprdll::blend::draw_alpha(bank, target, x, y, index);
}

SPRDLL_API int32_t SPRDLL_CALL AFF_SPRECL(const void* bank, const TargetSurface* target,
                                          int32_t x, int32_t y, uint32_t index, uint32_t red,
                                          uint32_t green, uint32_t blue) {
    // Each strength keeps its low five bits, so a value above 31 wraps and is not clamped: 40
    // becomes 8, 32 becomes 0.
    return sprdll::blend::draw_lighten(bank, target, x, y, index,
                                       sprdll::blend::strengths_of(red, green, blue));
}

SPRDLL_API int32_t SPRDLL_CALL AFF_SPROMB(const void* bank, const TargetSurface* target,
                                          int32_t x, int32_t y, uint32_t index, uint32_t red,
                                          uint32_t green, uint32_t blue) {
    // Masking first keeps each strength a row of the 16-bit effect table and, times 8, within a
    // byte: 31 gives 248.
    return sprdll::blend::draw_shadow(bank, target, x, y, index,
                                      sprdll::blend::strengths_of(red, green, blue));
}

}  // extern "C"
