/*
 * Builds seeded one-level banks for each palette form: the colour source picks the stored palette,
 * then a conversion call or an added flag bit turns it into the derived forms.
 */
#include "palette_support.h"

#include "sprdll.h"

namespace conformance {

namespace {

TestBank four_kind_bank(Random& r, ColourSource source) {
    return random_bank(r, {LineCoding::kFourKind, source}, IndexForm::kOneLevel);
}

}  // namespace

TestBank palette_bank(const Api& api, Random& r, PaletteForm form) {
    switch (form) {
    case PaletteForm::kPal16: return four_kind_bank(r, ColourSource::kPal16);
    case PaletteForm::kPal16Converted: {
        TestBank bank = four_kind_bank(r, ColourSource::kPal16);
        api.SPR_CONVPAL32(bank.data());
        return bank;
    }
    case PaletteForm::kPal32: return four_kind_bank(r, ColourSource::kPal32);
    case PaletteForm::kPal32Converted: {
        TestBank bank = four_kind_bank(r, ColourSource::kPal32);
        api.SPR_CONVPAL16(bank.data());
        return bank;
    }
    case PaletteForm::kBothBits: {
        TestBank bank = four_kind_bank(r, ColourSource::kPal32);
        bank.set_flags(bank.flags() | SPRF_PAL16);
        return bank;
    }
    case PaletteForm::kNone: break;
    }
    return four_kind_bank(r, ColourSource::kDirect16);
}

// 1024 + 2 * 32 = 1088 bytes, each taking one draw from r, so adding or moving a buffer in a
// scenario changes its later random inputs.
PaletteBuffer::PaletteBuffer(Random& r) : bytes_(1024 + 2 * kGuardBytes) {
    for (auto& b : bytes_) b = r.byte();
}

}  // namespace conformance
