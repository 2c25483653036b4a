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
// Blend colours are stored as given: a bank meant for the 16-bit modes
// wants them already weighted by their level.
//
// Every invalid input throws EncodeError naming the sprite and the fault.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "encoder/bank_layout.h"
#include "encoder/encode_error.h"
#include "encoder/sprite.h"

namespace sprdll::encoder {

class BankEncoder {
public:
    // Throws for default positions in a two-level bank.
    explicit BankEncoder(const BankLayout& layout);

    const BankLayout& layout() const { return layout_; }
    std::uint32_t flags() const { return bank_flags(layout_); }

    // The palette of a paletted bank, entries in the width the layout
    // stores; unset entries are 0. Throws for the other width or a direct
    // bank.
    void set_palette16(const std::array<std::uint16_t, 256>& palette);
    void set_palette32(const std::array<std::uint32_t, 256>& palette);

    // Single-level banks: the next slot.
    void add_sprite(const Sprite& sprite);
    void add_empty_slot();

    // Two-level banks: the next group, empty elements as std::nullopt.
    void add_group(const std::vector<std::optional<Sprite>>& elements);

    // Index entries so far: slots, or groups.
    std::size_t count() const;

    std::vector<std::uint8_t> build() const;

private:
    using Record = std::vector<std::uint8_t>;  // empty: an empty slot or element

    void require_levels(bool two_level, const char* call) const;
    void append_groups(std::vector<std::uint8_t>& out, std::size_t index) const;
    // Bytes of all records and sub-tables.
    std::size_t record_bytes() const;

    BankLayout layout_;
    std::vector<std::uint8_t> palette_;  // the palette area as stored
    std::vector<Record> slots_;
    std::vector<std::vector<Record>> groups_;
};

}  // namespace sprdll::encoder
