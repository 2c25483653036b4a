// What a bank layout can hold, checked before a sprite is encoded.
#pragma once

#include <string>

#include "sprdll/encoder/bank_layout.h"
#include "sprdll/encoder/sprite.h"

namespace sprdll::encoder {

// Whether lines of `coding` have a run for pixels of `kind`.
bool coding_holds(LineCoding coding, PixelKind kind);

// Throws EncodeError, its message starting with `name`, for an empty sprite,
// a pixel count that does not match the size, a pixel kind the coding has
// no run for, a level above 31, or a colour wider than the source stores.
void check_sprite(const Sprite& sprite, const BankLayout& layout, const std::string& name);

}  // namespace sprdll::encoder
