#include "encoder/bank_layout.h"

#include "bank/bank_flags.h"

namespace sprdll::encoder {
std::uint32_t bank_flags(const BankLayout& layout) {
    return bank::flags_of(layout.coding) | bank::flags_of(layout.source) |
           (layout.default_positions ? bank::kDefPos : 0u) | (layout.two_level ? bank::kSpw : 0u);
}

const char* coding_name(LineCoding coding) {
    switch (coding) {
    case LineCoding::kTwoKind: return "two-kind";
    case LineCoding::kFourKind: return "level-shade";
    case LineCoding::kFourKindHalf: break;
    }
    return "half-shade";
}

}  // namespace sprdll::encoder
