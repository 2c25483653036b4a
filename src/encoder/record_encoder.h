// One sprite as a record: optional default position, header, line offset
// table, then the lines. Direct-colour records keep every line's control
// stream after the last line's pixel stream, in line order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sprdll/encoder/bank_layout.h"
#include "sprdll/encoder/sprite.h"

namespace sprdll::encoder {

// Checks the sprite (check_sprite) and encodes it; errors name `name`.
std::vector<std::uint8_t> encode_record(const Sprite& sprite, const BankLayout& layout,
                                        const std::string& name);

}  // namespace sprdll::encoder
