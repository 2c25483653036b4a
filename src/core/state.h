// The library's global state: options, processor mode and lookup tables.
// Zero when the library is loaded; changed only by start-up, shutdown and the
// first lighten or shadow draw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/isa.h"

namespace sprdll::core {

// Every table has 32 rows (a level, opacity or strength) of 256 columns
// (a byte of a pixel, or a level): index = row << 8 | column.
inline constexpr std::size_t kTableRows = 32;
inline constexpr std::size_t kTableColumns = 256;
inline constexpr std::size_t kTableEntries = kTableRows * kTableColumns;

// Levels, opacities and strengths are 5-bit: masked to the tables' 32 rows.
inline constexpr std::uint32_t kLevelMask = kTableRows - 1;

constexpr std::size_t table_index(std::uint32_t row, std::uint32_t column) {
    return (static_cast<std::size_t>(row & kLevelMask) << 8) | (column & 0xFFu);
}

// Lighten and shadow tables: red, green and blue sub-tables of 32 x 256
// 32-bit entries, 98 304 bytes in all.
inline constexpr std::size_t kEffectSubTableEntries = kTableEntries;
inline constexpr std::size_t kEffectRedOffset = 0;
inline constexpr std::size_t kEffectGreenOffset = kEffectSubTableEntries;
inline constexpr std::size_t kEffectBlueOffset = 2 * kEffectSubTableEntries;
inline constexpr std::size_t kEffectTableEntries = 3 * kEffectSubTableEntries;
inline constexpr std::size_t kEffectTableBytes = kEffectTableEntries * sizeof(std::uint32_t);
static_assert(kEffectTableBytes == 98304);

// Channel slots of the position and loss options, in stored order.
enum Channel : std::size_t { kBlue = 0, kRed = 1, kGreen = 2 };

// Halving masks: (p & mask) >> 1 halves each channel without spilling.
inline constexpr std::uint32_t kHalveMask565 = 0xF7DE;
inline constexpr std::uint32_t kHalveMask555 = 0x7BDE;
inline constexpr std::uint32_t kHalveMask32 = 0x00FEFEFE;

enum class EffectKind { kLighten, kShadow };

// The pixel layout that a set of effect options describes: the options
// start-up is given for 5:6:5 (mode 0) or 5:5:5 (mode 1), or other ones.
enum class EffectLayout { kRgb565, kRgb555, kOther };

// The options an effect table was built from. The entries are a function
// of these alone, so a routine that knows them may compute an entry instead
// of reading it; `known` is false where nothing is known of the table.
struct EffectOptions {
    bool known = false;
    EffectKind kind = EffectKind::kLighten;
    EffectLayout layout = EffectLayout::kOther;
    std::uint8_t red_shift = 0;              // red's start in the high byte: (3 - mode) mod 32
    std::array<std::uint8_t, 3> position{};  // blue, red, green
    std::array<std::uint8_t, 3> loss{};      // blue, red, green
};

struct EffectTable {
    std::uint32_t* entries = nullptr;
    bool built = false;
    EffectOptions options;  // what the entries were built from
};

// What the drawing routines read: they are handed these tables with each
// call and read nothing else of the global state.
struct Tables {
    std::array<std::uint32_t, kTableEntries> fade_high{};
    std::array<std::uint32_t, kTableEntries> fade_low{};
    std::uint32_t halve_mask = 0;
    std::array<std::uint8_t, kTableEntries> level_scale8{};
    std::array<std::uint32_t, kTableEntries> level_scale32{};
    const std::uint32_t* current_effect = nullptr;
    EffectOptions current_effect_options;  // set with current_effect
};

struct GlobalState : Tables {
    std::int8_t cpu_mode = 0;
    std::array<std::uint8_t, 3> position{};  // blue, red, green
    std::array<std::uint8_t, 3> loss{};      // blue, red, green
    EffectTable lighten;
    EffectTable shadow;
    Isa isa = Isa::kScalar;  // the routine set start-up chose
};

extern GlobalState g_state;

inline const Tables& tables() { return g_state; }

// Two rules read the mode, and they part for modes outside 0 to 3, which
// are stored unchecked:
// - the routine set (every drawing dispatcher): bit value 2 selects the
//   32-bit set, so modes 2, 3, 6, 7, -1 ... draw 32-bit pixels;
// - the lighten and shadow front step: a mode below 2 (signed) uses the
//   16-bit effect tables, so 0, 1 and every negative mode build them.
// Mode 4, say, gets the 16-bit routines but no effect table; the lighten
// and shadow routines refuse it rather than read a table that is not there.
constexpr bool uses_32bit_set(std::int8_t mode) { return (mode & 2) != 0; }
constexpr bool uses_effect_tables(std::int8_t mode) { return mode < 2; }

inline bool uses_32bit_set() { return uses_32bit_set(g_state.cpu_mode); }
inline bool uses_effect_tables() { return uses_effect_tables(g_state.cpu_mode); }

static_assert(!uses_32bit_set(1) && uses_32bit_set(2) && uses_32bit_set(3) && !uses_32bit_set(4));
static_assert(uses_effect_tables(1) && !uses_effect_tables(2) && !uses_effect_tables(4) &&
              uses_effect_tables(-1));

// Puts the whole state back to its load-time zeros, releasing effect
// tables first. For tests.
void reset_state_for_tests();

}  // namespace sprdll::core
