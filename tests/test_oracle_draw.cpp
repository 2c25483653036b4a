// Every drawing family against the naive oracle: random sprites of every
// coding and colour source, at random positions and clip rectangles, in
// every mode. The whole frame is compared, so the margin outside the clip
// rectangle must come out untouched too.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "draw_oracle.h"
#include "test_support.h"

namespace {

using namespace sprdll_test::oracle;

// Every case replays the same 30 seeds on each run, so the seed in a failure message is enough to
// rebuild the failing bank, frame and position.
constexpr int kSeedsPerCase = 30;

bool paletted(const Layout& l) {
    return l.source == ColourSource::kPal16 || l.source == ColourSource::kPal32;
}

// Modes 0 and 1 work on 16-bit target pixels, modes 2 and 3 on 32-bit ones. The pixel models and
// the test bodies spell the same split as mode >= 2, so a new mode has to be fitted into all of
// them.
bool mmx_mode(int mode) { return mode >= 2; }

// The words the member aliases are built of: family, coding, colour source,
// and Mmx for the 32-bit set (PlainFourPal16, TrsHalfPal32Mmx, ...).
const char* coding_word(LineCoding coding) {
    switch (coding) {
    case LineCoding::kTwoKind: return "Two";
    case LineCoding::kFourKind: return "Four";
    // The last enumerator leaves the switch instead of returning, so the function ends in a return
    // on every path while the switch still names each coding without a default.
    case LineCoding::kFourKindHalf: break;
    }
    return "Half";
}

const char* source_word(ColourSource source) {
    switch (source) {
    case ColourSource::kPal16: return "Pal16";
    case ColourSource::kPal32: return "Pal32";
    case ColourSource::kDirect16: return "Direct16";
    case ColourSource::kDirect32: break;
    }
    return "Direct32";
}

// The source word is passed in rather than taken from the layout, because the alpha, lighten and
// shadow members say Indexed for either palette width.
std::string member_name(const char* family, const Layout& l, const char* source, bool mmx) {
    return std::string(family) + coding_word(l.coding) + source + (mmx ? "Mmx" : "");
}

// A test label: the member the call reaches, or the family and the bank's
// layout when none does. Members that serve several banks or calls name the
// bank's palette (Indexed members) or the call (the 16-bit Effect members).
std::string member_label(const char* family, const std::string& member, const Layout& l) {
    // Layouts nobody draws still need a name of their own: transparency on a two-kind 16-bit
    // palette bank becomes Trs_none_TwoPal16.
    if (member.empty()) {
        return std::string(family) + "_none_" + coding_word(l.coding) + source_word(l.source);
    }
    std::string label = member;
    // GoogleTest rejects duplicate names within a suite, and AlphaFourIndexed is reached from both
    // palette widths; the suffix splits it into AlphaFourIndexed_Pal16 and AlphaFourIndexed_Pal32.
    if (member.find("Indexed") != std::string::npos) label += std::string("_") + source_word(l.source);
    // Lighten and shadow share the Effect members in the 16-bit set, so the family word is added
    // last, as in EffectFourIndexed_Pal16_Lighten. The MMX members begin with Lighten or Shadow
    // and need no such help.
    if (member.rfind("Effect", 0) == 0) label += std::string("_") + family;
    return label;
}

// Plain drawing: every source but 32-bit colours in the 16-bit set; the
// 32-bit palette and 32-bit colours in the MMX set.
std::string plain_member(const Layout& l, int mode) {
    // An empty string is the signal for "no member draws this": run_seed then expects an untouched
    // frame and the family's refused result. 16-bit sources in mode 2 or 3 end up there.
    const bool drawn = mmx_mode(mode) ? l.source == ColourSource::kPal32 || l.source == ColourSource::kDirect32
                                      : l.source != ColourSource::kDirect32;
    return drawn ? member_name("Plain", l, source_word(l.source), mmx_mode(mode)) : "";
}

// Transparency and 50 %: paletted four-kind banks; only the 32-bit palette
// in the MMX set.
std::string trs_member(const char* family, const Layout& l, int mode) {
    // The half variant of the four-kind coding passes this test too; only two-kind banks and
    // direct colours are turned away.
    if (l.coding == LineCoding::kTwoKind || !paletted(l)) return "";
    if (mmx_mode(mode) && l.source != ColourSource::kPal32) return "";
    return member_name(family, l, source_word(l.source), mmx_mode(mode));
}

// Alpha, lighten and shadow: four-kind banks of palette indices or of
// direct colours of the set's own width.
std::string coverage_member(const char* family16, const char* family_mmx, const Layout& l, int mode) {
    if (l.coding == LineCoding::kTwoKind) return "";
    // The accepted direct width follows the target width, so a 16-bit colour bank is drawn in
    // modes 0 and 1 and refused in modes 2 and 3, and a 32-bit colour bank the other way round.
    const ColourSource direct = mmx_mode(mode) ? ColourSource::kDirect32 : ColourSource::kDirect16;
    if (!paletted(l) && l.source != direct) return "";
    const char* source = paletted(l) ? "Indexed" : source_word(l.source);
    // Two family words are needed because the sets name their members differently: lighten passes
    // Effect for the 16-bit set and Lighten for the MMX set.
    return member_name(mmx_mode(mode) ? family_mmx : family16, l, source, mmx_mode(mode));
}

// What one drawing family does, for the oracle.
struct Family {
    const char* name;
    // The member that draws this layout in this mode (empty: none), and
    // what the call returns when none does.
    std::function<std::string(const Layout&, int mode)> member;
    // Plain drawing returns 1 even for a layout it does not draw, while the other families return
    // 0. A drawn layout is expected to return 1 in every family.
    std::int32_t refused_result;
    // The call, with its extra argument (opacity, strengths) drawn from rng.
    std::function<std::int32_t(const RandomBank&, const TargetSurface*, std::int32_t, std::int32_t,
                               std::uint32_t extra)>
        call;
    // The new target pixel for a sprite pixel.
    std::function<std::uint32_t(int mode, std::uint32_t extra, std::uint32_t target,
                                const Pixel& p, std::uint32_t colour)>
        pixel;
};

// Adds or subtracts each of the four bytes on its own, clamped to 0 and 255, so nothing carries
// into the neighbouring channel: 0xF0 + 0x20 gives 0xFF and 0x10 - 0x20 gives 0. The work is done
// in int because the difference can be negative. A zero byte in s leaves that byte of p as it was.
std::uint32_t sat_add(std::uint32_t p, std::uint32_t s, bool add) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((p >> shift) & 0xFF);
        const int b = static_cast<int>((s >> shift) & 0xFF);
        const int v = add ? std::min(255, a + b) : std::max(0, a - b);
        out |= static_cast<std::uint32_t>(v) << shift;
    }
    return out;
}

