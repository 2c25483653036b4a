// Encodes a few small sprites into banks and prints what each bank holds:
// flags, entries, and per sprite its size, hot spot, line lengths and a
// picture of the decoded pixels.
//
// Picture legend: '.' transparent, '#' opaque, '+' edge, 's' shade,
// 'h' half shade.
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bank/bank_flags.h"
#include "bank/bank_view.h"
#include "bank/line_decoder.h"
#include "sprdll/encoder/bank_encoder.h"
#include "encoder/sprite_reader.h"

namespace {

using namespace sprdll::encoder;
using sprdll::bank::BankView;
using sprdll::bank::IndexedRecord;
using Bytes = std::vector<std::uint8_t>;

struct FlagName {
    std::uint32_t bit;
    const char* name;
};

// flag_names() walks this table from the top, so the order here is the order of the printed names.
// A flag without an entry is left out of the names, though its bit still shows in the hex value
// that print_header() prints.
constexpr FlagName kFlagNames[] = {
    {SPRF_SPW, "SPW"},           {SPRF_FORM1, "FORM1"},         {SPRF_PAL16, "PAL16"},
    {SPRF_PAL32, "PAL32"},       {SPRF_BLEND, "BLEND"},         {SPRF_RUNS, "RUNS"},
    {SPRF_INDEXED, "INDEXED"},   {SPRF_DIRECT16, "DIRECT16"},   {SPRF_DIRECT32, "DIRECT32"},
    {SPRF_HALFSHADE, "HALFSHADE"}, {SPRF_PALCONV, "PALCONV"},   {SPRF_DEFPOS, "DEFPOS"},
};

std::string flag_names(std::uint32_t flags) {
    std::string names;
    for (const FlagName& f : kFlagNames) {
        if ((flags & f.bit) == 0) continue;
        // The space goes before every name but the first, so two set flags give "PAL16 DEFPOS" and
        // no flags give an empty string.
        if (!names.empty()) names += ' ';
        names += f.name;
    }
    return names;
}

char symbol(const Pixel& pixel) {
    switch (pixel.kind) {
    case PixelKind::kTransparent: return '.';
    case PixelKind::kOpaque: return '#';
    case PixelKind::kEdge: return '+';
    case PixelKind::kShade: return 's';
    // Leaves the switch for the return below it, so that every path returns a character. With no
    // default case, a compiler that checks switches over enums can point out a new pixel kind
    // here; until it has a case it would print as 'h'.
    case PixelKind::kHalfShade: break;
    }
    return 'h';
}

// Stored length of each line: where the next one starts, minus its start.
std::vector<std::size_t> line_lengths(std::uint32_t flags, const sprdll::bank::RecordView& r) {
    std::vector<std::size_t> lengths;
    sprdll::bank::LineVisitor ignore;
    for (std::uint32_t y = 0; y < r.height(); ++y) {
        // The decoder hands back the address just past the line, which gives the length without
        // keeping any pixel: a line that starts at byte 40 and has next at byte 52 is 12 bytes
        // long.
        const std::uint8_t* next = sprdll::bank::decode_bank_line(flags, r.line(y), ignore);
        lengths.push_back(static_cast<std::size_t>(next - r.line(y)));
    }
    return lengths;
}

void print_sprite(std::uint32_t flags, const IndexedRecord& indexed, const std::string& label) {
    const Sprite sprite = read_sprite(flags, indexed);
    std::printf("  %s: %u x %u, hot spot (%d, %d)", label.c_str(), sprite.width, sprite.height,
                sprite.hot_x, sprite.hot_y);
    if ((flags & SPRF_DEFPOS) != 0) {
        std::printf(", default position (%u, %u)", sprite.default_x, sprite.default_y);
    }
    std::printf(", %u lines\n", sprite.height);
    const std::vector<std::size_t> lengths = line_lengths(flags, indexed.record);
    for (std::size_t y = 0; y < sprite.height; ++y) {
        std::string row;
        for (std::size_t x = 0; x < sprite.width; ++x) row += symbol(sprite.at(x, y));
        std::printf("    %s   %zu bytes\n", row.c_str(), lengths[y]);
    }
}

void print_header(const char* title, const Bytes& bytes) {
    // BankView gets a bare pointer and no size, so bytes must hold a whole, well-formed bank
    // before this is called.
    const BankView bank(bytes.data());
    const unsigned count = bank.count();
    const char* noun = bank.has(SPRF_SPW) ? (count == 1 ? "group" : "groups")
                                          : (count == 1 ? "entry" : "entries");
    std::printf("%s: %zu bytes, flags 0x%03X (%s), %u %s\n", title, bytes.size(),
                static_cast<unsigned>(bank.flags()), flag_names(bank.flags()).c_str(), count,
                noun);
}

void print_bank(const char* title, const Bytes& bytes) {
    print_header(title, bytes);
    const BankView bank(bytes.data());
    for (std::uint32_t i = 0; i < bank.count(); ++i) {
        const std::string label = "sprite " + std::to_string(i);
        // An entry of 0 marks a slot without a record, so there is nothing to decode. The index
        // still advances: the paletted bank prints its ball as sprite 0 and then sprite 1 as an
        // empty slot.
        if (bank.entry(i) == 0) {
            std::printf("  %s: empty slot\n", label.c_str());
            continue;
        }
        print_sprite(bank.flags(), sprdll::bank::record_at(bank, bank.entry(i)), label);
    }
    std::printf("\n");
}

// A two-level bank's sub-tables carry no count: the caller knows the sizes.
void print_two_level_bank(const char* title, const Bytes& bytes,
                          const std::vector<std::uint32_t>& group_sizes) {
    print_header(title, bytes);
    const BankView bank(bytes.data());
    for (std::uint32_t g = 0; g < bank.count(); ++g) {
        // group_sizes needs one element count per group of the bank, in the order the groups were
        // added; a shorter vector would be read past its end.
        for (std::uint32_t e = 0; e < group_sizes[g]; ++e) {
            const std::string label =
                "group " + std::to_string(g) + " element " + std::to_string(e);
            const std::uint32_t entry = bank.element_entry(g, e);
            if (entry == 0) {
                std::printf("  %s: empty\n", label.c_str());
                continue;
            }
            // An element's entry is an offset from the start of its own group's sub-table, so the
            // record address is the sum of the two. The same entry added to another group's
            // sub-table would point at the wrong bytes.
            const IndexedRecord record{sprdll::bank::RecordView(bank.sub_table(g) + entry), 0, 0};
            print_sprite(bank.flags(), record, label);
        }
    }
    std::printf("\n");
}

// Paletted ball: index 1 body, 2 highlight, edges of index 1 at level 12,
// and a shadow of level 20 on its lower right.
Pixel ball_pixel(char c) {
    switch (c) {
    case '#': return Pixel::opaque(1);
    case 'o': return Pixel::opaque(2);
    case '+': return Pixel::edge(12, 1);
    case 's': return Pixel::shade(20);
    default: return Pixel::transparent();
    }
}

Sprite ball() {
    // Both '#' and 'o' become opaque pixels, and symbol() looks only at the kind, so the highlight
    // does not show in the printed picture: "+#oo####+." comes out as "+#######+.".
    Sprite sprite = Sprite::from_rows({"..+###+...",
                                       ".+#oo##+..",
                                       "+#oo####+.",
                                       "+########s",
                                       ".+######ss",
                                       "..+###+ss.",
                                       "....sss..."},
                                      ball_pixel);
    sprite.hot_x = 5;
    sprite.hot_y = 3;
    return sprite;
}

// Direct 5:6:5 arrow: red body, white outline.
Pixel arrow_pixel(char c) {
    switch (c) {
    // In 5:6:5 the top five bits are red, so 0xF800 is 11111 000000 00000: full red with no green
    // or blue. 0xFFFF fills all three fields.
    case '#': return Pixel::opaque(0xF800);
    case 'w': return Pixel::opaque(0xFFFF);
    default: return Pixel::transparent();
    }
}

Sprite arrow() {
    Sprite sprite = Sprite::from_rows({"...w....",
                                       "...ww...",
                                       "wwww#w..",
                                       "w####ww.",
                                       "wwww#w..",
                                       "...ww...",
                                       "...w...."},
                                      arrow_pixel);
    sprite.hot_x = 7;
    sprite.hot_y = 3;
    sprite.default_x = 320;
    sprite.default_y = 200;
    return sprite;
}

Pixel glyph_pixel(char c) {
    switch (c) {
    // Index 7 must match the entry that two_level_bank() fills in its palette; the other 255
    // entries there stay zero.
    case '#': return Pixel::opaque(7);
    case 's': return Pixel::shade(16);
    default: return Pixel::transparent();
    }
}

Sprite glyph(const std::vector<const char*>& rows) { return Sprite::from_rows(rows, glyph_pixel); }

Bytes paletted_bank() {
    std::array<std::uint16_t, 256> palette{};
    palette[1] = 0x001F;  // blue
    palette[2] = 0xFFFF;  // white
    BankEncoder encoder({LineCoding::kFourKind, ColourSource::kPal16});
    encoder.set_palette16(palette);
    encoder.add_sprite(ball());
    encoder.add_empty_slot();
    return encoder.build();
}

Bytes direct_bank() {
    BankEncoder encoder({LineCoding::kTwoKind, ColourSource::kDirect16, true});
    encoder.add_sprite(arrow());
    return encoder.build();
}

Bytes two_level_bank() {
    BankEncoder encoder({LineCoding::kFourKind, ColourSource::kPal32, false, true});
    std::array<std::uint32_t, 256> palette{};
    palette[7] = 0x00FFCC00;
    encoder.set_palette32(palette);
    // The nullopt takes up element 1 without a sprite, so the group still has three elements.
    // main() repeats the group sizes as {3, 1}, and both places must change together.
    encoder.add_group({glyph({"###", "#s#", "###"}), std::nullopt, glyph({".#.", "##s", ".#."})});
    encoder.add_group({glyph({"#..#", ".##.", "#..#"})});
    return encoder.build();
}

}  // namespace

int main() {
    try {
        // Each bank is built before the print function it is passed to starts, so a bank the
        // encoder refuses prints none of its lines, while the banks before it have already been
        // printed.
        print_bank("Paletted four-kind bank", paletted_bank());
        print_bank("Direct 16-bit bank with default positions", direct_bank());
        print_two_level_bank("Two-level bank", two_level_bank(), {3, 1});
    } catch (const EncodeError& e) {
        std::fprintf(stderr, "sprdll_demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
