// What kind of bank the encoder builds: line coding, colour source, default
// positions, one or two index levels, and the flags word that says so.
#pragma once

#include <cstdint>

#include "sprdll/bank_kind.h"

namespace sprdll::encoder {

using bank::ColourSource;
using bank::is_direct;
using bank::LineCoding;

struct BankLayout {
    LineCoding coding = LineCoding::kTwoKind;
    ColourSource source = ColourSource::kPal16;
    bool default_positions = false;  // single-level banks only
    bool two_level = false;
};

std::uint32_t bank_flags(const BankLayout& layout);

// Bytes one colour takes in a line: an index, or a 16- or 32-bit colour.
constexpr unsigned colour_bytes(ColourSource source) {
    return source == ColourSource::kDirect16 ? 2u : source == ColourSource::kDirect32 ? 4u : 1u;
}

const char* coding_name(LineCoding coding);

}  // namespace sprdll::encoder
