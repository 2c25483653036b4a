// Where a bank's palette lies, which form its entries take, and where the
// palette services read their 16-bit colours from.
#pragma once

#include <cstdint>

#include "bank/bank_flags.h"
#include "core/bytes.h"

namespace sprdll::palette {

inline constexpr std::size_t kEntries = 256;
inline constexpr std::uint32_t kPaletteBits = bank::kPal16 | bank::kPal32;

// A converted 32-bit entry: working colour in the low half, base colour in
// the high half.
inline constexpr std::size_t kBaseColourOffset = 2;
constexpr std::uint32_t base_colour(std::uint32_t entry) { return entry >> 16; }

// The bank seen by a palette service: its flags and its palette area.
class PaletteArea {
public:
    explicit PaletteArea(void* bank)
        : base_(static_cast<std::uint8_t*>(bank)), flags_(load_u32(base_)) {}

    std::uint32_t flags() const { return flags_; }
    bool has(std::uint32_t bits) const { return (flags_ & bits) != 0; }
    bool has_palette() const { return has(kPaletteBits); }
    std::uint8_t* entries() const { return base_ + bank::kPaletteOffset; }
    void set_flags(std::uint32_t flags) {
        flags_ = flags;
        store_u32(base_, flags);
    }

    // The colours a service reads when the caller gives no source: the
    // palette itself, or on a converted 32-bit palette its base colours.
    // A service that handles a converted palette with both palette bits as
    // 16-bit entries reads from the same place, inside the 1024-byte area.
    const std::uint8_t* own_source() const {
        return has(bank::kPalConv) ? entries() + kBaseColourOffset : entries();
    }
    const std::uint8_t* source_or_own(const void* source) const {
        return source != nullptr ? static_cast<const std::uint8_t*>(source) : own_source();
    }

private:
    std::uint8_t* base_;
    std::uint32_t flags_;
};

}  // namespace sprdll::palette
