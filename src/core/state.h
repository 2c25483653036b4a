// The library's global state: options, processor mode and lookup tables.
// Zero when the library is loaded; changed only by start-up, shutdown and the
// first lighten or shadow draw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sprdll::core {

// Every table has 32 rows (a level, opacity or strength) of 256 columns
// (a byte of a pixel, or a level): index = row << 8 | column.
inline constexpr std::size_t kTableRows = 32;
inline constexpr std::size_t kTableColumns = 256;
inline constexpr std::size_t kTableEntries = kTableRows * kTableColumns;

constexpr std::size_t table_index(std::uint32_t row, std::uint32_t column) {
    return (static_cast<std::size_t>(row & 31u) << 8) | (column & 0xFFu);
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

struct EffectTable {
    std::uint32_t* entries = nullptr;
    bool built = false;
};

struct GlobalState {
    std::int8_t cpu_mode = 0;
    std::array<std::uint8_t, 3> position{};  // blue, red, green
    std::array<std::uint8_t, 3> loss{};      // blue, red, green
    std::array<std::uint32_t, kTableEntries> fade_high{};
    std::array<std::uint32_t, kTableEntries> fade_low{};
    std::uint32_t halve_mask = 0;
    std::array<std::uint8_t, kTableEntries> level_scale8{};
    std::array<std::uint32_t, kTableEntries> level_scale32{};
    EffectTable lighten;
    EffectTable shadow;
    const std::uint32_t* current_effect = nullptr;
};

extern GlobalState g_state;

// Bit value 2 of the mode selects the 32-bit (MMX) routine set.
inline bool mmx_set() { return (g_state.cpu_mode & 2) != 0; }

// Puts the whole state back to its load-time zeros, releasing effect
// tables first. For tests.
void reset_state_for_tests();

}  // namespace sprdll::core
