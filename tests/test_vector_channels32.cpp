// The 32-bit byte-channel kernels of every vector set against the scalar
// set: the same bank drawn onto the same target must leave the same bytes.
// Domains: every target byte against every colour byte under every level
// on every channel, top byte included; every opacity, strength and level
// shift; levels, opacities and strengths beyond 5 bits; runs of 1 to 130
// pixels at every alignment of the target, cut by the clip, and a guard
// ring round the clip rectangle; a level-scale table whose rows are not
// the built ones, read as the scalar code reads it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bank_image_builder.h"
#include "core/isa.h"
#include "core/state.h"
#include "sprdll/encoder/bank_encoder.h"
#include "isa_support.h"
#include "sprdll.h"
#include "target_fixture.h"
#include "test_support.h"

namespace {

using sprdll::core::Isa;
using sprdll::encoder::BankEncoder;
using sprdll::encoder::ColourSource;
using sprdll::encoder::LineCoding;
using sprdll::encoder::Pixel;
using sprdll::encoder::Sprite;
using sprdll_test::TargetFixture;
using Target = TargetFixture<std::uint32_t>;
using Bank = std::vector<std::uint8_t>;
using Draw = std::function<std::int32_t(const void*, const TargetSurface*, std::int32_t, std::int32_t)>;

// The entry points draw with the set start-up chose; this picks another.
class SetScope {
public:
    explicit SetScope(Isa isa) : saved_(sprdll::core::g_state.isa) { sprdll::core::g_state.isa = isa; }
    ~SetScope() { sprdll::core::g_state.isa = saved_; }
    SetScope(const SetScope&) = delete;
    SetScope& operator=(const SetScope&) = delete;

private:
    Isa saved_;
};

// A copy of a target that draws into its own pixels.
Target copy_of(Target& t) {
    Target c = t;
    c.surface_mutable().pixels = c.pixels().data();
    return c;
}

// Draws onto a copy of `under` with each set; every vector set must leave
// the scalar set's pixels. Returns whether the scalar set changed any pixel,
// so that a table of cases can show it draws something.
bool expect_sets_agree(const Bank& bank, const Draw& draw, Target& under, std::int32_t x,
                       std::int32_t y, const std::string& what) {
    Target expected = copy_of(under);
    {
        const SetScope scope(Isa::kScalar);
        EXPECT_EQ(draw(bank.data(), expected.surface(), x, y), 1) << what;
    }
    for (const Isa isa : sprdll_test::vector_isas()) {
        Target actual = copy_of(under);
        const SetScope scope(isa);
        EXPECT_EQ(draw(bank.data(), actual.surface(), x, y), 1) << what;
        const auto& e = expected.pixels();
        const auto& a = actual.pixels();
        if (a == e) continue;
        std::size_t i = 0;
        while (a[i] == e[i]) ++i;
        ADD_FAILURE() << what << ", " << sprdll::core::isa_name(isa) << " set: pixel ("
                      << i % static_cast<std::size_t>(under.width()) << ", "
                      << i / static_cast<std::size_t>(under.width()) << ") is " << std::hex << a[i]
                      << ", the scalar set draws " << e[i] << " over " << under.pixels()[i];
        break;
    }
    return expected.pixels() != under.pixels();
}

// Colour i of a 256-colour source: each byte channel a different
// permutation of i, the top byte included.
constexpr std::uint32_t colour_of(std::uint32_t i) {
    return (i & 0xFFu) | ((i ^ 0x5Au) & 0xFFu) << 8 | ((i * 7u + 3u) & 0xFFu) << 16 | (255u - (i & 0xFFu)) << 24;
}

// Target byte c of pixel (x, y) is x a_c + y b_c + offset_c with a_c and b_c
// odd: for a fixed x every byte value down a column, for a fixed y every
// byte value along a row, on every channel.
std::uint32_t target_pixel(std::uint32_t x, std::uint32_t y) {
    constexpr std::array<std::uint32_t, 4> a = {1, 3, 5, 7};
    constexpr std::array<std::uint32_t, 4> b = {1, 5, 9, 13};
    std::uint32_t p = 0;
    for (std::uint32_t c = 0; c < 4; ++c) p |= ((x * a[c] + y * b[c] + 0x40u * c) & 0xFFu) << (8 * c);
    return p;
}

// The target: a ring of `guard` pixels round a clip of width x height.
Target patterned_target(std::int32_t width, std::int32_t height, std::int32_t guard) {
    Target t(width + 2 * guard, height + 2 * guard, guard, guard, guard + width, guard + height, 0);
    for (std::int32_t y = 0; y < t.height(); ++y) {
        for (std::int32_t x = 0; x < t.width(); ++x) {
            t.at(x, y) = target_pixel(static_cast<std::uint32_t>(x - guard), static_cast<std::uint32_t>(y - guard));
        }
    }
    return t;
}

std::array<std::uint32_t, 256> palette32() {
    std::array<std::uint32_t, 256> pal{};
    for (std::uint32_t i = 0; i < 256; ++i) pal[i] = colour_of(i);
    return pal;
}

std::array<std::uint16_t, 256> palette16() {
    std::array<std::uint16_t, 256> pal{};
    for (std::uint32_t i = 0; i < 256; ++i) pal[i] = static_cast<std::uint16_t>(colour_of(i));
    return pal;
}

// The colour field of a sprite pixel of colour i in a bank of `source`.
std::uint32_t source_colour(ColourSource source, std::uint32_t i) {
    switch (source) {
    case ColourSource::kDirect32: return colour_of(i);
    case ColourSource::kDirect16: return colour_of(i) & 0xFFFFu;
    default: return i & 0xFFu;
    }
}

Bank bank_of(const Sprite& s, LineCoding coding, ColourSource source) {
    BankEncoder encoder({coding, source, false, false, sprdll::encoder::BlendColours::kStored});
    if (source == ColourSource::kPal32) encoder.set_palette32(palette32());
    if (source == ColourSource::kPal16) encoder.set_palette16(palette16());
    encoder.add_sprite(s);
    return encoder.build();
}

// ---- the calls ----

struct Call {
    std::string name;
    Draw draw;
};

Call plain() {
    return {"plain", [](const void* b, const TargetSurface* t, std::int32_t x, std::int32_t y) {
                return AFF_SPR(b, t, x, y, 0);
            }};
}
Call trs(std::uint32_t opacity) {
    return {"transparency " + std::to_string(opacity),
            [opacity](const void* b, const TargetSurface* t, std::int32_t x, std::int32_t y) {
                return AFF_SPRTRS(b, t, x, y, 0, opacity);
            }};
}
Call trs50() {
    return {"50 %", [](const void* b, const TargetSurface* t, std::int32_t x, std::int32_t y) {
                return AFF_SPRTRS50(b, t, x, y, 0);
            }};
}
Call alpha() {
    return {"alpha", [](const void* b, const TargetSurface* t, std::int32_t x, std::int32_t y) {
                return AFF_SPRALPHA(b, t, x, y, 0);
            }};
}
Call effect(bool lighten, std::uint32_t r, std::uint32_t g, std::uint32_t bl) {
    return {std::string(lighten ? "lighten " : "shadow ") + std::to_string(r) + "," + std::to_string(g) +
                "," + std::to_string(bl),
            [=](const void* b, const TargetSurface* t, std::int32_t x, std::int32_t y) {
                return lighten ? AFF_SPRECL(b, t, x, y, 0, r, g, bl) : AFF_SPROMB(b, t, x, y, 0, r, g, bl);
            }};
}

// ---- whole domains ----

enum class Kind { kCopy, kBlend, kShade, kHalfShade };

const char* kind_name(Kind k) {
    switch (k) {
    case Kind::kCopy: return "copy";
    case Kind::kBlend: return "blend";
    case Kind::kShade: return "shade";
    default: return "half shade";
    }
}

// 256 x 256 pixels of one kind: colour x; blend level (x + y + shift) & 31,
// shade level (y + shift) & 31 (one level a row). With the target's
// pattern, 32 shifts meet every (target byte, colour byte, level) on every
// channel.
Sprite domain_sprite(Kind kind, ColourSource source, std::uint32_t shift) {
    Sprite s = Sprite::blank(256, 256);
    for (std::uint32_t y = 0; y < 256; ++y) {
        for (std::uint32_t x = 0; x < 256; ++x) {
            const std::uint32_t colour = source_colour(source, x);
            switch (kind) {
            case Kind::kCopy: s.at(x, y) = Pixel::opaque(colour); break;
            case Kind::kBlend: s.at(x, y) = Pixel::edge(static_cast<std::uint8_t>((x + y + shift) & 31u), colour); break;
            case Kind::kShade: s.at(x, y) = Pixel::shade(static_cast<std::uint8_t>((y + shift) & 31u)); break;
            case Kind::kHalfShade: s.at(x, y) = Pixel::half_shade(); break;
            }
        }
    }
    return s;
}

class Channels32 : public ::testing::Test {
protected:
    void SetUp() override { sprdll_test::init_mode(2); }

