// Exported blended drawing, with the effect-table front step of lighten and
// shadow.
#include "blend/coverage.h"
#include "blend/transparency.h"
#include "core/lifecycle.h"
#include "core/state.h"

namespace {

using sprdll::blend::Strengths;
using sprdll::core::EffectKind;

// In the 16-bit modes: make sure the effect table exists and is current.
bool front_step(EffectKind kind) {
    if (sprdll::core::g_state.cpu_mode >= 2) return true;
    return sprdll::core::prepare_effect_table(kind);
}

}  // namespace

extern "C" {

SPRDLL_API int32_t SPRDLL_CALL AFF_SPRTRS(const void* bank, const TargetSurface* target,
                                          int32_t x, int32_t y, uint32_t index, uint32_t opacity) {
    return sprdll::blend::draw_transparent(bank, target, x, y, index, opacity);
}

SPRDLL_API int32_t SPRDLL_CALL AFF_SPRTRS50(const void* bank, const TargetSurface* target,
                                            int32_t x, int32_t y, uint32_t index) {
    return sprdll::blend::draw_half_transparent(bank, target, x, y, index);
}

SPRDLL_API int32_t SPRDLL_CALL AFF_SPRALPHA(const void* bank, const TargetSurface* target,
                                            int32_t x, int32_t y, uint32_t index) {
    return sprdll::blend::draw_alpha(bank, target, x, y, index);
}

SPRDLL_API int32_t SPRDLL_CALL AFF_SPRECL(const void* bank, const TargetSurface* target,
                                          int32_t x, int32_t y, uint32_t index, uint32_t red,
                                          uint32_t green, uint32_t blue) {
    if (!front_step(EffectKind::kLighten)) return sprdll::core::kEffectTableUnavailable;
    return sprdll::blend::draw_effect(bank, target, x, y, index,
                                      sprdll::blend::strengths_of(red, green, blue));
}

SPRDLL_API int32_t SPRDLL_CALL AFF_SPROMB(const void* bank, const TargetSurface* target,
                                          int32_t x, int32_t y, uint32_t index, uint32_t red,
                                          uint32_t green, uint32_t blue) {
    const Strengths s = sprdll::blend::strengths_of(red, green, blue);
    if (sprdll::core::g_state.cpu_mode >= 2) {
        return sprdll::blend::draw_shadow_32(bank, target, x, y, index, s);
    }
    if (!front_step(EffectKind::kShadow)) return sprdll::core::kEffectTableUnavailable;
    return sprdll::blend::draw_effect(bank, target, x, y, index, s);
}

}  // extern "C"
