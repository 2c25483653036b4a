// The four routine sets, gathered from their families' parts, each table
// from the set whose members it holds (draw/borrowed_tables.h). constexpr:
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

// A family's pair of tables for one set, each taken from the set whose
// members it holds.
template <class Parts, class Table = typename Parts::Tables::value_type>
constexpr SizedTables<Table> sized(core::Isa isa, TableId table16, TableId table32) {
    return {{&part<Parts>(members_of(table16, isa))[0],
             &part<Parts>(members_of(table32, isa))[1]}};
}

// One set's tables, from every family's parts.
constexpr RoutineSet gather(core::Isa isa) {
    return {isa,
            sized<PlainParts>(isa, TableId::kPlain16, TableId::kPlain32),
            sized<ZoomParts>(isa, TableId::kZoom16, TableId::kZoom32),
            sized<TrsParts>(isa, TableId::kTrs16, TableId::kTrs32),
            sized<Trs50Parts>(isa, TableId::kTrs50_16, TableId::kTrs50_32),
            sized<AlphaParts>(isa, TableId::kAlpha16, TableId::kAlpha32),
            part<EffectParts>(members_of(TableId::kEffect16, isa)).effect16,
            part<EffectParts>(members_of(TableId::kLighten32, isa)).lighten32,
            part<EffectParts>(members_of(TableId::kShadow32, isa)).shadow32};
}

}  // namespace

constexpr RoutineSet kScalarRoutines = gather(core::Isa::kScalar);
constexpr RoutineSet kSse2Routines = gather(core::Isa::kSse2);
constexpr RoutineSet kAvx2Routines = gather(core::Isa::kAvx2);
constexpr RoutineSet kAvx512Routines = gather(core::Isa::kAvx512);

}  // namespace sprdll::draw
