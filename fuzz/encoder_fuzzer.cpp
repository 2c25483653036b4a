// Fuzzes the bank encoder: the input describes a layout and sprites pixel
// by pixel. Whatever the encoder builds must validate, with the group sizes
// it was given, and every record must decode back to its sprite; whatever
// it refuses, it refuses with an EncodeError.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bank/bank_validate.h"
#include "bank/bank_view.h"
#include "sprdll/encoder/bank_encoder.h"
#include "encoder/sprite_reader.h"
#include "fuzz_input.h"

namespace {

using namespace sprdll::encoder;
using sprdll_fuzz::ByteReader;

std::uint64_t g_inputs = 0;
std::uint64_t g_built = 0;

void report() {
    std::fprintf(stderr, "encoder fuzzer: %llu inputs, %llu banks built\n",
                 static_cast<unsigned long long>(g_inputs),
                 static_cast<unsigned long long>(g_built));
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "encoder fuzzer: %s\n", what.c_str());
    std::abort();
}

// Mostly levels 0 to 31; 0xFF stands for a level out of range.
std::uint8_t level(ByteReader& in) {
    const std::uint8_t b = in.u8();
    // Without this case 0xFF would give 31, which 31, 63 and others give as well, so no level is
    // lost by using it for 40. A byte of 37 gives level 5.
    return b == 0xFF ? 40 : b % 32;
}

std::uint32_t colour(ByteReader& in, ColourSource source) {
    switch (source) {
    case ColourSource::kDirect16: return in.u16();
    case ColourSource::kDirect32: return in.u32();
    // Palette sources take an index, and one byte covers exactly the 256 entries.
    default: return in.u8();
    }
}

Pixel pixel(ByteReader& in, ColourSource source) {
    // Values 0 and 5 to 7 fall to the default, so half of the eight choices are transparent and
    // sprites get gaps as well as drawn pixels.
    switch (in.u8() % 8) {
    case 1: return Pixel::opaque(colour(in, source));
    case 2: {
        // The level is read in a statement of its own, since the order of evaluating the arguments
        // of edge() is not fixed and the same input must always make the same pixel.
        const std::uint8_t l = level(in);
        return Pixel::edge(l, colour(in, source));
    }
    case 3: return Pixel::shade(level(in));
    case 4: return Pixel::half_shade();
    default: return Pixel::transparent();
    }
}

Sprite sprite(ByteReader& in, ColourSource source) {
    const std::uint16_t width = 1 + in.u8() % 16;
    const std::uint16_t height = 1 + in.u8() % 16;
    Sprite s = Sprite::blank(width, height);
    s.hot_x = static_cast<std::int16_t>(in.u16());
    s.hot_y = static_cast<std::int16_t>(in.u16());
    s.default_x = in.u16();
    s.default_y = in.u16();
    for (Pixel& p : s.pixels) p = pixel(in, source);
    return s;
}

std::optional<Sprite> slot(ByteReader& in, ColourSource source) {
    if (in.u8() % 4 == 0) return std::nullopt;
    return sprite(in, source);
}

void expect_same(const Sprite& read, const Sprite& made, bool default_positions,
                 const std::string& where) {
    // Default positions count only where the caller says so; the made sprite has them set from the
    // input in any case.
    const bool same = read.width == made.width && read.height == made.height &&
                      read.hot_x == made.hot_x && read.hot_y == made.hot_y &&
                      read.pixels == made.pixels &&
                      (!default_positions ||
                       (read.default_x == made.default_x && read.default_y == made.default_y));
    if (!same) fail(where + " does not decode back to its sprite");
}

// What was handed to the encoder, kept for comparison. A run fills slots or groups, never both,
// depending on layout.two_level; nullopt stands for an empty place.
struct Made {
    std::vector<std::optional<Sprite>> slots;
    std::vector<std::vector<std::optional<Sprite>>> groups;
};

