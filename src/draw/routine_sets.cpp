// The four routine sets, gathered from their families' parts. constexpr:
// the sets are constant-initialised, ready before any caller's start-up
// code can run.
#include "draw/routine_set.h"

namespace sprdll::draw {
namespace {

// One set's tables, from every family's parts for that set.
constexpr RoutineSet gather(core::Isa isa, const PlainParts::Tables& plain,
                            const ZoomParts::Tables& zoom, const TrsParts::Tables& trs,
                            const Trs50Parts::Tables& trs50, const AlphaParts::Tables& alpha,
                            const EffectParts::Tables& effects) {
    return {isa, plain, zoom, trs, trs50, alpha, effects.effect16,
            effects.lighten32, effects.shadow32};
}

}  // namespace

constexpr RoutineSet kScalarRoutines =
    gather(core::Isa::kScalar, PlainParts::scalar, ZoomParts::scalar, TrsParts::scalar,
           Trs50Parts::scalar, AlphaParts::scalar, EffectParts::scalar);
constexpr RoutineSet kSse2Routines =
    gather(core::Isa::kSse2, PlainParts::sse2, ZoomParts::sse2, TrsParts::sse2,
           Trs50Parts::sse2, AlphaParts::sse2, EffectParts::sse2);
constexpr RoutineSet kAvx2Routines =
    gather(core::Isa::kAvx2, PlainParts::avx2, ZoomParts::avx2, TrsParts::avx2,
           Trs50Parts::avx2, AlphaParts::avx2, EffectParts::avx2);
constexpr RoutineSet kAvx512Routines =
    gather(core::Isa::kAvx512, PlainParts::avx512, ZoomParts::avx512, TrsParts::avx512,
           Trs50Parts::avx512, AlphaParts::avx512, EffectParts::avx512);

}  // namespace sprdll::draw
