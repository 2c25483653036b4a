// What kind of bank the encoder builds: line coding, colour source, default
// positions, one or two index levels, and the flags word that says so; and
// how the sprites' blend colours are given.
#pragma once

#include <cstdint>

#include "sprdll/bank_kind.h"
#include "sprdll/encoder/colour16.h"

namespace sprdll::encoder {

using bank::ColourSource;
using bank::is_direct;
using bank::LineCoding;

enum class BlendColours : std::uint8_t {
    // Edge pixels carry their straight (unweighted) colour; the encoder
    // weights them where the 16-bit routines need it (16-bit palettes and
    // direct 16-bit colours, in the layout's 16-bit format).
    kStraight,
    // Edge pixels carry the value to store, used as it is: for tools that
    // already have stored values, such as banks read back.
    kStored,
};

struct BankLayout {
    LineCoding coding = LineCoding::kTwoKind;
    ColourSource source = ColourSource::kPal16;
    bool default_positions = false;  // single-level banks only
    bool two_level = false;
    BlendColours blend = BlendColours::kStraight;
    Format16 format16 = Format16::k565;  // of 16-bit palettes and direct 16-bit colours
};

constexpr std::uint32_t bank_flags(const BankLayout& layout) {
    return bank::flags_of(layout.coding) | bank::flags_of(layout.source) |
           (layout.default_positions ? SPRF_DEFPOS : 0u) | (layout.two_level ? SPRF_SPW : 0u);
}

namespace layout_detail {
// Every layout's flag word reads back as the coding and colour source it
// was made from.
constexpr bool flags_describe_layouts() {
    for (LineCoding coding :
         {LineCoding::kTwoKind, LineCoding::kFourKind, LineCoding::kFourKindHalf}) {
        for (ColourSource source : {ColourSource::kPal16, ColourSource::kPal32,
                                    ColourSource::kDirect16, ColourSource::kDirect32}) {
            const std::uint32_t flags = bank_flags({coding, source, true, false});
            if (bank::line_coding_of(flags) != coding || bank::colour_source_of(flags) != source) {
                return false;
            }
        }
    }
    return true;
}
static_assert(flags_describe_layouts());
}  // namespace layout_detail

// Whether the encoder weights the layout's blend colours before storing them.
constexpr bool weights_blend_colours(const BankLayout& layout) {
    return layout.blend == BlendColours::kStraight &&
           (layout.source == ColourSource::kPal16 || layout.source == ColourSource::kDirect16);
}

// Bytes one colour takes in a line: an index, or a 16- or 32-bit colour.
constexpr unsigned colour_bytes(ColourSource source) {
    return source == ColourSource::kDirect16 ? 2u : source == ColourSource::kDirect32 ? 4u : 1u;
}

const char* coding_name(LineCoding coding);

}  // namespace sprdll::encoder
