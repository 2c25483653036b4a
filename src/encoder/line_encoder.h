// Writing one line: each planned run split to fit the count field of the
// context it is read in (the first piece after the previous kind, the rest
// after their own kind), then the end code of the last context. Trailing
// transparency is never coded, so no end code follows a skip run and an
// all-transparent line is a lone end code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sprdll/encoder/bank_layout.h"
#include "sprdll/encoder/sprite.h"

namespace sprdll::encoder {

// Where a line's bytes go. Paletted lines keep everything in one sequence
// (pass the same vector twice); direct lines send control bytes and levels
// to the control stream and colours to the pixel stream.
class LineSink {
public:
    LineSink(ColourSource source, std::vector<std::uint8_t>& colours,
             std::vector<std::uint8_t>& controls)
        : colour_bytes_(encoder::colour_bytes(source)), colours_(colours), controls_(controls) {}

    void control(std::uint8_t byte) { controls_.push_back(byte); }
    void level(std::uint8_t level) { controls_.push_back(level); }
    // Little-endian, one, two or four bytes.
    void colour(std::uint32_t colour) {
        for (unsigned i = 0; i < colour_bytes_; ++i) {
            colours_.push_back(static_cast<std::uint8_t>(colour >> (8u * i)));
        }
    }

private:
    unsigned colour_bytes_;
    std::vector<std::uint8_t>& colours_;
    std::vector<std::uint8_t>& controls_;
};

// Encodes the `width` pixels of `row`; they must be valid for the coding.
void encode_line(const Pixel* row, std::size_t width, LineCoding coding, LineSink& sink);

}  // namespace sprdll::encoder
