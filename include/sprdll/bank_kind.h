// The two axes of a bank's format: how its lines are coded and where a
// pixel's colour comes from, with the flag words that select each. Every
// part of sprdll that names a format (drawing, decoding, validating,
// encoding, the tools) uses these two enums and derives the flag words from
// them.
#pragma once

#include <cstdint>

#include "sprdll.h"

namespace sprdll::bank {

enum class LineCoding : std::uint8_t {
    kTwoKind,       // skip and copy runs
    kFourKind,      // skip, copy, blend and shade runs; a shade carries a level
    kFourKindHalf,  // as kFourKind, but a shade halves and carries no level
};

enum class ColourSource : std::uint8_t {
    kPal16,     // palette indices in the line, 256 16-bit colours
    kPal32,     // palette indices in the line, 256 32-bit colours
    kDirect16,  // 16-bit colours in a pixel stream beside the control stream
    kDirect32,  // 32-bit colours in a pixel stream beside the control stream
};

// The flag bits a bank sets for a coding.
constexpr std::uint32_t flags_of(LineCoding coding) {
    switch (coding) {
    case LineCoding::kTwoKind: return SPRF_RUNS;
    case LineCoding::kFourKind: return SPRF_RUNS | SPRF_BLEND;
    case LineCoding::kFourKindHalf: break;
    }
    return SPRF_RUNS | SPRF_BLEND | SPRF_HALFSHADE;
}

// The flag bits a bank sets for a colour source.
constexpr std::uint32_t flags_of(ColourSource source) {
    switch (source) {
    case ColourSource::kPal16: return SPRF_INDEXED | SPRF_PAL16;
    case ColourSource::kPal32: return SPRF_INDEXED | SPRF_PAL32;
    case ColourSource::kDirect16: return SPRF_DIRECT16;
    case ColourSource::kDirect32: break;
    }
    return SPRF_DIRECT32;
}

constexpr bool is_direct(ColourSource source) {
    return source == ColourSource::kDirect16 || source == ColourSource::kDirect32;
}

// Short names, as tools and test labels spell the two axes: "two", "four",
// "half"; "pal16", "pal32", "direct16", "direct32".
constexpr const char* short_name(LineCoding coding) {
    switch (coding) {
    case LineCoding::kTwoKind: return "two";
    case LineCoding::kFourKind: return "four";
    case LineCoding::kFourKindHalf: break;
    }
    return "half";
}

constexpr const char* short_name(ColourSource source) {
    switch (source) {
    case ColourSource::kPal16: return "pal16";
    case ColourSource::kPal32: return "pal32";
    case ColourSource::kDirect16: return "direct16";
    case ColourSource::kDirect32: break;
    }
    return "direct32";
}

// The coding a bank's lines are read with: half shades win over the blend bit.
constexpr LineCoding line_coding_of(std::uint32_t flags) {
    return (flags & SPRF_HALFSHADE) ? LineCoding::kFourKindHalf
           : (flags & SPRF_BLEND)   ? LineCoding::kFourKind
                                    : LineCoding::kTwoKind;
}

// The colour source a bank's lines are read with: 32-bit colours win over
// 16-bit ones, a 32-bit palette over a 16-bit one. Lines of indices read
// alike whatever the palette; a bank with neither palette bit reads as kPal16.
constexpr ColourSource colour_source_of(std::uint32_t flags) {
    return (flags & SPRF_DIRECT32)   ? ColourSource::kDirect32
           : (flags & SPRF_DIRECT16) ? ColourSource::kDirect16
           : (flags & SPRF_PAL32)    ? ColourSource::kPal32
                                     : ColourSource::kPal16;
}

static_assert(line_coding_of(flags_of(LineCoding::kFourKindHalf)) == LineCoding::kFourKindHalf);
static_assert(colour_source_of(flags_of(ColourSource::kPal32)) == ColourSource::kPal32);

}  // namespace sprdll::bank
