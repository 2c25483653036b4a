/* The public header compiles as strict C: records, flags and prototypes. */
#include "sprdll.h"

#include <stddef.h>

/* A false condition gives an array size of -1, which stops the compile. The field has to start at
   24 with 8-byte pointers and at 20 with 4-byte ones, so extra padding or a moved field shows up
   here. */
typedef char target_surface_has_six_fields[offsetof(TargetSurface, clip_right) ==
                                                   sizeof(void*) + 16
                                               ? 1
                                               : -1];
typedef char sprite_zone_is_16_bytes[sizeof(SpriteZone) == 16 ? 1 : -1];
/* An odd size holds only if the struct has no tail padding. */
typedef char options_are_7_bytes[sizeof(PixelFormatOptions) == 7 ? 1 : -1];

/* Every export, through a pointer of its own type. */
int32_t sprdll_c_header_check(const void* bank, const TargetSurface* target) {
    /* The initialiser needs a matching type: a changed parameter, result or calling convention in
       the header conflicts with this declaration. */
    int32_t (SPRDLL_CALL *draw)(const void*, const TargetSurface*, int32_t, int32_t, uint32_t) =
        AFF_SPR;
    /* Four int32_t make up the 16 bytes required of SpriteZone above. */
    int32_t zone[4];
    uint32_t flags = SPRF_PAL16 | SPRF_BLEND | SPRF_RUNS | SPRF_INDEXED;
    GET_SPRZ(bank, target, SPRDLL_DEFAULT_POSITION, 0, 0, zone);
    (void)flags;
    return draw(bank, target, 0, 0, 0) + zone[0];
}

/* The result and mode names are integer constant expressions. */
typedef char result_names_are_constants[(SPRDLL_REFUSED == 0 && SPRDLL_HANDLED == 1 &&
                                         SPRDLL_EFFECT_TABLE_UNAVAILABLE == 7 &&
                                         SPRDLL_MISS == 0 && SPRDLL_HIT == 1 &&
                                         SPRDLL_INIT_OK == 0 && SPRDLL_INIT_REFUSED == 1 &&
                                         SPRDLL_MODE_RGB565 == 0 && SPRDLL_MODE_RGB555 == 1 &&
                                         SPRDLL_MODE_RGB32 == 2)
                                            ? 1
                                            : -1];
