// A routine set: every drawing family's dispatch tables, compiled for one
// instruction set. Start-up chooses one set (core::g_state.isa); every
// dispatcher then indexes its family's table of that set by the mode's
// pixel size and the bank's flags, and tests nothing about the processor.
#pragma once

#include <array>
#include <cstddef>

#include "core/isa.h"
#include "core/state.h"
#include "draw/routine_parts.h"

namespace sprdll::draw {

// A family's two tables, each from the set whose members it holds
// (draw/borrowed_tables.h). Index 0: the 16-bit set; 1: the 32-bit set.
template <class Table>
struct SizedTables {
    std::array<const Table*, 2> tables;
    constexpr const Table& operator[](std::size_t size) const { return *tables[size]; }
};

// The tables of one set, each family's built by a unit of its own
// (draw/routine_parts.h).
struct RoutineSet {
    core::Isa isa;
    SizedTables<PlainTable> plain;
    SizedTables<ZoomTable> zoom;
    SizedTables<blend::TrsTable> trs;
    SizedTables<blend::Trs50Table> trs50;
    SizedTables<blend::AlphaTable> alpha;
    const blend::EffectTable& effect16;   // lighten and shadow through the current effect table
    const blend::EffectTable& lighten32;
    const blend::EffectTable& shadow32;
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
