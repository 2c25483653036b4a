// Finding the record of a sprite for the query, hot-spot and collision
// services: the index bound, empty slots, and the two-level sub-tables.
#pragma once

#include <cstdint>
#include <optional>

#include "bank/bank_view.h"

namespace sprdll::bank {

// The record of sprite `index` of a one-level bank, or nothing when the
// index is not below the count or the slot is empty. A two-level bank is
// refused too: its index leads to sub-tables, not records.
inline std::optional<IndexedRecord> find_one_level_record(const BankView& bank,
                                                          std::uint32_t index) {
    if (bank.has(kSpw)) return std::nullopt;
    if (index >= bank.count()) return std::nullopt;
    const std::uint32_t entry = bank.entry(index);
    if (entry == 0) return std::nullopt;
    return record_at(bank, entry);
}

// The record of an element of a group of a two-level bank, or nothing when
// the group is not below the count or the element entry is empty. Records
// of a two-level bank never carry a default position.
inline std::optional<RecordView> find_element_record(const BankView& bank, std::uint32_t group,
                                                     std::uint32_t element) {
    if (group >= bank.count()) return std::nullopt;
    const std::uint32_t entry = bank.element_entry(group, element);
    if (entry == 0) return std::nullopt;
    return RecordView(bank.sub_table(group) + entry);
}

}  // namespace sprdll::bank