// t is the pixel already in the frame and q the sprite's colour. A higher level leaves less of the
// target, which is why the 32-bit shade scales by 31 - level while the 16-bit one passes the level
// straight to the fade. Kinds without a case leave the target alone.
std::uint32_t plain_pixel(int mode, std::uint32_t, std::uint32_t t, const Pixel& p, std::uint32_t q) {
    const std::uint32_t level = p.level;
    if (mode >= 2) {
        switch (p.kind) {
        case PixelKind::kOpaque: return q;
        case PixelKind::kEdge: return mix32(level, t, q);
        case PixelKind::kShade: return scale32(31 - level, t);
        case PixelKind::kHalfShade: return half32(t);
        default: return t;
        }
    }
    switch (p.kind) {
    case PixelKind::kOpaque: return q & 0xFFFF;
    // Only the target is faded here; the sprite colour is added at full strength. The sum is an
    // ordinary integer addition without clamping per channel, and the mask drops what runs past
    // bit 15.
    case PixelKind::kEdge: return (q + fade16(mode, level, t)) & 0xFFFF;
    case PixelKind::kShade: return fade16(mode, level, t) & 0xFFFF;
    case PixelKind::kHalfShade: return half16(mode, t);
    default: return t;
    }
}

std::uint32_t trs_pixel(int mode, std::uint32_t o, std::uint32_t t, const Pixel& p, std::uint32_t q) {
    // Opacity and coverage are folded into one level s. A half shade carries no level of its own
    // in this model and counts as level 15. The opaque cases below ignore s and use the opacity
    // alone.
    const std::uint32_t s = p.kind == PixelKind::kHalfShade ? level_scale(o, 15) : level_scale(o, p.level);
    if (mode >= 2) {
        switch (p.kind) {
        case PixelKind::kOpaque: return mix32(o, t, q);
        case PixelKind::kEdge: return mix32(s, t, q);
        case PixelKind::kShade:
        // Both shade kinds can share one formula because s already holds the difference between
        // them.
        case PixelKind::kHalfShade: return scale32(31 - s, t);
        default: return t;
        }
    }
    switch (p.kind) {
    case PixelKind::kOpaque: return (fade16(mode, 31 - o, q) + fade16(mode, o, t)) & 0xFFFF;
    // The two halves use different levels: the sprite colour is faded by the opacity alone, the
    // target by s, which also includes the pixel's coverage. Using s for both would not match the
    // expected blend.
    case PixelKind::kEdge: return (fade16(mode, 31 - o, q) + fade16(mode, s, t)) & 0xFFFF;
    case PixelKind::kShade:
    case PixelKind::kHalfShade: return fade16(mode, s, t) & 0xFFFF;
    default: return t;
    }
}

