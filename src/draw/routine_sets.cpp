// The four routine sets, gathered from their families' parts. constexpr:
// the sets are constant-initialised, ready before any caller's start-up
// code can run.
#include "draw/routine_set.h"

namespace sprdll::draw {
namespace {

// A family's tables for one set.
template <class Parts>
constexpr const typename Parts::Tables& part(core::Isa isa) {
    switch (isa) {
    case core::Isa::kScalar: return Parts::scalar;
    case core::Isa::kSse2: return Parts::sse2;
    case core::Isa::kAvx2: return Parts::avx2;
    case core::Isa::kAvx512: break;
    }
    return Parts::avx512;
}

// One set's tables, from every family's parts for that set.
constexpr RoutineSet gather(core::Isa isa) {
    const EffectTables& effects = part<EffectParts>(isa);
    return {isa,
            part<PlainParts>(isa),
            part<ZoomParts>(isa),
            part<TrsParts>(isa),
            part<Trs50Parts>(isa),
            part<AlphaParts>(isa),
            effects.effect16,
            effects.lighten32,
            effects.shadow32};
}

}  // namespace

constexpr RoutineSet kScalarRoutines = gather(core::Isa::kScalar);
constexpr RoutineSet kSse2Routines = gather(core::Isa::kSse2);
constexpr RoutineSet kAvx2Routines = gather(core::Isa::kAvx2);
constexpr RoutineSet kAvx512Routines = gather(core::Isa::kAvx512);

}  // namespace sprdll::draw
