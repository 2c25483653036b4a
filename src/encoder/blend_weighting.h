// Straight blend colours to the stored form the 16-bit routines need.
// Direct 16-bit colours are weighted in place. A 16-bit palette gets one
// entry per distinct weighted colour that edge pixels need, in the entries
// no opaque pixel uses (an entry already holding that value is shared), and
// edge pixels are pointed at them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sprdll/encoder/bank_layout.h"
#include "sprdll/encoder/sprite.h"

namespace sprdll::encoder {

// Rewrites the edge pixels of `sprites` (and `palette` for a 16-bit palette
// bank) when weights_blend_colours(layout); else changes nothing. Throws
// EncodeError when the weighted colours do not fit the free palette entries.
void weight_blend_colours(const BankLayout& layout, std::array<std::uint16_t, 256>& palette,
                          const std::vector<Sprite*>& sprites);

}  // namespace sprdll::encoder