std::uint32_t trs50_pixel(int mode, std::uint32_t, std::uint32_t t, const Pixel& p, std::uint32_t q) {
    const std::uint32_t level = p.level;
    if (mode >= 2) {
        switch (p.kind) {
        case PixelKind::kOpaque: return half32(q) + half32(t);
        // The division drops the odd bit, so level 31 counts as 15.
        case PixelKind::kEdge: return mix32(level / 2, t, q);
        // The 32-bit set takes the shade level whole while the 16-bit set halves it: level 20
        // means scale32(11, t) here but fade16(mode, 10, t) in the 16-bit branch. The two are
        // meant to differ in this model.
        case PixelKind::kShade: return scale32(31 - level, t);
        case PixelKind::kHalfShade: return half32(t);
        default: return t;
        }
    }
    switch (p.kind) {
    case PixelKind::kOpaque: return (half16(mode, q) + half16(mode, t)) & 0xFFFF;
    case PixelKind::kEdge: return (half16(mode, q) + fade16(mode, level / 2, t)) & 0xFFFF;
    case PixelKind::kShade: return fade16(mode, level / 2, t) & 0xFFFF;
    // A half plus a half of that half: about three quarters of the target stay, where the 32-bit
    // branch keeps one half.
    case PixelKind::kHalfShade: return half16(mode, t) + half16(mode, half16(mode, t));
    default: return t;
    }
}

// The sprite acts as a mask only and its colour parameter is left unnamed. Opaque pixels turn the
// target to 0, and edge pixels darken it just as shade pixels do.
std::uint32_t alpha_pixel(int mode, std::uint32_t, std::uint32_t t, const Pixel& p, std::uint32_t) {
    const std::uint32_t level = p.level;
    switch (p.kind) {
    case PixelKind::kOpaque: return 0;
    case PixelKind::kEdge:
    case PixelKind::kShade: return mode >= 2 ? scale32(31 - level, t) : fade16(mode, level, t) & 0xFFFF;
    case PixelKind::kHalfShade: return mode >= 2 ? half32(t) : half16(mode, t);
    default: return t;
    }
}

// extra packs the strengths: red in bits 10-14, green 5-9, blue 0-4.
std::uint32_t effect_pixel(bool lighten, int mode, std::uint32_t rgb, std::uint32_t t, const Pixel& p) {
    std::uint32_t r = (rgb >> 10) & 31, g = (rgb >> 5) & 31, b = rgb & 31;
    // Edge pixels weaken the three strengths by their level, opaque pixels use them whole, and
    // both shade kinds leave the target as it is.
    if (p.kind == PixelKind::kEdge) {
        r = level_scale(r, p.level);
        g = level_scale(g, p.level);
        b = level_scale(b, p.level);
    } else if (p.kind != PixelKind::kOpaque) {
        return t;
    }
    // Strengths run from 0 to 31, and the factor 8 brings them to the 8-bit channels, so 31
    // becomes 248. The top byte of the operand stays 0, which keeps the target's top byte.
    if (mode >= 2) return sat_add(t, (r * 8) << 16 | (g * 8) << 8 | b * 8, lighten);
    return effect16(mode, lighten, t, r, g, b);
}

