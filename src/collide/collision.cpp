#include "collide/collision.h"

#include <optional>

#include "bank/sprite_lookup.h"

namespace sprdll::collide {

std::int32_t sprite_collision(const void* bank_bytes, const std::int32_t point[2], std::int32_t x,
                              std::int32_t y, std::uint32_t index) {
    const bank::BankView bank(bank_bytes);
    const bank::SpriteLookup s = bank::find_sprite<bank::SpwCheck::kBeforeSlot>(bank, index, x, y);
    // Refused, empty slot and two-kind banks are all misses.
    if (s.status != bank::LookupStatus::kFound || !bank.has(bank::kBlend)) return 0;
    const bank::RecordView record(s.record);
    const bool half = bank.has(bank::kHalfShade);
    const auto [px, py] = s.position;
    if (bank.has(bank::kIndexed)) {
        return half ? CollideHalfIndexed::test(record, point, px, py)
                    : CollideFourIndexed::test(record, point, px, py);
    }
    if (bank.has(bank::kDirect16)) {
        return half ? CollideHalfDirect::test(record, point, px, py)
                    : CollideFourDirect::test(record, point, px, py);
    }
    return 0;
}

std::int32_t element_collision(const void* bank_bytes, const std::int32_t point[2],
                               std::uint32_t group, std::uint32_t element) {
    const bank::BankView bank(bank_bytes);
    if (bank.has(bank::kHalfShade)) return 0;
    if (!bank.has(bank::kSpw)) return 0;
    // Element lines are read as four-kind lines: other codings are refused.
    if (!bank.has(bank::kBlend)) return 0;
    const std::optional<bank::RecordView> record = bank::find_element_record(bank, group, element);
    if (!record) return 0;
    // Elements sit at (0, 0).
    if (bank.has(bank::kIndexed)) return CollideFourIndexed::test(*record, point, 0, 0);
    if (bank.has(bank::kDirect16)) return CollideFourDirect::test(*record, point, 0, 0);
    return 0;
}

}  // namespace sprdll::collide
