// Every offset of a bank is an unsigned 32-bit byte count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "sprdll/encoder/encode_error.h"

namespace sprdll::encoder {

// `value` as a stored offset; `what` names the sprite or table it belongs to.
inline std::uint32_t to_offset(std::size_t value, const std::string& what) {
    if (static_cast<std::uint64_t>(value) > std::numeric_limits<std::uint32_t>::max()) {
        throw EncodeError(what + ": offset " + std::to_string(value) +
                          " does not fit 32 bits (bank larger than 4 GiB)");
    }
    return static_cast<std::uint32_t>(value);
}

// Stores `value` as the offset at `at` of `out`.
inline void store_offset(std::vector<std::uint8_t>& out, std::size_t at, std::size_t value,
                         const std::string& what) {
    store_u32(out.data() + at, to_offset(value, what));
}

}  // namespace sprdll::encoder
