/* The validator's header compiles as strict C. */
#include "sprdll_validate.h"

/* If two compared codes were equal, the array size would be -1 and the compile would stop. */
typedef char results_are_distinct[SPRDLL_BANK_VALID != SPRDLL_BANK_INVALID &&
                                          SPRDLL_BANK_INVALID != SPRDLL_BANK_ELEMENTS_UNCHECKED
                                      ? 1
                                      : -1];

int32_t sprdll_c_validate_check(const void* bank, size_t size) {
    int32_t (*validate)(const void*, size_t, const uint32_t*, uint32_t, char*, size_t) =
        sprdll_validate_bank;
    char message[80];
    /* The count passed below must match this array's length. */
    const uint32_t sizes[2] = {2, 0};
    /* Yields 1 for SPRDLL_BANK_VALID alone; any other result gives 0. */
    return validate(bank, size, sizes, 2, message, sizeof message) == SPRDLL_BANK_VALID;
}
