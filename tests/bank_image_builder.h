// Lays out sprite banks byte by byte for tests: flags, palette, count,
// index and records whose lines are given as explicit bytes. Also a guarded
// copy of an image, to show that a call writes nothing outside it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sprdll_test {

using Bytes = std::vector<std::uint8_t>;

// One record. Its height is the number of lines; each line is stored as
// given, back to back, and the trailer (control streams of direct-colour
// lines) follows the last line.
struct SpriteLayout {
    std::uint16_t width = 1;
    std::int16_t hot_x = 0;
    std::int16_t hot_y = 0;
    std::uint16_t default_x = 0;  // stored only in banks with SPRF_DEFPOS
    std::uint16_t default_y = 0;
    std::vector<Bytes> lines;
    Bytes trailer;
};

using Slot = std::optional<SpriteLayout>;  // nullopt: an empty slot

// A sprite of `height` lines that each hold only an end code.
SpriteLayout blank_sprite(std::uint16_t width, std::uint16_t height, std::int16_t hot_x = 0,
                        std::int16_t hot_y = 0);

// A direct 16-bit line: its pixel stream and its control stream.
struct Direct16Line {
    std::vector<std::uint16_t> colours;
    Bytes control;
};

// Lines of control offset and colours, with the control streams placed
// after the last line in line order.
SpriteLayout direct16_sprite(std::uint16_t width, const std::vector<Direct16Line>& lines);

// The palette area of `flags` filled with a pattern of distinct bytes.
Bytes patterned_palette(std::uint32_t flags);

// Flags, palette (patterned unless given), count, index, then the records
// in slot order.
Bytes one_level_bank(std::uint32_t flags, const std::vector<Slot>& slots, Bytes palette = {});

// Flags, palette (patterned unless given), group count, group index, the
// groups' sub-tables, then the records in group and element order. `flags`
// should hold SPRF_SPW.
Bytes two_level_bank(std::uint32_t flags, const std::vector<std::vector<Slot>>& groups,
                     Bytes palette = {});

// Bytes at [offset, offset + size) of an image.
Bytes slice(const Bytes& image, std::size_t offset, std::size_t size);

// Passes when both images are equal; otherwise names the first differing
// offset and how many bytes differ.
::testing::AssertionResult same_bytes(const Bytes& actual, const Bytes& expected);

// An image copied between two guard bands of a fill byte.
class GuardedImage {
public:
    static constexpr std::size_t kGuardBytes = 64;
    static constexpr std::uint8_t kGuardFill = 0xA5;

    explicit GuardedImage(const Bytes& image);
    std::uint8_t* data() { return buffer_.data() + kGuardBytes; }
    const std::uint8_t* data() const { return buffer_.data() + kGuardBytes; }
    Bytes image() const;
    bool guards_intact() const;

private:
    std::size_t size_;
    Bytes buffer_;
};

}  // namespace sprdll_test
