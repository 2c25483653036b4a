// A routine set: every drawing family's dispatch tables, compiled for one
// instruction set. Start-up chooses one set (core::g_state.isa); every
// dispatcher then indexes its family's table of that set by the mode's
// pixel size and the bank's flags, and tests nothing about the processor.
#pragma once

#include <array>
#include <cstddef>

#include "blend/blend_routines.h"
#include "core/isa.h"
#include "core/state.h"
#include "draw/dispatch_tables.h"

namespace sprdll::draw {

// Index 0: the 16-bit set; 1: the 32-bit set.
template <class Table>
using BySize = std::array<Table, 2>;

struct RoutineSet {
    core::Isa isa;
    BySize<PlainTable> plain;
    BySize<ZoomTable> zoom;
    BySize<blend::TrsTable> trs;
    BySize<blend::Trs50Table> trs50;
    BySize<blend::AlphaTable> alpha;
    blend::EffectTable effect16;   // lighten and shadow through the current effect table
    blend::EffectTable lighten32;
    blend::EffectTable shadow32;
};

extern const RoutineSet kScalarRoutines;
extern const RoutineSet kSse2Routines;
extern const RoutineSet kAvx2Routines;
extern const RoutineSet kAvx512Routines;

inline const RoutineSet& routine_set(core::Isa isa) {
    static constexpr std::array<const RoutineSet*, core::kIsaCount> kSets = {
        &kScalarRoutines, &kSse2Routines, &kAvx2Routines, &kAvx512Routines};
    return *kSets[static_cast<std::size_t>(isa)];
}

// The set start-up chose.
inline const RoutineSet& active_routines() { return routine_set(core::g_state.isa); }

// Which half of a family's BySize pair the mode draws with.
inline std::size_t pixel_size_index() { return core::uses_32bit_set() ? 1 : 0; }

}  // namespace sprdll::draw
