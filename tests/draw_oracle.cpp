/*
 * Builds random sprite banks and works out, one channel at a time, the pixel values the drawing
 * arithmetic should give. A bank starts as a random sprite whose pixel kinds suit the line coding;
 * it is then encoded, and its description and palette are kept beside the bytes so that colour_of
 * can look colours up without decoding a line. The arithmetic functions hold no state, and mode 1
 * selects 5:5:5 where a mode is passed. Random choices come from the caller's generator, so adding
 * or reordering a draw changes what a given seed produces.
 */
#include "draw_oracle.h"

namespace sprdll_test::oracle {

using sprdll::encoder::BankEncoder;
using sprdll::encoder::BankLayout;

std::vector<Layout> all_layouts() {
    std::vector<Layout> out;
    for (LineCoding c : {LineCoding::kTwoKind, LineCoding::kFourKind, LineCoding::kFourKindHalf}) {
        for (ColourSource s : {ColourSource::kPal16, ColourSource::kPal32, ColourSource::kDirect16,
                               ColourSource::kDirect32}) {
            out.push_back({c, s});
        }
    }
    return out;
}

// The source names are indexed by the enum's integer value, so their order must follow
// ColourSource.
std::string layout_name(const Layout& layout) {
    static const char* const kSources[] = {"Pal16", "Pal32", "Direct16", "Direct32"};
    return std::string(sprdll::encoder::coding_name(layout.coding)) + "/" +
           kSources[static_cast<int>(layout.source)];
}

namespace {

// The colour is drawn before the kind is looked at, so kinds without a colour use up a random
// number too. For paletted sources it is an index from 0 to 255.
Pixel random_pixel_of_kind(std::mt19937& rng, PixelKind kind, std::uint8_t shade_level,
                           ColourSource source) {
    const std::uint32_t colour = source == ColourSource::kDirect16   ? rng() & 0xFFFFu
                                 : source == ColourSource::kDirect32 ? rng()
                                                                     : rng() & 0xFFu;
    switch (kind) {
    case PixelKind::kOpaque: return Pixel::opaque(colour);
    case PixelKind::kEdge: return Pixel::edge(static_cast<std::uint8_t>(rng() % 32), colour);
    case PixelKind::kShade: return Pixel::shade(shade_level);
    case PixelKind::kHalfShade: return Pixel::half_shade();
    case PixelKind::kTransparent: break;
    }
    return Pixel::transparent();
}

// Limits a sprite to the kinds listed for its coding: the two four-kind codings differ only in
// having a levelled shade or a half shade.
std::vector<PixelKind> kinds_of(LineCoding coding) {
    switch (coding) {
    case LineCoding::kTwoKind: return {PixelKind::kTransparent, PixelKind::kOpaque};
    case LineCoding::kFourKind:
        return {PixelKind::kTransparent, PixelKind::kOpaque, PixelKind::kEdge, PixelKind::kShade};
    case LineCoding::kFourKindHalf:
        return {PixelKind::kTransparent, PixelKind::kOpaque, PixelKind::kEdge, PixelKind::kHalfShade};
    }
    return {};
}

Sprite random_sprite(std::mt19937& rng, const Layout& layout) {
    // About one sprite in eight may be up to 300 pixels wide, which leaves room for the long runs
    // below; at 40 or less they are cut at the edge.
    const bool wide = rng() % 8 == 0;
    const auto w = static_cast<std::uint16_t>(1 + rng() % (wide ? 300 : 40));
    const auto h = static_cast<std::uint16_t>(1 + rng() % 12);
    Sprite s = Sprite::blank(w, h);
    s.hot_x = static_cast<std::int16_t>(static_cast<int>(rng() % 21) - 10);
    s.hot_y = static_cast<std::int16_t>(static_cast<int>(rng() % 21) - 10);
    const std::vector<PixelKind> kinds = kinds_of(layout.coding);
    for (std::uint16_t y = 0; y < h; ++y) {
        // The inner loop advances x. A run has at least one pixel, so the outer loop always ends.
        for (std::uint16_t x = 0; x < w;) {
            const PixelKind kind = kinds[rng() % kinds.size()];
            const std::uint32_t run = 1 + (rng() % 4 == 0 ? rng() % 150 : rng() % 6);
            // One level is drawn per run, so its shade pixels share it, while edge pixels draw
            // their own.
            const auto level = static_cast<std::uint8_t>(rng() % 32);
            for (std::uint32_t i = 0; i < run && x < w; ++i, ++x) {
                s.at(x, y) = random_pixel_of_kind(rng, kind, level, layout.source);
            }
        }
    }
    return s;
}

}  // namespace

RandomBank random_bank(std::mt19937& rng, const Layout& layout, bool default_positions) {
    RandomBank b;
    b.layout = layout;
    b.sprite = random_sprite(rng, layout);
    b.sprite.default_x = static_cast<std::uint16_t>(rng() % 64);
    b.sprite.default_y = static_cast<std::uint16_t>(rng() % 32);
    BankEncoder encoder(BankLayout{layout.coding, layout.source, default_positions, false,
                                   sprdll::encoder::BlendColours::kStored});
    if (layout.source == ColourSource::kPal16) {
        std::array<std::uint16_t, 256> pal{};
        // Entries are kept widened to 32 bits as well, so colour_of reads both palette types from
        // one table. For direct sources that table stays zero.
        for (std::size_t i = 0; i < 256; ++i) {
            pal[i] = static_cast<std::uint16_t>(rng());
            b.palette[i] = pal[i];
        }
        encoder.set_palette16(pal);
    } else if (layout.source == ColourSource::kPal32) {
        for (auto& e : b.palette) e = static_cast<std::uint32_t>(rng());
        encoder.set_palette32(b.palette);
    }
    // The empty slot comes first and puts the sprite at index 1.
    encoder.add_empty_slot();
    encoder.add_sprite(b.sprite);
    b.bytes = encoder.build();
    b.flags = encoder.flags();
    return b;
}

std::uint32_t colour_of(const RandomBank& bank, const Pixel& p) {
    const bool paletted = bank.layout.source == ColourSource::kPal16 ||
                          bank.layout.source == ColourSource::kPal32;
    return paletted ? bank.palette[p.colour & 0xFFu] : p.colour;
}

// Fades by bytes, not by whole channels, because green straddles both bytes and its two parts
// round differently. Level 10 on 0xFFFF in 5:6:5 gives m = 21: red and blue become 651 / 32 = 20,
// and green becomes 37 + 4 = 41, which makes 0xA534.
std::uint32_t fade16(int mode, std::uint32_t level, std::uint32_t p) {
    const std::uint32_t m = 31 - level;
    const std::uint32_t h = (p >> 8) & 0xFF;
    const std::uint32_t l = p & 0xFF;
    // Red and blue truncated; the green bits of the high byte rounded half
    // up at their weight, those of the low byte truncated.
    const std::uint32_t green_high_bits = mode == 1 ? (h & 3) : (h & 7);
    const std::uint32_t red = mode == 1 ? (h >> 2) & 31 : h >> 3;
    // The high green bits weigh 8 each. With 7 and m = 21, t = 1176: t / 32 is 36.75, and bit 4 of
    // t, the half, rounds it up to 37.
    const std::uint32_t t = green_high_bits * 8 * m;
    const std::uint32_t green_high = (t >> 5) + ((t >> 4) & 1);
    const std::uint32_t high = ((red * m / 32) << (mode == 1 ? 10 : 11)) + (green_high << 5);
    const std::uint32_t low = ((((l >> 5) & 7) * m / 32) << 5) + ((l & 31) * m / 32);
    return high + low;
}

// The mask clears the lowest bit of each channel, which the shift would otherwise move into the
// top of the channel below.
std::uint32_t half16(int mode, std::uint32_t p) { return (p & (mode == 1 ? 0x7BDEu : 0xF7DEu)) >> 1; }
std::uint32_t half32(std::uint32_t p) { return (p & 0x00FEFEFEu) >> 1; }

// Weight w runs from 0, which gives p, to 32, which gives q; a larger one would wrap 32 - w.
std::uint32_t mix32(std::uint32_t w, std::uint32_t p, std::uint32_t q) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t a = (p >> shift) & 0xFF;
        const std::uint32_t b = (q >> shift) & 0xFF;
        out |= ((a * (32 - w) + b * w) >> 5) << shift;
    }
    return out;
}