// Keeps the 15 bits that hold the three 5-bit strengths. The call and the pixel model both go
// through here, so they work from the same numbers.
std::uint32_t strengths(std::uint32_t extra) { return extra & 0x7FFF; }

// The cases keep pointers to these entries, so the table must outlive the tests. The zoom and
// collision suites also point at entry 0, but only to fill the field.
const Family kFamilies[] = {
    {"Plain", plain_member, 1,
     [](const RandomBank& b, const TargetSurface* t, std::int32_t x, std::int32_t y, std::uint32_t) {
         return AFF_SPR(b.bytes.data(), t, x, y, 1);
     },
     plain_pixel},
    {"Trs", [](const Layout& l, int mode) { return trs_member("Trs", l, mode); }, 0,
     [](const RandomBank& b, const TargetSurface* t, std::int32_t x, std::int32_t y, std::uint32_t o) {
         // The random word is reduced to an opacity of 0 to 31, and the pixel model below must
         // reduce it the same way or the two would draw with different opacities.
         return AFF_SPRTRS(b.bytes.data(), t, x, y, 1, o % 32);
     },
     [](int mode, std::uint32_t o, std::uint32_t t, const Pixel& p, std::uint32_t q) {
         return trs_pixel(mode, o % 32, t, p, q);
     }},
    {"Trs50", [](const Layout& l, int mode) { return trs_member("Trs50", l, mode); }, 0,
     [](const RandomBank& b, const TargetSurface* t, std::int32_t x, std::int32_t y, std::uint32_t) {
         return AFF_SPRTRS50(b.bytes.data(), t, x, y, 1);
     },
     trs50_pixel},
    {"Alpha", [](const Layout& l, int mode) { return coverage_member("Alpha", "Alpha", l, mode); },
     0,
     [](const RandomBank& b, const TargetSurface* t, std::int32_t x, std::int32_t y, std::uint32_t) {
         return AFF_SPRALPHA(b.bytes.data(), t, x, y, 1);
     },
     alpha_pixel},
    {"Lighten",
     [](const Layout& l, int mode) { return coverage_member("Effect", "Lighten", l, mode); }, 0,
     [](const RandomBank& b, const TargetSurface* t, std::int32_t x, std::int32_t y, std::uint32_t e) {
         const std::uint32_t s = strengths(e);
         // The strengths are passed as red, green, blue, in the bit order that effect_pixel
         // unpacks. A swap in one place only would make the two frames disagree.
         return AFF_SPRECL(b.bytes.data(), t, x, y, 1, (s >> 10) & 31, (s >> 5) & 31, s & 31);
     },
     [](int mode, std::uint32_t e, std::uint32_t t, const Pixel& p, std::uint32_t) {
         return effect_pixel(true, mode, strengths(e), t, p);
     }},
    {"Shadow",
     [](const Layout& l, int mode) { return coverage_member("Effect", "Shadow", l, mode); }, 0,
     [](const RandomBank& b, const TargetSurface* t, std::int32_t x, std::int32_t y, std::uint32_t e) {
         const std::uint32_t s = strengths(e);
         return AFF_SPROMB(b.bytes.data(), t, x, y, 1, (s >> 10) & 31, (s >> 5) & 31, s & 31);
     },
     [](int mode, std::uint32_t e, std::uint32_t t, const Pixel& p, std::uint32_t) {
         return effect_pixel(false, mode, strengths(e), t, p);
     }},
};

// One parameter type serves the three suites. ZoomOracle reads the layout and mode,
// CollisionOracle the layout alone.
struct OracleCase {
    const Family* family;
    Layout layout;
    int mode;
};

