// Routine choice for plain and scaled drawing: bank flags to a format index
// through the format decode table, then the format index to a routine of the
// mode's routine set. All tables are built at compile time.
#pragma once

#include <array>
#include <cstdint>

#include "bank/bank_flags.h"
#include "draw/routines.h"

namespace sprdll::draw {

// Format index of every value of (flags & 0x3FF) >> 1.
inline constexpr std::array<std::uint8_t, 512> kFormatDecodeTable = [] {
    std::array<std::uint8_t, 512> table{};
    for (std::uint32_t i = 0; i < table.size(); ++i) {
        table[i] = static_cast<std::uint8_t>(bank::format_index(i << 1));
    }
    return table;
}();

constexpr std::uint32_t decode_format(std::uint32_t flags) {
    return kFormatDecodeTable[(flags & 0x3FFu) >> 1];
}

// Plain and scaled drawing choose by format index.
struct FormatRule {
    static constexpr std::size_t kSlots = bank::kFormatCount;
    static constexpr std::size_t kReservedSlots = 0;
    static constexpr std::size_t slot(std::uint32_t flags) { return decode_format(flags); }
};

using PlainTable = std::array<PlainRoutine, FormatRule::kSlots>;
using ZoomTable = std::array<ZoomRoutine, FormatRule::kSlots>;

}  // namespace sprdll::draw
