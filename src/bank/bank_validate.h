// Checks that a block of bytes is a well-formed bank, for tools and tests.
// The drawing and query calls never validate; this is for the programs that
// produce or inspect banks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sprdll::bank {

// Returns an empty string for a well-formed bank, else one line naming the
// first fault found: flags that select no coding or colour source, offsets
// out of range, records of zero size, lines that run past the bank, cover
// more than the width or hold a level above 31, and line offset tables
// that disagree with the decoded line lengths.
//
// A two-level bank's sub-tables carry no count, so their elements are
// walked only when `group_sizes` gives the element count of every group;
// without it only the group offsets are checked.
std::string validate_bank(const void* bank, std::size_t size,
                          const std::vector<std::uint32_t>& group_sizes = {});

// The fault of a flags word alone, or an empty string.
std::string validate_flags(std::uint32_t flags);

}  // namespace sprdll::bank
