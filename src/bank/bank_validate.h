// Checks that a block of bytes is a well-formed bank, for tools and tests.
// The drawing and query calls never validate; this is for the programs that
// produce or inspect banks. (C programs: include/sprdll_validate.h.)
//
// What an accepted bank promises: it can be handed to every one of the 25
// calls, with any sprite number below the count, any position, scaled size,
// opacity and strength, in every mode, without a read or write outside the
// bank, the clip rectangle or the library's tables, and it stays accepted
// after the calls that write into it (MOD_SPROFF, CONV_SPR32_64 and the
// palette calls). The caller's part of the bargain:
// - on a two-level bank, element numbers stay below the group sizes the
//   bank was checked with (a sub-table holds no count, so the library
//   cannot bound them);
// - every target has a positive pitch and its clip rectangle lies inside
//   its buffer;
// - palette sources and save areas hold a whole palette (1024 bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sprdll::bank {

enum class BankVerdict : std::int32_t {
    kValid = 0,
    kInvalid = 1,
    // A two-level bank checked without group sizes: its index and group
    // offsets are sound, but not one element was looked at.
    kElementsUnchecked = 2,
};

struct BankCheck {
    BankVerdict verdict;
    // Empty only for kValid; otherwise one line: what was looked at (flags,
    // count, index, sprite N, group N, group N element M), the line, the
    // bank offset of the fault and the rule it breaks.
    std::string message;
};

// The rules: flags select one coding and one colour source; the count,
// index, records, line offset tables and lines lie inside the bank; records
// are at least 1 x 1; a line's runs cover at most the width and hold no
// level above 31; each line starts where the line offset table says; and no
// two structures share a byte (index, sub-tables, record prefixes and
// headers, line offset tables, lines, and every direct line's pixel stream
// and control stream), so that no write by one call can change what another
// structure says.
//
// A two-level bank's sub-tables hold no count: its elements are checked
// only when `group_sizes` gives the element count of every group; without
// it the verdict is kElementsUnchecked.
BankCheck check_bank(const void* bank, std::size_t size,
                     const std::vector<std::uint32_t>& group_sizes = {});

// The pointer form, for the C entry point: no sizes when `group_sizes` is
// null, else `group_count` of them.
BankCheck check_bank(const void* bank, std::size_t size, const std::uint32_t* group_sizes,
                     std::size_t group_count);

// check_bank's message: empty only for a bank whose every record was
// checked and found well-formed.
std::string validate_bank(const void* bank, std::size_t size,
                          const std::vector<std::uint32_t>& group_sizes = {});

// The fault of a flags word alone, or an empty string.
std::string validate_flags(std::uint32_t flags);

}  // namespace sprdll::bank
