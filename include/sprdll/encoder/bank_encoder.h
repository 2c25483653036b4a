// Builds sprite banks from sprites described pixel by pixel.
//
//   BankEncoder encoder({LineCoding::kFourKind, ColourSource::kPal16});
//   encoder.set_palette16(palette);
//   encoder.add_sprite(sprite);
//   std::vector<std::uint8_t> bank = encoder.build();
//
// Choices: runs are as long as the count field of the context they are read
// in allows (a longer run is split into runs of the same kind); trailing
// transparent pixels are not coded; consecutive shade pixels of one level
// form one run. The bank is laid out as flags, palette, count, index, then
// the records in slot order (two-level banks: each group's sub-table
// followed by its records). Records are not padded or aligned.
//
// Edge pixels give straight colours: for 16-bit palettes and direct 16-bit
// colours the encoder stores them weighted by their level, as the 16-bit
// routines need (colour16.h); a 16-bit palette gets extra entries for the
// weighted colours, in entries that no opaque pixel uses. A layout with
// BlendColours::kStored stores every colour as given.
//
// Every invalid input throws EncodeError naming the sprite and the fault.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "sprdll/encoder/bank_layout.h"
#include "sprdll/encoder/encode_error.h"
#include "sprdll/encoder/sprite.h"

namespace sprdll::encoder {

class BankEncoder {
public:
    // Throws for default positions in a two-level bank.
    explicit BankEncoder(const BankLayout& layout);

    const BankLayout& layout() const { return layout_; }
    std::uint32_t flags() const { return bank_flags(layout_); }

    // The palette of a paletted bank, entries in the width the layout
    // stores (16-bit entries in the layout's 16-bit format); unset entries
    // are 0. Throws for the other width or a direct bank.
    void set_palette16(const std::array<std::uint16_t, 256>& palette);
    void set_palette32(const std::array<std::uint32_t, 256>& palette);

    // Single-level banks: the next slot. Sprites are checked when added
    // (check_sprite) and encoded by build().
    void add_sprite(const Sprite& sprite);
    void add_empty_slot();

    // Two-level banks: the next group, empty elements as std::nullopt.
    void add_group(const std::vector<std::optional<Sprite>>& elements);

    // Index entries so far: slots, or groups.
    std::size_t count() const;

    // Throws EncodeError when weighted blend colours do not fit the palette.
    std::vector<std::uint8_t> build() const;

private:
    using Record = std::vector<std::uint8_t>;  // empty: an empty slot or element
    using Entry = std::optional<Sprite>;      // nullopt: an empty slot or element

    void require_levels(bool two_level, const char* call) const;
    void append_groups(std::vector<std::uint8_t>& out, std::size_t index,
                       const std::vector<std::vector<Record>>& groups) const;

    BankLayout layout_;
    std::array<std::uint16_t, 256> palette16_{};
    std::array<std::uint32_t, 256> palette32_{};
    std::vector<Entry> slots_;
    std::vector<std::vector<Entry>> groups_;
};

}  // namespace sprdll::encoder