std::string mode_suffix(int mode) { return "_mode" + std::to_string(mode); }

// The mode suffix is what separates modes that reach the same member, such as TrsFourPal16_mode0
// and TrsFourPal16_mode1.
std::string case_name(const ::testing::TestParamInfo<OracleCase>& info) {
    const OracleCase& c = info.param;
    return member_label(c.family->name, c.family->member(c.layout, c.mode), c.layout) +
           mode_suffix(c.mode);
}

// The full product of families, layouts and modes, refused combinations included: those check the
// return value and that the frame was not written.
std::vector<OracleCase> all_cases() {
    std::vector<OracleCase> cases;
    for (const Family& f : kFamilies) {
        for (const Layout& l : all_layouts()) {
            for (int mode = 0; mode < 4; ++mode) cases.push_back({&f, l, mode});
        }
    }
    return cases;
}

class DrawOracle : public ::testing::TestWithParam<OracleCase> {};

// Everything random comes from one generator in a fixed order: position flag, bank, frame, x, y,
// extra. Adding or moving a draw changes what every existing seed tests. The library draws into
// got, the model into a copy taken beforehand.
template <class Px>
void run_seed(const OracleCase& c, std::uint32_t seed) {
    std::mt19937 rng(seed);
    const bool defpos = rng() % 3 == 0;
    const RandomBank bank = random_bank(rng, c.layout, defpos);
    Scene<Px> got = random_scene<Px>(rng);
    std::int32_t x = random_position(rng, got.width);
    std::int32_t y = random_position(rng, got.height);
    const std::uint32_t extra = rng();
    // Only x carries the request for the default position, and only for banks that were built with
    // one. y keeps its random value, so the test also shows that y is ignored in that case.
    if (defpos && rng() % 2 == 0) x = SPRDLL_DEFAULT_POSITION;
    Scene<Px> expected = got;
    // The copied surface still holds the pointer to the buffer of got; without this line the model
    // would paint over the library's own output.
    expected.surface.pixels = expected.pixels.data();
    const bool drawn = !c.family->member(c.layout, c.mode).empty();
    const std::int32_t result = c.family->call(bank, &got.surface, x, y, extra);
    // A drawn layout must report 1 wherever the random position falls.
    ASSERT_EQ(result, drawn ? 1 : c.family->refused_result) << "seed " << seed;
    if (drawn) {
        const std::int32_t px = x == SPRDLL_DEFAULT_POSITION ? bank.sprite.default_x : x;
        const std::int32_t py = x == SPRDLL_DEFAULT_POSITION ? bank.sprite.default_y : y;
        paint_plain(expected, bank.sprite, px, py, [&](Px t, const Pixel& p) {
            return c.family->pixel(c.mode, extra, t, p, colour_of(bank, p));
        });
    }
    const std::string diff = first_difference(got, expected);
    ASSERT_TRUE(diff.empty()) << "seed " << seed << " at (" << x << ", " << y << ") " << diff;
}

// The drawing calls take no mode argument, so init_mode has to run before the first of them.
TEST_P(DrawOracle, MatchesNaiveModel) {
    const OracleCase& c = GetParam();
    sprdll_test::init_mode(c.mode);
    for (std::uint32_t i = 0; i < kSeedsPerCase; ++i) {
        // Mode 0 uses seeds 0 to 29, mode 1 uses 1000 to 1029, and so on. Families and layouts
        // within one mode share these seeds.
        const std::uint32_t seed = 1000u * static_cast<std::uint32_t>(c.mode) + i;
        if (c.mode >= 2) {
            run_seed<std::uint32_t>(c, seed);
        } else {
            run_seed<std::uint16_t>(c, seed);
        }
        // A failed ASSERT returns only from run_seed, not from this test, so the loop has to stop
        // itself.
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, DrawOracle, ::testing::ValuesIn(all_cases()), case_name);

}  // namespace

