// Exported bank queries, hot-spot editing and direct-colour conversion.
#include "sprdll.h"

#include "bank/queries.h"

extern "C" {

// The bank is writable because the conversion changes it in place; a bank that passed validation
// stays valid afterwards.
SPRDLL_API void SPRDLL_CALL CONV_SPR32_64(void* bank) {
    sprdll::bank::convert_direct16_to_565(bank);
}

SPRDLL_API int32_t SPRDLL_CALL GET_NBSPR(const void* bank) {
    return sprdll::bank::sprite_count(bank);
}

SPRDLL_API void SPRDLL_CALL GET_SPROFF(const void* bank, uint32_t index, int32_t out[2]) {
    sprdll::bank::hot_spot(bank, index, out);
}

SPRDLL_API void SPRDLL_CALL GET_SPRT(const void* bank, uint32_t index, int32_t out[2]) {
    sprdll::bank::sprite_size(bank, index, out);
}

SPRDLL_API void SPRDLL_CALL GET_SPRZ(const void* bank, const TargetSurface* target, int32_t x,
                                     int32_t y, uint32_t index, int32_t out[4]) {
    sprdll::bank::sprite_zone(bank, target, x, y, index, out);
}

// A two-level bank reaches a record through a group's sub-table, which holds no count, so the
// caller must keep element below the group's size.
SPRDLL_API void SPRDLL_CALL GET_SPWZ(const void* bank, const TargetSurface* target,
                                     uint32_t group, uint32_t element, int32_t out[4]) {
    sprdll::bank::element_zone(bank, target, group, element, out);
}

// The index comes last, after the coordinates; a swapped order still compiles, since the integer
// types convert silently.
SPRDLL_API void SPRDLL_CALL MOD_SPROFF(void* bank, int32_t hot_x, int32_t hot_y, uint32_t index) {
    sprdll::bank::move_hot_spot(bank, hot_x, hot_y, index);
}

}  // extern "C"