void check_built(const BankEncoder& encoder, const std::vector<std::uint8_t>& bank,
                 const Made& made) {
    const BankLayout& layout = encoder.layout();
    std::vector<std::uint32_t> sizes;
    for (const auto& group : made.groups) sizes.push_back(static_cast<std::uint32_t>(group.size()));
    const auto check = sprdll::bank::check_bank(bank.data(), bank.size(), sizes);
    if (check.verdict != sprdll::bank::BankVerdict::kValid) {
        fail("built a bank the validator rejects: " + check.message);
    }
    const sprdll::bank::BankView view(bank.data());
    for (std::uint32_t i = 0; i < made.slots.size(); ++i) {
        const std::uint32_t entry = view.entry(i);
        // Fails when just one side is empty: a record where none was added, or none where a sprite
        // was. After this and the next line the slot is known to hold a sprite, so *made.slots[i]
        // may be dereferenced.
        if ((entry == 0) != !made.slots[i]) fail("slot " + std::to_string(i) + " misplaced");
        if (entry == 0) continue;
        const Sprite read = read_sprite(encoder.flags(), sprdll::bank::record_at(view, entry));
        expect_same(read, *made.slots[i], layout.default_positions, "sprite " + std::to_string(i));
    }
    for (std::uint32_t g = 0; g < made.groups.size(); ++g) {
        for (std::uint32_t e = 0; e < made.groups[g].size(); ++e) {
            const std::string where = "group " + std::to_string(g) + " element " + std::to_string(e);
            const std::uint32_t entry = view.element_entry(g, e);
            if ((entry == 0) != !made.groups[g][e]) fail(where + " misplaced");
            if (entry == 0) continue;
            const sprdll::bank::IndexedRecord record{
                sprdll::bank::RecordView(view.sub_table(g) + entry), 0, 0};
            // Passing false leaves default positions out of the comparison for elements, even if
            // the layout asks for them.
            expect_same(read_sprite(encoder.flags(), record), *made.groups[g][e], false, where);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit(report);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ++g_inputs;
    ByteReader in(data, size);
    const std::uint8_t kind = in.u8();
    BankLayout layout;
    // One byte picks the whole layout. 0x35 is 53: 53 % 3 = 2 for the coding, 53 / 3 = 17 and 17 %
    // 4 = 1 for the source, and bits 0x10 and 0x20 are both set. The casts rely on LineCoding
    // running from 0 to 2 and ColourSource from 0 to 3.
    layout.coding = static_cast<LineCoding>(kind % 3);
    layout.source = static_cast<ColourSource>((kind / 3) % 4);
    layout.default_positions = (kind & 0x10) != 0;
    layout.two_level = (kind & 0x20) != 0;
    // Blend colours as stored, so that decoding gives back exactly what went
    // in (the weighting of straight colours has tests of its own).
    layout.blend = BlendColours::kStored;
    // Only EncodeError is caught below. Any other exception leaves the function and ends the run,
    // so a refusal of another type is noticed.
    try {
        BankEncoder encoder(layout);
        const std::uint8_t seed = in.u8();
        if (layout.source == ColourSource::kPal16) {
            std::array<std::uint16_t, 256> palette{};
            for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint16_t>(seed * i);
            encoder.set_palette16(palette);
        } else if (layout.source == ColourSource::kPal32) {
            std::array<std::uint32_t, 256> palette{};
            // The largest value, 255 * 0x010203 * 255 = 4294966275, still fits in 32 bits, so
            // nothing is cut off. A greater multiplier could lose high bits.
            for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = seed * 0x010203u * i;
            encoder.set_palette32(palette);
        }
        Made made;
        const int entries = in.u8() % 6;
        for (int n = 0; n < entries; ++n) {
            if (layout.two_level) {
                // Gives 0 to 3 elements, so groups with nothing in them are tried too.
                std::vector<std::optional<Sprite>> group(in.u8() % 4);
                for (auto& element : group) element = slot(in, layout.source);
                encoder.add_group(group);
                made.groups.push_back(group);
            } else {
                made.slots.push_back(slot(in, layout.source));
                if (made.slots.back()) {
                    encoder.add_sprite(*made.slots.back());
                } else {
                    encoder.add_empty_slot();
                }
            }
        }
        const std::vector<std::uint8_t> bank = encoder.build();
        // Counted after build() returns, so inputs refused at any step are in g_inputs but not
        // here.
        ++g_built;
        check_built(encoder, bank, made);
    } catch (const EncodeError&) {
        // Refused with a reason: what the encoder promises for bad input.
    }
    return 0;
}