// A factor m of at most 32 keeps each product within its own byte.
std::uint32_t scale32(std::uint32_t m, std::uint32_t p) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) out |= ((((p >> shift) & 0xFF) * m) >> 5) << shift;
    return out;
}

// Row 31 returns the masked level unchanged; level 16 in row 10 gives 160 / 31 = 5.
std::uint32_t level_scale(std::uint32_t row, std::uint32_t level) { return (level & 31) * row / 31; }

std::uint32_t effect16(int mode, bool lighten, std::uint32_t p, std::uint32_t r, std::uint32_t g,
                       std::uint32_t b) {
    struct Channel {
        std::uint32_t value, max, position, strength;
    };
    const bool l555 = mode == 1;
    const Channel channels[] = {
        {(p >> (l555 ? 10 : 11)) & 31, 31, l555 ? 10u : 11u, r},
        {(p >> 5) & (l555 ? 31 : 63), l555 ? 31u : 63u, 5, g},
        {p & 31, 31, 0, b},
    };
    std::uint32_t out = 0;
    for (const Channel& c : channels) {
        // Six-bit green takes twice the strength, to match its doubled range. A shadow of strength
        // 8 turns green 63 into 48 * 63 / 64 = 47 and red 31 into 24 * 31 / 32 = 23. Strengths up
        // to 32 keep the shadow factor from wrapping below zero.
        const std::uint32_t gain = c.max == 63 ? 2 * c.strength : c.strength;
        const std::uint32_t n = lighten ? std::min(c.value + gain, c.max)
                                        : (c.max + 1 - gain) * c.value / (c.max + 1);
        out += n << c.position;
    }
    return out & 0xFFFF;
}

// Yields -40 to extent + 39.
std::int32_t random_position(std::mt19937& rng, std::int32_t extent) {
    return static_cast<std::int32_t>(rng() % static_cast<std::uint32_t>(extent + 80)) - 40;
}

}  // namespace sprdll_test::oracle