    // Every kind of run of every call over its whole domain, for `source`.
    void expect_domain(Kind kind, ColourSource source, const std::vector<Call>& calls) {
        const LineCoding coding = kind == Kind::kHalfShade ? LineCoding::kFourKindHalf : LineCoding::kFourKind;
        const std::uint32_t shifts = kind == Kind::kBlend || kind == Kind::kShade ? 32 : 1;
        Target under = patterned_target(256, 256, 4);
        for (std::uint32_t shift = 0; shift < shifts; ++shift) {
            const Bank bank = bank_of(domain_sprite(kind, source, shift), coding, source);
            bool drawn = false;
            for (const Call& call : calls) {
                drawn |= expect_sets_agree(bank, call.draw, under, 4, 4,
                                           call.name + ", " + kind_name(kind) + " runs, shift " +
                                               std::to_string(shift));
                if (HasFailure()) return;
            }
            EXPECT_TRUE(drawn) << kind_name(kind) << " runs change nothing";
        }
    }
};

std::vector<Call> every_opacity() {
    std::vector<Call> calls;
    for (std::uint32_t o = 0; o < 32; ++o) calls.push_back(trs(o));
    // Opacities beyond 5 bits are masked: 32 + 7, 255, and 0x100 + 9 (the
    // entry keeps the low byte).
    for (const std::uint32_t o : {39u, 255u, 0x109u}) calls.push_back(trs(o));
    return calls;
}

std::vector<Call> effects() {
    std::vector<Call> calls;
    for (std::uint32_t s = 0; s < 32; ++s) {
        calls.push_back(effect(true, s, (s + 11) & 31, (s + 22) & 31));
        calls.push_back(effect(false, s, (s + 11) & 31, (s + 22) & 31));
    }
    // Strengths beyond 5 bits are masked.
    calls.push_back(effect(true, 40, 255, 0x123));
    calls.push_back(effect(false, 40, 255, 0x123));
    return calls;
}

TEST_F(Channels32, PlainOverWholeDomain) {
    for (const Kind kind : {Kind::kBlend, Kind::kShade, Kind::kHalfShade}) {
        expect_domain(kind, ColourSource::kPal32, {plain()});
        expect_domain(kind, ColourSource::kDirect32, {plain()});
    }
}

TEST_F(Channels32, TransparencyOverWholeDomain) {
    for (const Kind kind : {Kind::kCopy, Kind::kBlend, Kind::kShade, Kind::kHalfShade}) {
        expect_domain(kind, ColourSource::kPal32, every_opacity());
    }
}

TEST_F(Channels32, Trs50AndAlphaOverWholeDomain) {
    for (const Kind kind : {Kind::kCopy, Kind::kBlend, Kind::kShade, Kind::kHalfShade}) {
        expect_domain(kind, ColourSource::kPal32, {trs50(), alpha()});
    }
    expect_domain(Kind::kBlend, ColourSource::kDirect32, {alpha()});
}

TEST_F(Channels32, LightenAndShadowOverWholeDomain) {
    for (const Kind kind : {Kind::kCopy, Kind::kBlend}) expect_domain(kind, ColourSource::kPal32, effects());
}

// ---- run lengths, alignments, clipping ----

// Row (n - 1) * 16 + a: a transparent pixels, then n pixels of `kind`, then
// n of the next kind (copy, blend, shade, copy ...), so that runs of every
// length meet every alignment of the target and each other.
Sprite runs_sprite(Kind kind, ColourSource source, LineCoding coding) {
    constexpr std::uint32_t kLongest = 130;
    constexpr std::uint32_t kWidth = 16 + 2 * kLongest;
    Sprite s = Sprite::blank(kWidth, kLongest * 16);
    const bool half = coding == LineCoding::kFourKindHalf;
    auto pixel = [&](Kind k, std::uint32_t x, std::uint32_t y) {
        const std::uint32_t colour = source_colour(source, x * 37 + y);
        switch (k) {
        case Kind::kCopy: return Pixel::opaque(colour);
        case Kind::kBlend: return Pixel::edge(static_cast<std::uint8_t>((x * 5 + y) & 31u), colour);
        default:
            return half ? Pixel::half_shade() : Pixel::shade(static_cast<std::uint8_t>((y * 3) & 31u));
        }
    };
    const Kind next = kind == Kind::kCopy ? Kind::kBlend : kind == Kind::kBlend ? Kind::kShade : Kind::kCopy;
    for (std::uint32_t n = 1; n <= kLongest; ++n) {
        for (std::uint32_t a = 0; a < 16; ++a) {
            const std::uint32_t y = (n - 1) * 16 + a;
            for (std::uint32_t i = 0; i < n; ++i) {
                s.at(a + i, y) = pixel(kind, a + i, y);
                s.at(a + n + i, y) = pixel(next, a + n + i, y);
            }
        }
    }
    return s;
}

void expect_runs(ColourSource source, const std::vector<Call>& calls) {
    for (const LineCoding coding : {LineCoding::kFourKind, LineCoding::kFourKindHalf}) {
        for (const Kind kind : {Kind::kCopy, Kind::kBlend, Kind::kShade}) {
            const Bank bank = bank_of(runs_sprite(kind, source, coding), coding, source);
            const std::string what = std::string(kind_name(kind)) + " runs then the next kind" +
                                     (coding == LineCoding::kFourKindHalf ? ", halving shades" : "");
            // Drawn whole, and cut by the clip on both sides.
            Target whole = patterned_target(300, 2080, 8);
            Target cut = patterned_target(150, 2080, 8);
            for (const Call& call : calls) {
                EXPECT_TRUE(expect_sets_agree(bank, call.draw, whole, 8, 8, call.name + ", " + what));
                EXPECT_TRUE(expect_sets_agree(bank, call.draw, cut, 3, 8, call.name + ", " + what + ", cut"));
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

TEST_F(Channels32, RunsOfEveryLengthAndAlignment) {
    const std::vector<Call> coverage = {alpha(), effect(true, 5, 17, 31), effect(false, 31, 0, 9)};
    std::vector<Call> every = {plain(), trs(1), trs(13), trs(31), trs50()};
    every.insert(every.end(), coverage.begin(), coverage.end());
    expect_runs(ColourSource::kPal32, every);
    if (HasFailure()) return;
    // Transparency draws 32-bit palettes only; the others any four-kind bank.
    std::vector<Call> others = {plain()};
    others.insert(others.end(), coverage.begin(), coverage.end());
    expect_runs(ColourSource::kDirect32, others);
    expect_runs(ColourSource::kPal16, coverage);
}

// ---- beyond 5 bits ----

// One line of blend runs (at most 32 pixels each) with the given levels
// and palette indices of a paletted four-kind line.
sprdll_test::Bytes blend_line_of(const std::vector<std::uint8_t>& levels) {
    sprdll_test::Bytes line;
    for (std::size_t i = 0; i < levels.size(); i += 32) {
        const std::size_t n = std::min<std::size_t>(32, levels.size() - i);
        const std::uint8_t code = i == 0 ? 2 : 4;  // a blend at line start, a blend after a blend
        line.push_back(static_cast<std::uint8_t>(((n - 1) << 3) | code));
        for (std::size_t k = 0; k < n; ++k) {
            line.push_back(levels[i + k]);
            line.push_back(static_cast<std::uint8_t>((i + k) * 29));
        }
    }
    line.push_back(2);  // end, after a blend
    return line;
}

// Blend levels are bytes; the pixel operations mask them (and the effect
// rows are read at the whole byte). Each line holds every byte value,
// started at another place so that each lane meets them all; then lines
// whose vectors are all below 32, and all above.
Bank levels_beyond_five_bits_bank() {
    sprdll_test::SpriteLayout layout;
    layout.width = 256;
    for (std::uint32_t start = 0; start < 256; start += 7) {
        std::vector<std::uint8_t> levels(256);
        for (std::uint32_t i = 0; i < 256; ++i) levels[i] = static_cast<std::uint8_t>(start + i);
        layout.lines.push_back(blend_line_of(levels));
    }
    layout.lines.push_back(blend_line_of(std::vector<std::uint8_t>(200, 17)));
    layout.lines.push_back(blend_line_of(std::vector<std::uint8_t>(200, 49)));
    sprdll_test::Bytes palette;
    for (const std::uint32_t c : palette32()) {
        for (int k = 0; k < 4; ++k) palette.push_back(static_cast<std::uint8_t>(c >> (8 * k)));
    }
    return sprdll_test::one_level_bank(sprdll_test::bank_kinds::kFourPal32, {layout}, palette);
}
constexpr std::int32_t kBeyondLines = 39;

TEST_F(Channels32, BlendLevelsBeyondFiveBits) {
    const Bank bank = levels_beyond_five_bits_bank();
    Target under = patterned_target(256, kBeyondLines, 4);
    for (const Call& call : {plain(), trs(1), trs(19), trs(31), trs50(), alpha(), effect(true, 31, 13, 6),
                             effect(false, 7, 31, 22)}) {
        EXPECT_TRUE(expect_sets_agree(bank, call.draw, under, 4, 4, call.name + ", levels beyond 5 bits"));
        if (HasFailure()) return;
    }
}

// The kernels read the level-scale table as the scalar code does, whatever
// its rows hold: here every entry scrambled (high bits set too), as a mode
// that draws 32-bit pixels without building the table might leave it.
TEST_F(Channels32, LevelScaleTableReadAsStored) {
    auto& table = sprdll::core::g_state.level_scale32;
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u;
        h ^= h >> 13;
        h *= 0x5BD1E995u;
        table[i] = h ^ (h >> 15);
    }
    const Bank blend = bank_of(domain_sprite(Kind::kBlend, ColourSource::kPal32, 3), LineCoding::kFourKind,
                               ColourSource::kPal32);
    const Bank shade = bank_of(domain_sprite(Kind::kShade, ColourSource::kPal32, 3), LineCoding::kFourKind,
                               ColourSource::kPal32);
    const Bank half = bank_of(domain_sprite(Kind::kHalfShade, ColourSource::kPal32, 0),
                              LineCoding::kFourKindHalf, ColourSource::kPal32);
    const Bank beyond = levels_beyond_five_bits_bank();
    Target under = patterned_target(256, 256, 4);
    for (const Call& call : {trs(0), trs(7), trs(30), effect(true, 31, 13, 6), effect(false, 7, 31, 22)}) {
        EXPECT_TRUE(expect_sets_agree(beyond, call.draw, under, 4, 4, call.name + ", scrambled table, levels beyond 5 bits"));
        EXPECT_TRUE(expect_sets_agree(blend, call.draw, under, 4, 4, call.name + ", scrambled level-scale table"));
        if (HasFailure()) return;
    }
    for (const Call& call : {trs(7), trs(30)}) {
        EXPECT_TRUE(expect_sets_agree(shade, call.draw, under, 4, 4, call.name + ", shades, scrambled table"));
        EXPECT_TRUE(expect_sets_agree(half, call.draw, under, 4, 4, call.name + ", half shades, scrambled table"));
        if (HasFailure()) return;
    }
}

}  // namespace
