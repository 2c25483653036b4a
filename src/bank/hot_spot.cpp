// Reading and moving a sprite's hot spot.
#include "bank/queries.h"

#include "bank/sprite_lookup.h"

namespace sprdll::bank {

namespace {
inline constexpr std::size_t kHotSpotOffset = 4;  // in the record header
}

void hot_spot(const void* bank, std::uint32_t index, std::int32_t* out) {
    const auto found = find_one_level_record(BankView(bank), index);
    if (!found) return;
    // The stored 16-bit values, zero-extended: a hot x of -5 reads 65531.
    const std::uint8_t* hot = found->record.header() + kHotSpotOffset;
    out[0] = load_u16(hot);
    out[1] = load_u16(hot + 2);
}

void move_hot_spot(void* bank, std::int32_t hot_x, std::int32_t hot_y, std::uint32_t index) {
    const auto found = find_one_level_record(BankView(bank), index);
    if (!found) return;
    // The record lies inside the caller's writable bank.
    auto* hot = const_cast<std::uint8_t*>(found->record.header()) + kHotSpotOffset;
    store_u16(hot, static_cast<std::uint16_t>(hot_x));
    store_u16(hot + 2, static_cast<std::uint16_t>(hot_y));
}

}  // namespace sprdll::bank
