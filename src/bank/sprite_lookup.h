// Finding a sprite's record: for a drawing or collision call the index
// against the count, the empty slot, the default position, and the refusal
// of two-level banks, which the operations test at different points of the
// walk; the same steps for the query services; and an element of a
// two-level bank.
#pragma once

#include <cstdint>
#include <optional>

#include "bank/bank_view.h"

namespace sprdll::bank {

enum class LookupStatus { kFound, kRefused, kEmptySlot };

struct SpriteLookup {
    LookupStatus status;
    const std::uint8_t* record;  // header, after any default position
    Position position;
};

// When the two-level bank is refused.
enum class SpwCheck {
    kAfterSlot,    // an empty slot of a two-level bank still counts as empty
    kBeforeSlot,   // a two-level bank is refused before its slot is read
};

// The record index entry `index` names, or nothing for an empty slot. The
// index must be below the count.
inline std::optional<IndexedRecord> slot_record(const BankView& bank, std::uint32_t index) {
    const std::uint32_t entry = bank.entry(index);
    if (entry == 0) return std::nullopt;
    return record_at(bank, entry);
}

template <SpwCheck kSpwCheck>
SpriteLookup find_sprite(const BankView& bank, std::uint32_t index, std::int32_t x,
                         std::int32_t y) {
    if (index >= bank.count()) return {LookupStatus::kRefused, nullptr, {}};
    if (kSpwCheck == SpwCheck::kBeforeSlot && bank.has(kSpw)) {
        return {LookupStatus::kRefused, nullptr, {}};
    }
    const std::optional<IndexedRecord> r = slot_record(bank, index);
    if (!r) return {LookupStatus::kEmptySlot, nullptr, {}};
    if (kSpwCheck == SpwCheck::kAfterSlot && bank.has(kSpw)) {
        return {LookupStatus::kRefused, nullptr, {}};
    }
    return {LookupStatus::kFound, r->record.header(), resolve_position(bank, *r, x, y)};
}

// For the query and hot-spot services: the record of sprite `index` of a
// one-level bank, or nothing when the index is not below the count, the
// slot is empty or the bank is a two-level one (its index leads to
// sub-tables, not records).
inline std::optional<IndexedRecord> find_one_level_record(const BankView& bank,
                                                          std::uint32_t index) {
    if (bank.has(kSpw) || index >= bank.count()) return std::nullopt;
    return slot_record(bank, index);
}

// The record of an element of a group of a two-level bank, or nothing when
// the group is not below the count or the element entry is empty. The
// sub-table holds no count: the element index is not bounded. Records of a
// two-level bank never carry a default position.
inline std::optional<RecordView> find_element_record(const BankView& bank, std::uint32_t group,
                                                     std::uint32_t element) {
    if (group >= bank.count()) return std::nullopt;
    const std::uint32_t entry = bank.element_entry(group, element);
    if (entry == 0) return std::nullopt;
    return RecordView(bank.sub_table(group) + entry);
}

}  // namespace sprdll::bank
