// The validator as the tool calls it: one function, so that the tool can
// move to the validator's C entry point in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sprtool {

struct BankCheck {
    bool valid = false;
    bool elements_checked = true;  // false: a two-level bank given without group sizes
    std::string message;           // one line; empty for a valid bank
};

BankCheck check_bank(const std::uint8_t* bank, std::size_t size,
                     const std::vector<std::uint32_t>& group_sizes);

}  // namespace sprtool
