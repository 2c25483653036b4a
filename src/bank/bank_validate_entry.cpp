// The validator's C entry point.
#include <algorithm>
#include <cstring>

#include "bank/bank_validate.h"
#include "sprdll_validate.h"

namespace {

using sprdll::bank::BankVerdict;
// The entry point returns the verdict by a plain cast, so a renumbering on either side must stop
// the build here.
static_assert(static_cast<int>(BankVerdict::kValid) == SPRDLL_BANK_VALID);
static_assert(static_cast<int>(BankVerdict::kInvalid) == SPRDLL_BANK_INVALID);
static_assert(static_cast<int>(BankVerdict::kElementsUnchecked) ==
              SPRDLL_BANK_ELEMENTS_UNCHECKED);

}  // namespace

extern "C" int32_t sprdll_validate_bank(const void* bank, size_t size,
                                        const uint32_t* group_sizes, uint32_t group_count,
                                        char* message, size_t message_capacity) {
    const sprdll::bank::BankCheck check =
        sprdll::bank::check_bank(bank, size, group_sizes, group_count);
    // A null buffer or zero capacity yields the verdict alone; the zero test also keeps the
    // subtraction below from wrapping round.
    if (message != nullptr && message_capacity != 0) {
        // Leaves room for the terminator: with capacity 8, a 20-character message is cut to 7 and
        // the zero goes to index 7.
        const std::size_t n = std::min(check.message.size(), message_capacity - 1);
        std::memcpy(message, check.message.data(), n);
        message[n] = '\0';
    }
    return static_cast<int32_t>(check.verdict);
}
