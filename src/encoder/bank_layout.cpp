#include "encoder/bank_layout.h"

#include "bank/bank_flags.h"

namespace sprdll::encoder {
namespace {

std::uint32_t coding_flags(LineCoding coding) {
    switch (coding) {
    case LineCoding::kTwoKind: return bank::kRuns;
    case LineCoding::kFourKind: return bank::kRuns | bank::kBlend;
    case LineCoding::kFourKindHalf: break;
    }
    return bank::kRuns | bank::kBlend | bank::kHalfShade;
}

std::uint32_t source_flags(ColourSource source) {
    switch (source) {
    case ColourSource::kPal16: return bank::kIndexed | bank::kPal16;
    case ColourSource::kPal32: return bank::kIndexed | bank::kPal32;
    case ColourSource::kDirect16: return bank::kDirect16;
    case ColourSource::kDirect32: break;
    }
    return bank::kDirect32;
}

}  // namespace

std::uint32_t bank_flags(const BankLayout& layout) {
    return coding_flags(layout.coding) | source_flags(layout.source) |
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
