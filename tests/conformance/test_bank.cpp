/*
 * Builds random banks by feeding the same sprites to the encoder and to the TestBank, so the
 * encoded bytes and the decoded description agree slot by slot. Palette, sprites and guard bytes
 * all come from one generator in a fixed order, and any change to that order changes every bank
 * made from a given seed. The accessors at the end work on the encoded bytes directly, so tests
 * can alter a bank without encoding it again.
 */
#include "test_bank.h"

#include <algorithm>

#include "bank_bytes.h"
#include "sprdll/encoder/bank_encoder.h"
#include "placement.h"
#include "sprdll.h"

namespace conformance {

namespace {

using sprdll::encoder::BankEncoder;
using sprdll::encoder::BankLayout;
using sprdll::encoder::Pixel;
using sprdll::encoder::PixelKind;

// Guard bytes after a bank. Collision tests of two-level banks read every
// line as a four-kind line, also a line of another coding; such a walk stays
// within a few kilobytes of the line, inside the larger guard.
constexpr std::size_t kGuardBytes = 64;
constexpr std::size_t kTwoLevelGuardBytes = 4096;
constexpr std::uint32_t kFlagsOffset = 0;

// Direct colours are kept to the width of their source: a draw of 0x12345678 becomes 0x5678 for
// kDirect16 and stays whole for kDirect32.
std::uint32_t random_colour(Random& r, ColourSource source) {
    switch (source) {
    case ColourSource::kDirect16: return r.next() & 0xFFFFu;
    case ColourSource::kDirect32: return r.next();
    case ColourSource::kPal16:
    case ColourSource::kPal32: break;
    }
    return r.byte();  // a palette index
}

// The kinds of pixel a coding has, transparent and opaque first.
std::vector<PixelKind> pixel_kinds(LineCoding coding) {
    switch (coding) {
    case LineCoding::kTwoKind: return {PixelKind::kTransparent, PixelKind::kOpaque};
    case LineCoding::kFourKind:
        return {PixelKind::kTransparent, PixelKind::kOpaque, PixelKind::kEdge, PixelKind::kShade};
    case LineCoding::kFourKindHalf: break;
    }
    return {PixelKind::kTransparent, PixelKind::kOpaque, PixelKind::kEdge, PixelKind::kHalfShade};
}

// The shade level is handed in because it belongs to the run, while an edge pixel draws a level of
// its own. Kinds that do not use shade_level ignore it.
Pixel random_pixel(Random& r, PixelKind kind, std::uint8_t shade_level, ColourSource source) {
    switch (kind) {
    case PixelKind::kOpaque: return Pixel::opaque(random_colour(r, source));
    case PixelKind::kEdge: {
        const std::uint8_t level = r.level();  // drawn before the colour, in this order
        return Pixel::edge(level, random_colour(r, source));
    }
    case PixelKind::kShade: return Pixel::shade(shade_level);
    case PixelKind::kHalfShade: return Pixel::half_shade();
    case PixelKind::kTransparent: break;
    }
    return Pixel::transparent();
}

// A row of runs of random kinds and lengths; now and then a row left wholly
// transparent (a line of a single end code).
void fill_row(Random& r, Sprite& s, std::size_t y, const BankKind& kind, std::int32_t longest) {
    // The sprite comes from Sprite::blank, so returning early leaves the row as it was made.
    if (r.one_in(12)) return;
    const std::vector<PixelKind> kinds = pixel_kinds(kind.coding);
    std::size_t x = 0;
    while (x < s.width) {
        const PixelKind k = kinds[r.below(static_cast<std::uint32_t>(kinds.size()))];
        // Drawn for every run, whatever its kind, so the draws that set up a run are the same for
        // all kinds.
        const std::uint8_t shade_level = r.level();
        const auto length = static_cast<std::size_t>(r.between(1, longest));
        // The last run is cut at the sprite's edge: at x 10 in a width of 12, a length of 5 ends
        // at 12. Lengths start at 1, so each run moves x forward and the outer loop ends.
        // Neighbouring runs may happen to be of the same kind.
        for (std::size_t end = std::min<std::size_t>(s.width, x + length); x < end; ++x) {
            s.at(x, y) = random_pixel(r, k, shade_level, kind.source);
        }
    }
}

Sprite random_sprite(Random& r, const BankKind& kind, bool allow_wide) {
    // When wide sprites are not allowed, the && skips the draw altogether, so the flag also
    // changes what the generator yields next.
    const bool wide = allow_wide && r.one_in(6);
    const auto width = static_cast<std::uint16_t>(wide ? r.between(33, 75) : r.between(1, 12));
    const auto height = static_cast<std::uint16_t>(wide ? r.between(1, 3) : r.between(1, 8));
    Sprite s = Sprite::blank(width, height);
    // Up to 70 pixels in a wide row, against 5 in a narrow one, whose width is at most 12.
    const std::int32_t longest = wide ? 70 : 5;
    for (std::size_t y = 0; y < height; ++y) fill_row(r, s, y, kind, longest);
    // The range reaches 4 beyond the sprite on both sides, so the hot spot may lie outside it.
    s.hot_x = static_cast<std::int16_t>(r.between(-4, width + 4));
    s.hot_y = static_cast<std::int16_t>(r.between(-4, height + 4));
    // Filled in for every sprite, also when the bank's form has no default positions.
    s.default_x = static_cast<std::uint16_t>(r.between(0, 36));
    s.default_y = static_cast<std::uint16_t>(r.between(0, 24));
    return s;
}

// Elements are drawn at (0, 0), so the hot spot is minus the top-left
// corner, picked against one of the clip rectangles.
Sprite random_element(Random& r, const BankKind& kind) {
    Sprite s = random_sprite(r, kind, false);
    const ClipRect& clip = pick_clip(r);
    // Replaces the hot spot random_sprite drew. The corner is 0 minus the hot spot, so a start of
    // 5 is stored as -5 and the element lands at 5.
    s.hot_x = static_cast<std::int16_t>(-pick_start(r, s.width, clip.left, clip.right));
    s.hot_y = static_cast<std::int16_t>(-pick_start(r, s.height, clip.top, clip.bottom));
    return s;
}

// Direct sources have no palette: nothing is drawn from the generator and the encoder is left as
// it is.
void set_random_palette(Random& r, BankEncoder& encoder, ColourSource source) {
    if (source == ColourSource::kPal16) {
        std::array<std::uint16_t, 256> palette{};
        for (auto& entry : palette) entry = static_cast<std::uint16_t>(r.next());
        encoder.set_palette16(palette);
    } else if (source == ColourSource::kPal32) {
        std::array<std::uint32_t, 256> palette{};
        for (auto& entry : palette) entry = r.next();
        encoder.set_palette32(palette);
    }
}

// Each slot goes to the encoder and to bank.slots in the same turn, which keeps index i the same
// in both.
void add_slots(Random& r, BankEncoder& encoder, TestBank& bank, const BankKind& kind) {
    const auto count = static_cast<std::uint32_t>(r.between(5, 6));
    for (std::uint32_t i = 0; i < count; ++i) {
        // The one_in draw happens only for the last slot, because the earlier tests cut the
        // expression short.
        const bool empty = i == 1 || (i + 1 == count && r.one_in(2));
        if (empty) {
            encoder.add_empty_slot();
            bank.slots.emplace_back();
        } else {
            bank.slots.emplace_back(random_sprite(r, kind, true));
            encoder.add_sprite(*bank.slots.back());
        }
    }
}

void add_groups(Random& r, BankEncoder& encoder, TestBank& bank, const BankKind& kind) {
    for (int g = 0; g < 3; ++g) {
        std::vector<std::optional<Sprite>> elements;
        const std::int32_t count = r.between(1, 4);
        for (std::int32_t e = 0; e < count; ++e) {
            // A group's only element is never empty, and costs no draw here. In a larger group
            // each element is decided by itself, so all of them may come out empty.
            if (count > 1 && r.one_in(4)) {
                elements.emplace_back();
            } else {
                elements.emplace_back(random_element(r, kind));
            }
        }
        // The encoder must get the elements before the next line moves them away.
        encoder.add_group(elements);
        bank.groups.push_back(std::move(elements));
    }
}

}  // namespace

std::string kind_label(const BankKind& kind) {
    return std::string(sprdll::bank::short_name(kind.coding)) + "." + sprdll::bank::short_name(kind.source);
}

std::uint32_t TestBank::flags() const {
    // Puts the low byte first: bytes 01 02 00 00 give 0x0201. The last byte is widened to unsigned
    // before the shift, since as an int a value of 0x80 or more would reach the sign bit.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
}

// Changes only the encoded bytes. The other accessors read the flags back from there, so new
// palette bits also move index_offset.
void TestBank::set_flags(std::uint32_t flags) { poke_u32(bytes, kFlagsOffset, flags); }

std::uint32_t TestBank::count() const {
    // Relies on only one of the two lists being filled, as random_bank does.
    return static_cast<std::uint32_t>(groups.empty() ? slots.size() : groups.size());
}

std::size_t TestBank::index_offset() const {
    const std::uint32_t f = flags();
    // A 16-bit palette takes 512 bytes (256 entries of 2) and a 32-bit one 1024, so the index
    // starts at 8 without a palette, at 520 or at 1032.
    const std::size_t palette_bytes =
        ((f & (SPRF_PAL16 | SPRF_PAL32)) != 0 ? 512 : 0) + ((f & SPRF_PAL32) != 0 ? 512 : 0);
    return 4 + palette_bytes + 4;
}

// Entries are 4 bytes each: without a palette, entry 2 is at 8 + 8 = 16. The sprite stays in slots
// or groups, so count() does not change, and i is not checked against it.
void TestBank::clear_entry(std::uint32_t i) { poke_u32(bytes, index_offset() + 4 * i, 0); }

TestBank random_bank(Random& r, const BankKind& kind, IndexForm form) {
    BankLayout layout;
    layout.coding = kind.coding;
    layout.source = kind.source;
    // The form sets at most one of these two flags, so a two-level bank made here has no default
    // positions.
    layout.default_positions = form == IndexForm::kDefaultPositions;
    layout.two_level = form == IndexForm::kTwoLevel;
    layout.blend = sprdll::encoder::BlendColours::kStored;  // random values, stored as drawn
    BankEncoder encoder(layout);
    set_random_palette(r, encoder, kind.source);
    TestBank bank;
    if (layout.two_level) {
        add_groups(r, encoder, bank, kind);
    } else {
        add_slots(r, encoder, bank, kind);
    }
    bank.bytes = encoder.build();
    const std::size_t guard = layout.two_level ? kTwoLevelGuardBytes : kGuardBytes;
    // Appended after encoding, so bytes.size() is the bank plus its guard, not the length of the
    // bank alone.
    for (std::size_t i = 0; i < guard; ++i) bank.bytes.push_back(r.byte());
    return bank;
}

}  // namespace conformance
