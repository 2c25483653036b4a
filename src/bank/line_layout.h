// Where a line's control bytes, levels and colours are stored, and how a
// reader steps through them (run by run: bank/run_stepper.h). Paletted
// lines interleave everything in one byte sequence; direct-colour lines
// keep control bytes and levels in a control stream and the colours in a
// pixel stream right after the line's 32-bit control offset.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/bytes.h"
#include "sprdll/bank_kind.h"

namespace sprdll::bank {

// Paletted line: control byte, then the run's payload (indices, level and
// index pairs, or a shade level), run after run.
class IndexedLine {
public:
    static constexpr bool kDirect = false;
    // The bytes of a line of nothing but its end code.
    static constexpr std::size_t kBareLineBytes = 1;
    explicit IndexedLine(const std::uint8_t* line) : p_(line) {}

    std::uint8_t control() { return *p_++; }
    std::uint8_t level() { return *p_++; }
    // Step over the payload of n copy or n blend pixels.
    void skip_copy(std::uint32_t n) { p_ += n; }
    void skip_blend(std::uint32_t n) { p_ += 2u * std::size_t{n}; }
    // After the end code: where the next line starts.
    const std::uint8_t* next_line() const { return p_; }
    // Where the next control byte or level, and the next colour, are read.
    const std::uint8_t* control_cursor() const { return p_; }
    const std::uint8_t* colour_cursor() const { return p_; }

    // Payload of pixel i of the run whose control byte was just read.
    std::uint8_t copy_index(std::uint32_t i) const { return p_[i]; }
    std::uint8_t blend_level(std::uint32_t i) const { return p_[2u * std::size_t{i}]; }
    std::uint8_t blend_index(std::uint32_t i) const { return p_[2u * std::size_t{i} + 1u]; }

private:
    const std::uint8_t* p_;
};

// Direct-colour line of ColourBytes-wide colours.
template <unsigned ColourBytes>
class DirectLine {
public:
    static constexpr bool kDirect = true;
    static constexpr unsigned kColourBytes = ColourBytes;
    // The bytes of a line of nothing but its end code: its control offset.
    static constexpr std::size_t kBareLineBytes = 4;
    explicit DirectLine(const std::uint8_t* line)
        : control_(line + load_u32(line)), colours_(line + 4) {}

    std::uint8_t control() { return *control_++; }
    std::uint8_t level() { return *control_++; }
    void skip_copy(std::uint32_t n) { colours_ += std::size_t{n} * ColourBytes; }
    void skip_blend(std::uint32_t n) {
        control_ += n;
        colours_ += std::size_t{n} * ColourBytes;
    }
    // After the end code the next line starts right after the last colour.
    const std::uint8_t* next_line() const { return colours_; }
    // Where the next control byte or level, and the next colour, are read.
    const std::uint8_t* control_cursor() const { return control_; }
    const std::uint8_t* colour_cursor() const { return colours_; }

    // Payload of pixel i of the run whose control byte was just read.
    std::uint32_t colour_at(std::uint32_t i) const {
        const std::uint8_t* c = colours_ + std::size_t{i} * ColourBytes;
        return ColourBytes == 2 ? load_u16(c) : load_u32(c);
    }
    std::uint8_t blend_level(std::uint32_t i) const { return control_[i]; }

private:
    const std::uint8_t* control_;
    const std::uint8_t* colours_;
};

// Colour sources: the layout a line uses and where a pixel's colour comes
// from. copy_colour/blend_colour/blend_level read pixel i of the current run
// without consuming it; the run's payload is stepped over as a whole.
// kId names the source; kFlags are the bank flag bits that select it.
// The 16-bit routines keep the low 16 bits of a 32-bit palette entry.

// Shared by the paletted sources: pixel i's payload in the current run.
template <class Derived>
struct PaletteLookup {
    static std::uint32_t copy_colour(const IndexedLine& line, std::uint32_t i,
                                     const std::uint8_t* palette) {
        return Derived::entry(palette, line.copy_index(i));
    }
    static std::uint32_t blend_colour(const IndexedLine& line, std::uint32_t i,
                                      const std::uint8_t* palette) {
        return Derived::entry(palette, line.blend_index(i));
    }
    static std::uint8_t blend_level(const IndexedLine& line, std::uint32_t i) {
        return line.blend_level(i);
    }
};

struct Pal16 : PaletteLookup<Pal16> {
    static constexpr ColourSource kId = ColourSource::kPal16;
    static constexpr std::uint32_t kFlags = flags_of(kId);
    using Line = IndexedLine;
    static std::uint32_t entry(const std::uint8_t* palette, std::uint8_t i) {
        return load_u16(palette + 2u * i);
    }
};

struct Pal32 : PaletteLookup<Pal32> {
    static constexpr ColourSource kId = ColourSource::kPal32;
    static constexpr std::uint32_t kFlags = flags_of(kId);
    using Line = IndexedLine;
    static std::uint32_t entry(const std::uint8_t* palette, std::uint8_t i) {
        return load_u32(palette + 4u * i);
    }
};

// Paletted lines read for coverage only, or by tools: the palette form does
// not matter, and a pixel's colour is its palette index. kFlags is the bit
// both paletted sources set.
struct Indexed : PaletteLookup<Indexed> {
    static constexpr std::uint32_t kFlags =
        flags_of(ColourSource::kPal16) & flags_of(ColourSource::kPal32);
    using Line = IndexedLine;
    static std::uint32_t entry(const std::uint8_t*, std::uint8_t i) { return i; }
};

template <unsigned ColourBytes>
struct DirectSource {
    static constexpr ColourSource kId =
        ColourBytes == 2 ? ColourSource::kDirect16 : ColourSource::kDirect32;
    static constexpr std::uint32_t kFlags = flags_of(kId);
    using Line = DirectLine<ColourBytes>;
    static std::uint32_t copy_colour(const Line& line, std::uint32_t i, const std::uint8_t*) {
        return line.colour_at(i);
    }
    static std::uint32_t blend_colour(const Line& line, std::uint32_t i, const std::uint8_t*) {
        return line.colour_at(i);
    }
    static std::uint8_t blend_level(const Line& line, std::uint32_t i) {
        return line.blend_level(i);
    }
};

using Direct16 = DirectSource<2>;
using Direct32 = DirectSource<4>;

}  // namespace sprdll::bank
