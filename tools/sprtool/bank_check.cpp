#include "bank_check.h"

#include "bank/bank_flags.h"
#include "bank/bank_validate.h"
#include "core/bytes.h"

namespace sprtool {

// The validator's C++ entry point. When include/sprdll_validate.h is
// available, this becomes sprdll_validate_bank (SPRDLL_BANK_VALID,
// SPRDLL_BANK_INVALID, SPRDLL_BANK_ELEMENTS_UNCHECKED) and nothing else
// changes.
BankCheck check_bank(const std::uint8_t* bank, std::size_t size,
                     const std::vector<std::uint32_t>& group_sizes) {
    BankCheck check;
    check.message = sprdll::bank::validate_bank(bank, size, group_sizes);
    check.valid = check.message.empty();
    check.elements_checked = !(check.valid && size >= 4 &&
                               (sprdll::load_u32(bank) & SPRF_SPW) != 0 && group_sizes.empty());
    return check;
}

}  // namespace sprtool
