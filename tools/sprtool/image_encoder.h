// Images into one bank: the encode command's work, also used by the gallery
// and the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "file_io.h"
#include "png_io.h"
#include "sprdll/encoder/bank_layout.h"

namespace sprtool {

using sprdll::encoder::ColourSource;
using sprdll::encoder::Format16;
using sprdll::encoder::LineCoding;

struct HotSpotRule {
    enum Kind { kGiven, kCentre, kBottom } kind = kGiven;
    std::int32_t x = 0, y = 0;  // kGiven
    // centre: (w / 2, h / 2); bottom: the bottom row's centre, (w / 2, h - 1).
    std::pair<std::int32_t, std::int32_t> apply(std::uint32_t width, std::uint32_t height) const;
};

struct SpriteInput {
    std::string name;  // the image file, for messages
    Image image;
    std::optional<Image> mask;
    std::string mask_name;
    HotSpotRule hot_spot;
    std::optional<std::pair<std::uint16_t, std::uint16_t>> position;  // default position
};

struct EncodeSettings {
    std::optional<LineCoding> coding;   // default: four-kind when needed, else two-kind
    std::optional<ColourSource> source;  // default: a palette when 256 colours fit
    std::optional<Format16> format;     // 16-bit sources; default 5:6:5
    bool quantise = false;              // reduce to what a palette holds instead of failing
};

struct EncodeResult {
    Bytes bank;
    LineCoding coding;
    ColourSource source;
    Format16 format;
    std::size_t colours;  // distinct colours of the images, in the source's precision
    std::size_t palette_entries;  // colours kept in a palette (before weighted entries)
};

// Single-level banks: one group, and `two_level` false; entries may be
// empty slots. Throws ToolError naming the image at fault.
EncodeResult encode_images(const std::vector<std::vector<std::optional<SpriteInput>>>& groups,
                           bool two_level, const EncodeSettings& settings);

}  // namespace sprtool
