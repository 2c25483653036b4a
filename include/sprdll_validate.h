/*
 * sprdll - checking a sprite bank before it is drawn.
 *
 * The drawing calls trust their banks, as games expect. A bank read from a
 * file or received from elsewhere is checked once with
 * sprdll_validate_bank; a bank it reports valid can then be handed to every
 * call of sprdll.h with any sprite number below the count, any position,
 * scaled size, opacity and strength, in every mode, without a read or write
 * outside the bank, the clip rectangle or the library's tables, and it
 * stays valid after the calls that write into it (MOD_SPROFF,
 * CONV_SPR32_64 and the palette calls). The caller's part:
 *   - on a two-level bank (SPRF_SPW), element numbers stay below the group
 *     sizes the bank was checked with: a group's sub-table holds no count,
 *     so neither the library nor this check can bound them;
 *   - every TargetSurface has a positive pitch and a clip rectangle that
 *     lies inside its buffer;
 *   - palette sources and save areas hold a whole palette (1024 bytes).
 *
 * Part of the sprdll_validate static library, not of the shared library.
 */
#ifndef SPRDLL_VALIDATE_H
#define SPRDLL_VALIDATE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Results of sprdll_validate_bank. */
enum {
    SPRDLL_BANK_VALID = 0,
    SPRDLL_BANK_INVALID = 1,
    /* A two-level bank checked without group sizes: its index and group
     * offsets are sound, but no element was looked at. Not valid. */
    SPRDLL_BANK_ELEMENTS_UNCHECKED = 2
};

/* Checks the `size` bytes at `bank`. For a two-level bank, `group_sizes`
 * gives the number of elements of each of its `group_count` groups (which
 * must equal the bank's count); pass NULL when they are not known. Other
 * banks ignore both.
 *
 * Writes one line into `message` (at most `message_capacity` bytes, always
 * NUL-terminated, cut short when longer; nothing when the capacity is 0):
 * empty for a valid bank, else what was looked at (flags, count, index,
 * sprite N, group N, group N element M), the line, the bank offset and the
 * rule broken, for example
 *   "sprite 3, line 2, offset 0x4C: runs cover 9 pixels, wider than the sprite's 8"
 */
int32_t sprdll_validate_bank(const void* bank, size_t size, const uint32_t* group_sizes,
                             uint32_t group_count, char* message, size_t message_capacity);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* SPRDLL_VALIDATE_H */
