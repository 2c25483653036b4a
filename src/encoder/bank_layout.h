// What kind of bank the encoder builds: line coding, colour source, default
// positions, one or two index levels, and the flags word that says so.
#pragma once

#include <cstdint>

namespace sprdll::encoder {

enum class LineCoding { kTwoKind, kFourKind, kFourKindHalf };
enum class ColourSource { kPal16, kPal32, kDirect16, kDirect32 };

struct BankLayout {
    LineCoding coding = LineCoding::kTwoKind;
    ColourSource source = ColourSource::kPal16;
    bool default_positions = false;  // single-level banks only
    bool two_level = false;
};

std::uint32_t bank_flags(const BankLayout& layout);

constexpr bool is_direct(ColourSource source) {
    return source == ColourSource::kDirect16 || source == ColourSource::kDirect32;
}

// Bytes one colour takes in a line: an index, or a 16- or 32-bit colour.
constexpr unsigned colour_bytes(ColourSource source) {
    return source == ColourSource::kDirect16 ? 2u : source == ColourSource::kDirect32 ? 4u : 1u;
}

const char* coding_name(LineCoding coding);

}  // namespace sprdll::encoder
