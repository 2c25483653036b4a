// Which set's members each table of a routine set holds. A wider set is not
// faster for every family: in the 32-bit builds the AVX-512 kernels of the
// 32 bpp blends share eight vector registers with 64-byte lanes and wait
// on slow gathers, and on the machine measured (an AMD EPYC) the narrower
// sets' members drew every benchmark row of those tables faster. Where a
// narrower set's members drew every row of a table about as fast or
// faster, and most rows faster, the wider set borrows them; its own
// members for that table are not built. The rows are the benchmark's
// (docs/performance.md): two-kind banks, direct and paletted, for plain
// drawing, four-kind paletted banks for the blends, whose direct-colour
// members follow their table's paletted ones.
//
// The choice is per build, not per processor: the AVX-512 entries were
// measured on one processor, the 64-bit AVX2 ones on that one and on one
// without AVX-512 (the later entries), and a processor with faster gathers
// or wider units may well draw the wider members faster. Changing an
// entry here is all it takes to measure that.
#pragma once

#include <array>
#include <cstdint>

#include "core/isa.h"

namespace sprdll::draw {

// A routine set's tables: one per family and pixel size.
enum class TableId : std::uint8_t {
    kPlain16,
    kPlain32,
    kZoom16,
    kZoom32,
    kTrs16,
    kTrs32,
    kTrs50_16,
    kTrs50_32,
    kAlpha16,
    kAlpha32,
    kEffect16,  // lighten and shadow through the current effect table
    kLighten32,
    kShadow32,
};

struct Borrowing {
    int build_bits;  // 32: the -m32 and Windows builds; 64: the x86-64 build
    TableId table;
    core::Isa set;
    core::Isa lender;
};

inline constexpr int kBuildBits = sizeof(void*) == 4 ? 32 : 64;

// After each, what borrowing gained on the table's benchmark rows (the
// own members' time over the lender's): worst row, median row.
inline constexpr std::array kBorrowings = {
    Borrowing{32, TableId::kAlpha16, core::Isa::kAvx512, core::Isa::kAvx2},    // 1.28x, 1.60x
    Borrowing{32, TableId::kAlpha32, core::Isa::kAvx512, core::Isa::kSse2},    // 1.22x, 1.89x
    Borrowing{32, TableId::kAlpha32, core::Isa::kAvx2, core::Isa::kSse2},      // 1.06x, 1.15x
    Borrowing{32, TableId::kLighten32, core::Isa::kAvx512, core::Isa::kAvx2},  // 1.06x, 1.38x
    Borrowing{32, TableId::kShadow32, core::Isa::kAvx512, core::Isa::kAvx2},   // 1.11x, 1.56x
    Borrowing{32, TableId::kPlain32, core::Isa::kAvx2, core::Isa::kSse2},      // 1.00x, 1.04x
    // SSE2 slides its paletted copy runs' colours (draw/simd/plain16_kernels.h),
    // which the AVX2 unit could not without losing its own run loop. Against
    // the build without this entry: 1.02-1.30x, the sparse box 0.99x.
    Borrowing{32, TableId::kTrs50_16, core::Isa::kAvx2, core::Isa::kSse2},     // 0.99x, 1.12x
    // The 32-bit AVX-512 set's 32 bpp transparency and 50 % are its own:
    // they draw copies from the sprite's palette planes, and gather short
    // runs into a window (against the AVX2 and SSE2 members they borrowed
    // before, 1.1-1.8x).
    Borrowing{64, TableId::kTrs16, core::Isa::kAvx2, core::Isa::kSse2},        // 0.97x, 1.04x
    // Measured on a processor without AVX-512, which runs the AVX2 set: a
    // paletted line's 16 lanes are put in one by one, a longer chain per
    // vector than SSE2's 8. With these borrowed, the AVX2 unit's own 32 bpp
    // 50 % drew 0.97-1.04x, its 32 bpp alpha 0.96-1.22x.
    Borrowing{64, TableId::kTrs50_16, core::Isa::kAvx2, core::Isa::kSse2},     // 1.01x, 1.08x
    Borrowing{64, TableId::kAlpha16, core::Isa::kAvx2, core::Isa::kSse2},      // 0.98x, 1.15x
};
// Not borrowed: the 64-bit AVX2 lighten and shadow at 32 bpp drew 1.14x
// and 1.04x the AVX-512 ones, but the AVX-512 unit without its own then
// inlined less into its 16 bpp effect (0.91-0.93x): GCC's inlining budget
// is a share of the unit's size.

// A set may take only a narrower set's members: a wider set's would run
// instructions the processor may lack.
constexpr bool lenders_are_narrower() {
    for (const Borrowing& b : kBorrowings) {
        if (b.lender >= b.set) return false;
    }
    return true;
}
static_assert(lenders_are_narrower());

// The set whose members `set`'s `table` holds.
constexpr core::Isa members_of(TableId table, core::Isa set) {
    for (const Borrowing& b : kBorrowings) {
        if (b.build_bits == kBuildBits && b.table == table && b.set == set) {
            return members_of(table, b.lender);
        }
    }
    return set;
}

// Whether `set`'s unit builds its own members for `table`.
constexpr bool builds_own(TableId table, core::Isa set) { return members_of(table, set) == set; }

}  // namespace sprdll::draw