namespace {

// Scaled drawing: the same pixel arithmetic as plain drawing, each target
// pixel sampling source pixel (floor(j Sx / 65536), floor(i Sy / 65536)).
class ZoomOracle : public ::testing::TestWithParam<OracleCase> {};

// Every source but 32-bit colours in the 16-bit set; the 32-bit palette
// alone in the MMX set.
std::string zoom_member(const Layout& l, int mode) {
    // Narrower than plain drawing by one source: 32-bit direct colours are drawn plainly in the
    // MMX set but not scaled.
    const bool drawn = mmx_mode(mode) ? l.source == ColourSource::kPal32 : l.source != ColourSource::kDirect32;
    return drawn ? member_name("Zoom", l, source_word(l.source), mmx_mode(mode)) : "";
}

bool zoom_drawn(const Layout& l, int mode) { return !zoom_member(l, mode).empty(); }

template <class Px>
void run_zoom_seed(const OracleCase& c, std::uint32_t seed) {
    std::mt19937 rng(seed);
    const RandomBank bank = random_bank(rng, c.layout, false);
    Scene<Px> got = random_scene<Px>(rng);
    const std::int32_t x = random_position(rng, got.width);
    const std::int32_t y = random_position(rng, got.height);
    const Sprite& s = bank.sprite;
    // One draw in four takes the natural size. The others range from 0 to three times the size
    // plus one: a width of 10 gives 0 to 31, so empty, shrunken and enlarged sprites all occur.
    const std::uint32_t drawn_w = rng() % 4 == 0 ? s.width : rng() % (3u * s.width + 2);
    const std::uint32_t drawn_h = rng() % 4 == 0 ? s.height : rng() % (3u * s.height + 2);
    Scene<Px> expected = got;
    expected.surface.pixels = expected.pixels.data();
    // Scaled drawing is expected to return 1 in every case, including a drawn size of 0 and
    // layouts it does not draw.
    ASSERT_EQ(AFF_SPRZOOM(bank.bytes.data(), &got.surface, x, y, drawn_w, drawn_h, 1), 1);
    if (zoom_drawn(c.layout, c.mode)) {
        paint_zoom(expected, s, x, y, drawn_w, drawn_h, [&](Px t, const Pixel& p) {
            return plain_pixel(c.mode, 0, t, p, colour_of(bank, p));
        });
    }
    const std::string diff = first_difference(got, expected);
    ASSERT_TRUE(diff.empty()) << "seed " << seed << " drawn " << drawn_w << " x " << drawn_h
                              << " at (" << x << ", " << y << ") " << diff;
    // At the natural size scaled drawing is plain drawing.
    if (drawn_w == s.width && drawn_h == s.height && zoom_drawn(c.layout, c.mode)) {
        // Both calls need a fresh frame, since got has been drawn on already, and they need the
        // same one, since blended pixels depend on what lies beneath.
        Scene<Px> a = random_scene<Px>(rng);
        Scene<Px> b = a;
        b.surface.pixels = b.pixels.data();
        AFF_SPRZOOM(bank.bytes.data(), &a.surface, x, y, drawn_w, drawn_h, 1);
        AFF_SPR(bank.bytes.data(), &b.surface, x, y, 1);
        ASSERT_EQ(first_difference(a, b), "") << "seed " << seed;
    }
}

TEST_P(ZoomOracle, MatchesNaiveModel) {
    const OracleCase& c = GetParam();
    sprdll_test::init_mode(c.mode);
    for (std::uint32_t i = 0; i < kSeedsPerCase; ++i) {
        // The offset keeps these seeds, 7000 to 10029, apart from those of DrawOracle, which end
        // at 3029.
        const std::uint32_t seed = 7000u + 1000u * static_cast<std::uint32_t>(c.mode) + i;
        if (c.mode >= 2) {
            run_zoom_seed<std::uint32_t>(c, seed);
        } else {
            run_zoom_seed<std::uint16_t>(c, seed);
        }
        if (HasFatalFailure()) return;
    }
}

std::vector<OracleCase> layout_mode_cases() {
    std::vector<OracleCase> cases;
    for (const Layout& l : all_layouts()) {
        for (int mode = 0; mode < 4; ++mode) cases.push_back({&kFamilies[0], l, mode});
    }
    return cases;
}

std::string layout_mode_name(const ::testing::TestParamInfo<OracleCase>& info) {
    const OracleCase& c = info.param;
    return member_label("Zoom", zoom_member(c.layout, c.mode), c.layout) + mode_suffix(c.mode);
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, ZoomOracle, ::testing::ValuesIn(layout_mode_cases()),
                         layout_mode_name);

// Collision: a hit exactly where plain drawing covers a pixel with a copy or
// blend run; banks without blend lines and direct 32-bit banks never hit.
class CollisionOracle : public ::testing::TestWithParam<OracleCase> {};

// Four-kind banks of palette indices or 16-bit colours.
std::string collide_member(const Layout& l) {
    if (l.coding == LineCoding::kTwoKind || l.source == ColourSource::kDirect32) return "";
    // No Mmx form exists among these names, and the direct word carries no width because 16-bit is
    // the only direct source let through.
    return member_name("Collide", l, paletted(l) ? "Indexed" : "Direct", false);
}

std::string collide_label(const Layout& l) { return member_label("Collide", collide_member(l), l); }

TEST_P(CollisionOracle, HitsExactlyTheCopyAndBlendPixels) {
    const Layout layout = GetParam().layout;
    // For banks without a collision member every probed point must report 0.
    const bool tested = !collide_member(layout).empty();
    for (std::uint32_t seed = 0; seed < kSeedsPerCase; ++seed) {
        std::mt19937 rng(seed);
        const bool defpos = rng() % 2 == 0;
        const RandomBank bank = random_bank(rng, layout, defpos);
        const Sprite& s = bank.sprite;
        // Far beyond the 16-bit range: placement does not wrap.
        const std::int32_t x = static_cast<std::int32_t>(rng() % 200000) - 100000;
        // Both coordinates run from -100000 to 99999.
        const std::int32_t y = static_cast<std::int32_t>(rng() % 200000) - 100000;
        const bool use_default = defpos && rng() % 2 == 0;
        const std::int32_t px = use_default ? s.default_x : x;
        const std::int32_t py = use_default ? s.default_y : y;
        // The hot spot is subtracted to find the sprite's top left corner, for given and default
        // positions alike.
        const std::int32_t x0 = px - s.hot_x;
        const std::int32_t y0 = py - s.hot_y;
        // The probe goes two pixels past each side, so a hit just outside the sprite is caught as
        // well as a missed one inside.
        for (std::int32_t dy = -2; dy <= s.height + 1; ++dy) {
            for (std::int32_t dx = -2; dx <= s.width + 1; ++dx) {
                const std::int32_t point[2] = {x0 + dx, y0 + dy};
                bool hit = false;
                // The bounds are tested before the pixel is looked up; the margin points have no
                // pixel, and a negative offset would turn into a huge index.
                if (tested && dx >= 0 && dy >= 0 && dx < s.width && dy < s.height) {
                    const PixelKind k = s.at(static_cast<std::size_t>(dx), static_cast<std::size_t>(dy)).kind;
                    hit = k == PixelKind::kOpaque || k == PixelKind::kEdge;
                }
                // With the default x, y is given as 12345 to show that it plays no part in the
                // placement.
                ASSERT_EQ(SPR_COLLISION(bank.bytes.data(), point, use_default ? SPRDLL_DEFAULT_POSITION : x,
                                        use_default ? 12345 : y, 1),
                          hit ? 1 : 0)
                    << collide_label(layout) << " seed " << seed << " pixel (" << dx << ", " << dy << ")";
            }
        }
    }
}

std::vector<OracleCase> layout_cases() {
    std::vector<OracleCase> cases;
    // The test reads neither the family nor the mode, so one case per layout is enough.
    for (const Layout& l : all_layouts()) cases.push_back({&kFamilies[0], l, 0});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, CollisionOracle, ::testing::ValuesIn(layout_cases()),
                         [](const ::testing::TestParamInfo<OracleCase>& info) {
                             return collide_label(info.param.layout);
                         });

}  // namespace
