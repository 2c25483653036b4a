// Exported collision tests.
#include "collide/collision.h"
#include "sprdll.h"

extern "C" {

// A refused bank or an empty slot gives the same miss as a point outside the sprite.
SPRDLL_API int32_t SPRDLL_CALL SPR_COLLISION(const void* bank, const int32_t point[2], int32_t x,
                                             int32_t y, uint32_t index) {
    return sprdll::collide::sprite_collision(bank, point, x, y, index);
}

// Takes no position: the hot spot sits at (0, 0), so the point is relative to it.
SPRDLL_API int32_t SPRDLL_CALL SPW_COLLISION(const void* bank, const int32_t point[2],
                                             uint32_t group, uint32_t element) {
    return sprdll::collide::element_collision(bank, point, group, element);
}

}  // extern "C"
