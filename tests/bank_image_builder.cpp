/*
 * Builds sprite bank images as flat little-endian byte vectors by appending fields in file order
 * and filling in offsets once their targets are known. Both bank builders start from the flags and
 * palette, reserve a zeroed index, then append records and patch each slot with the distance from
 * its own table. Sprite layouts come from helpers that produce blank lines or direct 16-bit lines
 * with control streams. The comparison and guard-band code then lets a test check an image after a
 * call has worked on it.
 */
#include "bank_image_builder.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "bank/bank_flags.h"

namespace sprdll_test {

namespace {

// Low byte first, and bits above 15 are dropped: 0x1234 is stored as 34 12.
void put_u16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_u32(Bytes& out, std::uint32_t v) {
    put_u16(out, v & 0xFFFFu);
    put_u16(out, v >> 16);
}

// Overwrites four bytes that must already exist; nothing here grows the vector or checks `at`.
void patch_u32(Bytes& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The height is not a field of the layout but the line count, cut to 16 bits. Negative hot spots
// go out as two's complement, so -1 becomes FF FF.
void put_record(Bytes& out, const SpriteLayout& s, bool default_position) {
    if (default_position) {
        put_u16(out, s.default_x);
        put_u16(out, s.default_y);
    }
    put_u16(out, s.width);
    put_u16(out, static_cast<std::uint32_t>(s.lines.size()));
    put_u16(out, static_cast<std::uint16_t>(s.hot_x));
    put_u16(out, static_cast<std::uint16_t>(s.hot_y));
    // Line offsets count from the first line's first byte, just after this table: lines of 3, 5
    // and 2 bytes get 0, 3 and 8.
    std::uint32_t offset = 0;
    for (const Bytes& line : s.lines) {
        put_u32(out, offset);
        offset += static_cast<std::uint32_t>(line.size());
    }
    for (const Bytes& line : s.lines) out.insert(out.end(), line.begin(), line.end());
    out.insert(out.end(), s.trailer.begin(), s.trailer.end());
}

// Flags and palette; returns the image so far.
Bytes bank_start(std::uint32_t flags, Bytes palette) {
    Bytes out;
    put_u32(out, flags);
    // An empty palette means "use the pattern", so a caller can't get a bank without palette bytes
    // by passing an empty vector.
    if (palette.empty()) palette = patterned_palette(flags);
    out.insert(out.end(), palette.begin(), palette.end());
    return out;
}

}  // namespace

SpriteLayout blank_sprite(std::uint16_t width, std::uint16_t height, std::int16_t hot_x,
                        std::int16_t hot_y) {
    SpriteLayout s;
    s.width = width;
    s.hot_x = hot_x;
    s.hot_y = hot_y;
    s.lines.assign(height, Bytes{0x00});
    return s;
}

SpriteLayout direct16_sprite(std::uint16_t width, const std::vector<Direct16Line>& lines) {
    SpriteLayout s;
    s.width = width;
    // The total size of all lines is needed before the first is written, because every control
    // stream lies behind the last line.
    std::size_t lines_bytes = 0;
    for (const Direct16Line& l : lines) lines_bytes += 4 + 2 * l.colours.size();
    std::size_t line_start = 0;
    for (const Direct16Line& l : lines) {
        Bytes line;
        // Distance from this line's own start to its control stream. With 2 and 1 colours the
        // lines take 8 and 6 bytes, 14 in all; if the first control stream has 3 bytes, the
        // offsets are 14 - 0 + 0 = 14 and 14 - 8 + 3 = 9.
        put_u32(line, static_cast<std::uint32_t>(lines_bytes - line_start + s.trailer.size()));
        for (std::uint16_t c : l.colours) put_u16(line, c);
        line_start += line.size();
        s.lines.push_back(line);
        s.trailer.insert(s.trailer.end(), l.control.begin(), l.control.end());
    }
    return s;
}

Bytes patterned_palette(std::uint32_t flags) {
    Bytes palette(sprdll::bank::palette_area_bytes(flags));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // 37 is odd, so any 256 consecutive bytes are all different; after that the pattern
        // repeats.
        palette[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    return palette;
}

Bytes one_level_bank(std::uint32_t flags, const std::vector<Slot>& slots, Bytes palette) {
    Bytes out = bank_start(flags, std::move(palette));
    put_u32(out, static_cast<std::uint32_t>(slots.size()));
    const std::size_t index = out.size();
    // Zero-filled, so a slot skipped below keeps offset 0.
    out.resize(index + 4 * slots.size(), 0);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        // Must come before the record is appended, while the image's end is still the record's
        // start. Offsets count from the index: with three slots the first record is at 12.
        patch_u32(out, index + 4 * i, static_cast<std::uint32_t>(out.size() - index));
        put_record(out, *slots[i], (flags & SPRF_DEFPOS) != 0);
    }
    return out;
}

Bytes two_level_bank(std::uint32_t flags, const std::vector<std::vector<Slot>>& groups,
                     Bytes palette) {
    Bytes out = bank_start(flags, std::move(palette));
    put_u32(out, static_cast<std::uint32_t>(groups.size()));
    const std::size_t index = out.size();
    out.resize(index + 4 * groups.size(), 0);
    // Absolute positions of the sub-tables. They are all laid out before any record, so a second
    // pass is needed to fill them.
    std::vector<std::size_t> sub_tables;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        sub_tables.push_back(out.size());
        // A group with no elements still gets a nonzero offset here, the same one as the group
        // after it.
        patch_u32(out, index + 4 * g, static_cast<std::uint32_t>(out.size() - index));
        out.resize(out.size() + 4 * groups[g].size(), 0);
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (std::size_t e = 0; e < groups[g].size(); ++e) {
            if (!groups[g][e]) continue;
            const std::size_t at = sub_tables[g];
            // Relative to the group's own sub-table, not to the group index. For groups of 2 and 1
            // elements the sub-tables sit at 8 and 16 and the records start at 20, so the first
            // element of group 0 gets 20 - 8 = 12.
            patch_u32(out, at + 4 * e, static_cast<std::uint32_t>(out.size() - at));
            // Two-level records never carry a default position, even if the flags hold
            // SPRF_DEFPOS.
            put_record(out, *groups[g][e], false);
        }
    }
    return out;
}

Bytes slice(const Bytes& image, std::size_t offset, std::size_t size) {
    // The range must lie inside the image; it is not checked.
    return Bytes(image.begin() + static_cast<std::ptrdiff_t>(offset),
                 image.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

::testing::AssertionResult same_bytes(const Bytes& actual, const Bytes& expected) {
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure()
               << "sizes differ: " << actual.size() << " vs " << expected.size();
    }
    std::size_t first = actual.size(), count = 0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] == expected[i]) continue;
        if (count++ == 0) first = i;
    }
    if (count == 0) return ::testing::AssertionSuccess();
    std::ostringstream message;
    // std::hex stays in force once set, so the decimal count and offset are written before it. The
    // int conversion prints the bytes as numbers, not characters.
    message << count << " bytes differ, first at offset " << first << ": 0x" << std::hex
            << int{actual[first]} << " instead of 0x" << int{expected[first]};
    return ::testing::AssertionFailure() << message.str();
}

GuardedImage::GuardedImage(const Bytes& image)
    : size_(image.size()), buffer_(image.size() + 2 * kGuardBytes, kGuardFill) {
    std::copy(image.begin(), image.end(), buffer_.begin() + kGuardBytes);
}

Bytes GuardedImage::image() const { return slice(buffer_, kGuardBytes, size_); }

bool GuardedImage::guards_intact() const {
    for (std::size_t i = 0; i < kGuardBytes; ++i) {
        // One pass covers both bands; the rear one starts right behind the image, at kGuardBytes +
        // size_.
        if (buffer_[i] != kGuardFill || buffer_[kGuardBytes + size_ + i] != kGuardFill) {
            return false;
        }
    }
    return true;
}

}  // namespace sprdll_test
