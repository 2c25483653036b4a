// Finding a sprite of a single-level bank for a drawing or collision call:
// the index against the count, the empty slot, the default position, and
// the refusal of two-level banks, which the operations test at different
// points of the walk.
#pragma once

#include <cstdint>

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

template <SpwCheck kSpwCheck>
SpriteLookup find_sprite(const BankView& bank, std::uint32_t index, std::int32_t x,
                         std::int32_t y) {
    if (index >= bank.count()) return {LookupStatus::kRefused, nullptr, {}};
    if (kSpwCheck == SpwCheck::kBeforeSlot && bank.has(kSpw)) {
        return {LookupStatus::kRefused, nullptr, {}};
    }
    const std::uint32_t entry = bank.entry(index);
    if (entry == 0) return {LookupStatus::kEmptySlot, nullptr, {}};
    const IndexedRecord r = record_at(bank, entry);
    if (kSpwCheck == SpwCheck::kAfterSlot && bank.has(kSpw)) {
        return {LookupStatus::kRefused, nullptr, {}};
    }
    return {LookupStatus::kFound, r.record.header(), resolve_position(bank, r, x, y)};
}

}  // namespace sprdll::bank
