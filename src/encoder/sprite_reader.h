// Reading a record back into a Sprite: the encoder's inverse, for tools,
// tests and dumps. Paletted banks give palette indices as colours.
#pragma once

#include <cstdint>

#include "bank/bank_view.h"
#include "sprdll/encoder/sprite.h"

namespace sprdll::encoder {

// Decodes every line of the record with the coding and colour layout of
// `flags`. The record is trusted (validate untrusted banks first), except
// that pixels beyond the width are dropped, never written.
Sprite read_sprite(std::uint32_t flags, const bank::IndexedRecord& record);

}  // namespace sprdll::encoder
