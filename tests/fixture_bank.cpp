/*
 * Turns hand-written sprite records into slots and passes them to the image builder, which lays
 * out the bank. Both bank functions convert each record through layout_of, which takes paletted
 * lines as given and has direct-colour lines assembled with their control offsets. The palette
 * helpers make full-size palettes from the first few entries.
 */
#include "fixture_bank.h"

#include "bank_image_builder.h"

namespace sprdll_test {

namespace {

void put_u32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Direct-colour lines: control offset and colours, the control streams
// after the last line in line order.
void add_direct_lines(SpriteLayout& s, const std::vector<DirectLineBytes>& lines) {
    // The total size of all lines is needed first, since the control streams start where the last
    // line ends.
    std::size_t lines_bytes = 0;
    for (const DirectLineBytes& l : lines) lines_bytes += 4 + l.colours.size();
    std::size_t line_start = 0;
    for (const DirectLineBytes& l : lines) {
        Bytes line;
        // The offset counts from the start of this line, so it must be computed before this line's
        // control bytes join the trailer. With lines of 6 and 8 bytes and a first control stream
        // of 3, the offsets are 14 and 14 - 6 + 3 = 11.
        put_u32(line, static_cast<std::uint32_t>(lines_bytes - line_start + s.trailer.size()));
        line.insert(line.end(), l.colours.begin(), l.colours.end());
        line_start += line.size();
        s.lines.push_back(line);
        s.trailer.insert(s.trailer.end(), l.control.begin(), l.control.end());
    }
}

// If a record has direct lines, its paletted lines are ignored.
Slot layout_of(const FixtureRecord& r) {
    if (r.empty) return std::nullopt;
    SpriteLayout s;
    s.width = r.width;
    s.hot_x = r.hot_x;
    s.hot_y = r.hot_y;
    s.default_x = r.default_x;
    s.default_y = r.default_y;
    if (r.direct.empty()) {
        s.lines = r.lines;
    } else {
        add_direct_lines(s, r.direct);
    }
    return s;
}

}  // namespace

Bytes fixture_bank(std::uint32_t flags, const Bytes& palette,
                   const std::vector<FixtureRecord>& records) {
    std::vector<Slot> slots;
    for (const FixtureRecord& r : records) slots.push_back(layout_of(r));
    return one_level_bank(flags, slots, palette);
}

Bytes fixture_spw_bank(std::uint32_t flags, const Bytes& palette,
                       const std::vector<std::vector<FixtureRecord>>& groups) {
    // Sized up front, so a group without records keeps its place in the index.
    std::vector<std::vector<Slot>> slots(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const FixtureRecord& r : groups[g]) slots[g].push_back(layout_of(r));
    }
    return two_level_bank(flags, slots, palette);
}

// Entries not given stay zero. The buffer does not grow, so at most 256 may be passed, here and in
// palette32.
Bytes palette16(const std::vector<std::uint16_t>& first_entries) {
    Bytes b(512, 0);
    for (std::size_t i = 0; i < first_entries.size(); ++i) {
        b[2 * i] = static_cast<std::uint8_t>(first_entries[i]);
        b[2 * i + 1] = static_cast<std::uint8_t>(first_entries[i] >> 8);
    }
    return b;
}

Bytes palette32(const std::vector<std::uint32_t>& first_entries) {
    Bytes b(1024, 0);
    for (std::size_t i = 0; i < first_entries.size(); ++i) {
        for (int k = 0; k < 4; ++k) b[4 * i + k] = static_cast<std::uint8_t>(first_entries[i] >> (8 * k));
    }
    return b;
}

}  // namespace sprdll_test
