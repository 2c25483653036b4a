/* The public header compiles as strict C: records, flags and prototypes. */
#include "sprdll.h"

#include <stddef.h>

typedef char target_surface_has_six_fields[offsetof(TargetSurface, clip_right) ==
                                                   sizeof(void*) + 16
                                               ? 1
                                               : -1];
typedef char sprite_zone_is_16_bytes[sizeof(SpriteZone) == 16 ? 1 : -1];
typedef char options_are_7_bytes[sizeof(PixelFormatOptions) == 7 ? 1 : -1];

/* Every export, through a pointer of its own type. */
int32_t sprdll_c_header_check(const void* bank, const TargetSurface* target) {
    int32_t (SPRDLL_CALL *draw)(const void*, const TargetSurface*, int32_t, int32_t, uint32_t) =
        AFF_SPR;
    int32_t zone[4];
    uint32_t flags = SPRF_PAL16 | SPRF_BLEND | SPRF_RUNS | SPRF_INDEXED;
    GET_SPRZ(bank, target, SPRDLL_DEFAULT_POSITION, 0, 0, zone);
    (void)flags;
    return draw(bank, target, 0, 0, 0) + zone[0];
}
