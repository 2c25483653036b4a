// Walking a bank: the index, its entries, records and their lines.
#pragma once

#include <cstdint>

#include "bank/bank_flags.h"
#include "core/bytes.h"

namespace sprdll::bank {

// Record header fields, offsets from the header's first byte.
inline constexpr std::size_t kRecordHeaderBytes = 8;
inline constexpr std::size_t kDefaultPositionBytes = 4;

class RecordView {
public:
    explicit RecordView(const std::uint8_t* header) : header_(header) {}

    const std::uint8_t* header() const { return header_; }
    std::uint16_t width() const { return load_u16(header_); }
    std::uint16_t height() const { return load_u16(header_ + 2); }
    std::int16_t hot_x() const { return load_i16(header_ + 4); }
    std::int16_t hot_y() const { return load_i16(header_ + 6); }

    // Entry i of the line offset table.
    std::uint32_t line_offset(std::uint32_t i) const { return load_u32(offset_entry(i)); }
    // Where entry i is stored.
    const std::uint8_t* offset_entry(std::uint32_t i) const {
        return header_ + kRecordHeaderBytes + 4u * std::size_t{i};
    }
    // First byte of line 0.
    const std::uint8_t* line_data() const {
        return header_ + kRecordHeaderBytes + 4u * std::size_t{height()};
    }
    const std::uint8_t* line(std::uint32_t i) const { return line_data() + line_offset(i); }

private:
    const std::uint8_t* header_;
};

class BankView {
public:
    explicit BankView(const void* bank) : base_(static_cast<const std::uint8_t*>(bank)) {}

    const std::uint8_t* base() const { return base_; }
    std::uint32_t flags() const { return load_u32(base_); }
    bool has(std::uint32_t bits) const { return (flags() & bits) != 0; }
    // The palette address handed to drawing routines, palette or not.
    const std::uint8_t* palette() const { return base_ + kPaletteOffset; }
    std::uint32_t count() const { return load_u32(base_ + count_offset(flags())); }
    // First index entry: offsets count from here.
    const std::uint8_t* index() const { return base_ + count_offset(flags()) + 4; }
    std::uint32_t entry(std::uint32_t i) const { return load_u32(index() + 4u * std::size_t{i}); }
    const std::uint8_t* at(std::uint32_t offset) const { return index() + offset; }

    // Entry of element e in the sub-table of group g (two-level banks).
    std::uint32_t element_entry(std::uint32_t group, std::uint32_t element) const {
        return load_u32(sub_table(group) + 4u * std::size_t{element});
    }
    const std::uint8_t* sub_table(std::uint32_t group) const { return at(entry(group)); }

private:
    const std::uint8_t* base_;
};

// A record reached through an index entry, with its optional default
// position in front.
struct IndexedRecord {
    RecordView record;
    std::uint16_t default_x;
    std::uint16_t default_y;
};

// Steps over the default position when the bank has one.
inline IndexedRecord record_at(const BankView& bank, std::uint32_t entry) {
    const std::uint8_t* p = bank.at(entry);
    if (bank.has(kDefPos)) {
        return {RecordView(p + kDefaultPositionBytes), load_u16(p), load_u16(p + 2)};
    }
    return {RecordView(p), 0, 0};
}

// The marker x that asks for the record's default position.
inline constexpr std::int32_t kDefaultPositionMarker = SPRDLL_DEFAULT_POSITION;

struct Position {
    std::int32_t x;
    std::int32_t y;
};

// Replaces (x, y) by the default position when the bank stores one and x is
// the marker.
inline Position resolve_position(const BankView& bank, const IndexedRecord& r, std::int32_t x,
                                 std::int32_t y) {
    if (bank.has(kDefPos) && x == kDefaultPositionMarker) return {r.default_x, r.default_y};
    return {x, y};
}

}  // namespace sprdll::bank
