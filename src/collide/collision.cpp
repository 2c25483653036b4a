#include "collide/collision.h"

#include <array>
#include <cstddef>
#include <optional>

#include "bank/sprite_lookup.h"

namespace sprdll::collide {

namespace {

using bank::LineCoding;

using CollideTest = std::int32_t (*)(const bank::RecordView& record, const std::int32_t point[2],
                                     std::int32_t x, std::int32_t y);

// The members that read one coding, by where the lines keep their control
// bytes; null refuses. Direct lines are read as 16-bit ones: only their
// control stream is walked, never the colours.
struct LayoutRow {
    CollideTest indexed;
    CollideTest direct;
};

template <class Coding>
inline constexpr LayoutRow kReadAs{&CollideMember<Coding, bank::IndexedLine>::test,
                                   &CollideMember<Coding, bank::DirectLine<2>>::test};
inline constexpr LayoutRow kRefused{nullptr, nullptr};

// One call's members, by the coding its rule reads from the bank's flags.
using MemberTable = std::array<LayoutRow, 3>;

constexpr std::size_t row_of(LineCoding coding) { return static_cast<std::size_t>(coding); }

// SPR_COLLISION keys by blend_first_coding(): sprites of two-kind banks are
// never tested.
constexpr MemberTable kSpriteMembers = {
    kRefused,                       // kTwoKind
    kReadAs<bank::FourKind>,        // kFourKind
    kReadAs<bank::FourKindHalf>,    // kFourKindHalf
};

// SPW_COLLISION keys by line_coding_of(): element lines are read as
// four-kind lines, so a bank of any other coding is refused (a two-kind
// line read that way would run past its end).
constexpr MemberTable kElementMembers = {
    kRefused,                 // kTwoKind
    kReadAs<bank::FourKind>,  // kFourKind
    kRefused,                 // kFourKindHalf
};

// Collision's choice of layout: palette indices win, then 16-bit direct
// colours; a bank with neither bit is refused.
constexpr CollideTest member_of(const MemberTable& table, LineCoding coding, std::uint32_t flags) {
    const LayoutRow& row = table[row_of(coding)];
    if ((flags & bank::Indexed::kFlags) != 0) return row.indexed;
    if ((flags & bank::Direct16::kFlags) != 0) return row.direct;
    return nullptr;
}

constexpr CollideTest sprite_member(std::uint32_t flags) {
    return member_of(kSpriteMembers, bank::blend_first_coding(flags), flags);
}

constexpr CollideTest element_member(std::uint32_t flags) {
    return member_of(kElementMembers, bank::line_coding_of(flags), flags);
}

static_assert(row_of(LineCoding::kTwoKind) == 0 && row_of(LineCoding::kFourKind) == 1 &&
              row_of(LineCoding::kFourKindHalf) == 2);

// Worked selections.
constexpr std::uint32_t flags_of(LineCoding coding, bank::ColourSource source) {
    return bank::flags_of(coding) | bank::flags_of(source);
}
using bank::ColourSource;
static_assert(sprite_member(flags_of(LineCoding::kFourKind, ColourSource::kPal16)) ==
              &CollideFourIndexed::test);
static_assert(sprite_member(flags_of(LineCoding::kFourKindHalf, ColourSource::kPal32)) ==
              &CollideHalfIndexed::test);
static_assert(sprite_member(flags_of(LineCoding::kFourKind, ColourSource::kDirect16)) ==
              &CollideFourDirect::test);
static_assert(sprite_member(flags_of(LineCoding::kFourKindHalf, ColourSource::kDirect16)) ==
              &CollideHalfDirect::test);
static_assert(sprite_member(flags_of(LineCoding::kTwoKind, ColourSource::kPal16)) == nullptr);
static_assert(sprite_member(flags_of(LineCoding::kFourKind, ColourSource::kDirect32)) == nullptr);
// The half-shade bit without the blend bit: two-kind lines, never tested.
static_assert(sprite_member(flags_of(LineCoding::kTwoKind, ColourSource::kPal16) |
                            SPRF_HALFSHADE) == nullptr);
// Only four-kind elements are tested.
static_assert(element_member(flags_of(LineCoding::kTwoKind, ColourSource::kPal16)) == nullptr);
static_assert(element_member(flags_of(LineCoding::kFourKind, ColourSource::kDirect16)) ==
              &CollideFourDirect::test);
static_assert(element_member(flags_of(LineCoding::kFourKindHalf, ColourSource::kPal16)) ==
              nullptr);

}  // namespace

std::int32_t sprite_collision(const void* bank_bytes, const std::int32_t point[2], std::int32_t x,
                              std::int32_t y, std::uint32_t index) {
    const bank::BankView bank(bank_bytes);
    const bank::SpriteLookup s = bank::find_sprite<bank::SpwCheck::kBeforeSlot>(bank, index, x, y);
    // Refused and empty slots are misses.
    if (s.status != bank::LookupStatus::kFound) return SPRDLL_MISS;
    const CollideTest test = sprite_member(bank.flags());
    if (test == nullptr) return SPRDLL_MISS;
    return test(bank::RecordView(s.record), point, s.position.x, s.position.y);
}

std::int32_t element_collision(const void* bank_bytes, const std::int32_t point[2],
                               std::uint32_t group, std::uint32_t element) {
    const bank::BankView bank(bank_bytes);
    const CollideTest test = element_member(bank.flags());
    if (test == nullptr || !bank.has(bank::kSpw)) return SPRDLL_MISS;
    const std::optional<bank::RecordView> record = bank::find_element_record(bank, group, element);
    if (!record) return SPRDLL_MISS;
    // Elements sit at (0, 0).
    return test(*record, point, 0, 0);
}

}  // namespace sprdll::collide
