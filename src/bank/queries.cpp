// Entry count and sprite size.
#include "bank/queries.h"

#include "bank/sprite_lookup.h"

namespace sprdll::bank {

std::int32_t sprite_count(const void* bank) {
    return static_cast<std::int32_t>(BankView(bank).count());
}

void sprite_size(const void* bank, std::uint32_t index, std::int32_t* out) {
    // The lookup also refuses a two-level bank, so its sprites report {0, 0} just like an index
    // past the count or an empty slot.
    const auto found = find_one_level_record(BankView(bank), index);
    out[0] = found ? found->record.width() : 0;
    out[1] = found ? found->record.height() : 0;
}

}  // namespace sprdll::bank
