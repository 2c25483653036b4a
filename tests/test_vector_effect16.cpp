// The lane forms of 16-bit lighten and shadow against the effect tables:
// each channel's term over every strength and every byte, for the 5:6:5
// and 5:5:5 options and odd ones the forms take; which options they take;
// and drawing with every vector set against the scalar set, for tables of
// every kind of options (those without a form are drawn through the table).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "blend/simd/effect16_kernels.h"
#include "core/state.h"
#include "core/tables.h"
#include "sprdll/encoder/bank_encoder.h"
#include "test_support.h"
#include "test_vector_draw16.h"

namespace {

using sprdll::core::EffectKind;
using sprdll::core::EffectLayout;
using sprdll::core::EffectOptions;
using sprdll::core::g_state;
using sprdll::encoder::ColourSource;
using sprdll::encoder::LineCoding;
using sprdll::encoder::Pixel;
using sprdll::encoder::Sprite;
using sprdll_test::Frame16;

// Start-up options: mode, then position and loss of red, green and blue.
struct Options {
    const char* name;
    std::uint8_t bytes[7];
    bool has_form;  // whether a lane form gives the table
};

const Options kOptions[] = {
    {"565", {0, 11, 3, 5, 2, 0, 3}, true},
    {"555", {1, 10, 3, 5, 3, 0, 3}, true},
    {"565 options in mode 1", {1, 11, 3, 5, 2, 0, 3}, true},
    {"555 options in mode 0", {0, 10, 3, 5, 3, 0, 3}, true},
    {"bgr 565", {0, 0, 3, 5, 2, 11, 3}, true},
    {"overlapping 6-bit channels, mode -1", {0xFF, 9, 2, 4, 2, 2, 2}, true},
    {"top positions, losses taken modulo 32", {0xFC, 15, 35, 13, 34, 1, 3}, true},
    {"positions taken modulo 32", {0, 43, 3, 37, 2, 32, 3}, true},
    {"7-bit green", {0, 11, 3, 5, 1, 0, 3}, false},
    {"8-bit blue", {0, 11, 3, 5, 2, 0, 0}, false},
    {"4-bit red", {0, 11, 4, 5, 2, 0, 3}, false},
    {"red at 16", {0, 16, 3, 5, 2, 0, 3}, false},
    {"blue at 20", {0, 11, 3, 5, 2, 20, 3}, false},
    {"red shift 8, mode -5", {0xFB, 11, 3, 5, 2, 0, 3}, false},
    {"red shift 31, mode -124", {0x84, 11, 3, 5, 2, 0, 3}, false},
};

// A table built from `o` in its own block, with what it was built from.
struct BuiltTable {
    std::vector<std::uint32_t> entries;
    EffectOptions options;
};

BuiltTable build(const Options& o, EffectKind kind) {
    sprdll_test::init_mode(0);
    g_state.cpu_mode = static_cast<std::int8_t>(o.bytes[0]);
    g_state.position = {o.bytes[5], o.bytes[1], o.bytes[3]};
    g_state.loss = {o.bytes[6], o.bytes[2], o.bytes[4]};
    BuiltTable t{std::vector<std::uint32_t>(sprdll::core::kEffectTableEntries), {}};
    t.options = sprdll::core::build_effect_table(kind, t.entries.data());
    return t;
}

constexpr std::size_t kSubTable[3] = {sprdll::core::kEffectBlueOffset, sprdll::core::kEffectRedOffset,
                                      sprdll::core::kEffectGreenOffset};

// form's term of channel c equals the table's entry, kept to 16 bits, for
// every strength and every byte of the channel's column.
template <class Form>
void expect_terms(const Form& form, const BuiltTable& t, const std::string& what) {
    using sprdll::simd::effect_term;
    for (std::size_t c = 0; c < 3; ++c) {
        for (std::uint32_t s = 0; s < 32; ++s) {
            for (std::uint32_t v = 0; v < 256; ++v) {
                const std::uint32_t p = v << sprdll::simd::kEffectColumnShift[c];
                const std::uint32_t term =
                    c == sprdll::core::kRed     ? effect_term<Form::shadow>(form.red, p, s)
                    : c == sprdll::core::kGreen ? effect_term<Form::shadow>(form.green, p, s)
                                                : effect_term<Form::shadow>(form.blue, p, s);
                ASSERT_EQ(term, t.entries[kSubTable[c] + sprdll::core::table_index(s, v)] & 0xFFFFu)
                    << what << ", channel " << c << ", strength " << s << ", byte " << v;
            }
        }
    }
}

std::string name_of(const Options& o, EffectKind kind) {
    return std::string(o.name) + (kind == EffectKind::kShadow ? " shadow" : " lighten");
}

template <bool kShadow>
void expect_forms(const Options& o) {
    const EffectKind kind = kShadow ? EffectKind::kShadow : EffectKind::kLighten;
    const BuiltTable t = build(o, kind);
    const std::string what = name_of(o, kind);
    const auto form = sprdll::simd::effect_form<kShadow>(t.options);
    ASSERT_EQ(form.has_value(), o.has_form) << what;
    if (form) expect_terms(*form, t, what + ", form of the options");
    if (t.options.layout == EffectLayout::kRgb565) expect_terms(sprdll::simd::Form565<kShadow>{}, t, what);
    if (t.options.layout == EffectLayout::kRgb555) expect_terms(sprdll::simd::Form555<kShadow>{}, t, what);
}

TEST(EffectForms16, EqualTheTableOverEveryStrengthAndByte) {
    for (const Options& o : kOptions) {
        expect_forms<false>(o);
        expect_forms<true>(o);
        if (HasFatalFailure()) return;
    }
}

TEST(EffectForms16, TheBuilderNamesTheStandardLayoutsAlone) {
    for (const Options& o : kOptions) {
        const BuiltTable t = build(o, EffectKind::kShadow);
        const std::string name = o.name;
        const EffectLayout expected = name == "565"   ? EffectLayout::kRgb565
                                      : name == "555" ? EffectLayout::kRgb555
                                                      : EffectLayout::kOther;
        EXPECT_EQ(t.options.layout, expected) << o.name;
        EXPECT_TRUE(t.options.known);
        EXPECT_EQ(t.options.kind, EffectKind::kShadow);
    }
}

TEST(EffectForms16, NoFormForATableOfUnknownOptions) {
    EffectOptions o = build(kOptions[0], EffectKind::kLighten).options;
    o.known = false;
    EXPECT_FALSE(sprdll::simd::effect_form<false>(o).has_value());
}

// The current effect table is `t`, the other tables those of mode 0.
std::unique_ptr<sprdll::core::Tables> tables_with(const BuiltTable& t) {
    sprdll_test::init_mode(0);
    auto tables = std::make_unique<sprdll::core::Tables>(g_state);
    tables->current_effect = t.entries.data();
    tables->current_effect_options = t.options;
    return tables;
}

constexpr std::int32_t kGuard = 8;

std::uint32_t flags_of(LineCoding coding, ColourSource source) {
    return sprdll::encoder::bank_flags({coding, source, false, false});
}

struct Family {
    std::string name;
    LineCoding coding;
    ColourSource source;
};

const Family kFamilies[] = {
    {"four pal16", LineCoding::kFourKind, ColourSource::kPal16},
    {"half pal16", LineCoding::kFourKindHalf, ColourSource::kPal16},
    {"four direct16", LineCoding::kFourKind, ColourSource::kDirect16},
    {"half direct16", LineCoding::kFourKindHalf, ColourSource::kDirect16},
};

std::uint32_t colour_at(ColourSource source, std::uint32_t& seed) {
    const std::uint32_t r = sprdll_test::next_random(seed);
    return source == ColourSource::kDirect16 ? r & 0xFFFFu : r & 0xFFu;
}

std::vector<std::uint8_t> bank_of(const Family& f, const Sprite& s) {
    auto encoder = sprdll_test::encoder_with_palette(f.coding, f.source);
    encoder.add_sprite(s);
    return encoder.build();
}

// Row n - 1 holds a copy, a blend and a shade run of n pixels each.
Sprite run_length_sprite(const Family& f) {
    constexpr int kMax = 130;
    Sprite s = Sprite::blank(3 * kMax + 4, kMax);
    std::uint32_t seed = 99;
    for (int n = 1; n <= kMax; ++n) {
        const int y = n - 1;
        int x = 1;
        for (int i = 0; i < n; ++i) s.at(x++, y) = Pixel::opaque(colour_at(f.source, seed));
        for (int i = 0; i < n; ++i) {
            s.at(x++, y) = Pixel::edge(static_cast<std::uint8_t>((i * 5 + y) % 32), colour_at(f.source, seed));
        }
        for (int i = 0; i < n; ++i) {
            s.at(x++, y) = f.coding == LineCoding::kFourKind ? Pixel::shade(static_cast<std::uint8_t>(y & 31))
                                                             : Pixel::half_shade();
        }
        s.at(x + 1, y) = Pixel::opaque(colour_at(f.source, seed));
    }
    return s;
}

Frame16 random_frame(std::int32_t width, std::int32_t height) {
    return sprdll_test::random_frame(width, height, kGuard);
}

// Strengths of draw k: each channel meets every strength over 32 draws,
// the three channels at different ones.
sprdll::blend::Strengths strengths_of_draw(std::uint32_t k) {
    return {k, (k + 11) & 31u, (k + 23) & 31u};
}

void expect_run_lengths(const sprdll::core::Tables& tables, const std::string& what) {
    for (const Family& f : kFamilies) {
        const auto bank = bank_of(f, run_length_sprite(f));
        const Frame16 frame = random_frame(3 * 130 + 4 + 32, 130);
        const auto draw = sprdll_test::effect16(flags_of(f.coding, f.source), {5, 10, 20});
        const std::string name = what + ", " + f.name;
        for (std::int32_t dx = 0; dx < 32; ++dx) {
            sprdll_test::expect_sets_agree(bank, draw, tables, frame, {kGuard + dx, kGuard}, name.c_str());
        }
        for (const sprdll_test::Placement p : {sprdll_test::Placement{kGuard, kGuard, 3, 40},
                                               sprdll_test::Placement{kGuard + 5, kGuard, 9, 3}}) {
            sprdll_test::expect_sets_agree(bank, draw, tables, frame, p, name.c_str());
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Every target pixel value at every strength of each channel: 32 draws of
// a 256 x 256 sprite over the pixel values y * 256 + x, in copy runs and in
// blend runs at level (x + y) & 31, so that each column meets every level.
void expect_whole_domain(const sprdll::core::Tables& tables, const std::string& what) {
    const Family& f = kFamilies[2];
    Frame16 frame = random_frame(256, 256);
    for (std::int32_t y = 0; y < 256; ++y) {
        for (std::int32_t x = 0; x < 256; ++x) {
            frame.pixels[static_cast<std::size_t>(y + kGuard) * frame.width + x + kGuard] =
                static_cast<std::uint16_t>(y * 256 + x);
        }
    }
    for (const bool blends : {false, true}) {
        Sprite s = Sprite::blank(256, 256);
        std::uint32_t seed = 5;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const std::uint32_t c = colour_at(f.source, seed);
                s.at(x, y) = blends ? Pixel::edge(static_cast<std::uint8_t>((x + y) & 31), c) : Pixel::opaque(c);
            }
        }
        const auto bank = bank_of(f, s);
        const std::string name = what + (blends ? ", blends" : ", copies");
        for (std::uint32_t k = 0; k < 32; ++k) {
            const auto draw = sprdll_test::effect16(flags_of(f.coding, f.source), strengths_of_draw(k));
            sprdll_test::expect_sets_agree(bank, draw, tables, frame, {kGuard, kGuard}, name.c_str());
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

class VectorEffect16 : public ::testing::TestWithParam<EffectKind> {};

TEST_P(VectorEffect16, EveryOptionSetAtEveryRunLengthAndAlignment) {
    for (const Options& o : kOptions) {
        const BuiltTable t = build(o, GetParam());
        expect_run_lengths(*tables_with(t), name_of(o, GetParam()));
        if (HasFatalFailure()) return;
    }
}

TEST_P(VectorEffect16, EveryPixelAtEveryStrength) {
    for (const Options& o : kOptions) {
        const BuiltTable t = build(o, GetParam());
        expect_whole_domain(*tables_with(t), name_of(o, GetParam()));
        if (HasFatalFailure()) return;
    }
}

// A table whose options are not known is drawn as its entries say, even
// where they are those of no options; so are blend runs when the level
// scale table in force is not floor(L * S / 31).
TEST_P(VectorEffect16, UnknownTablesAndOddLevelScalesAreDrawnAsTheTablesSay) {
    BuiltTable t = build(kOptions[0], GetParam());
    t.options.known = false;
    for (std::size_t i = 0; i < t.entries.size(); i += 7) t.entries[i] ^= 0x0421u;
    expect_run_lengths(*tables_with(t), "unknown options");

    const BuiltTable standard = build(kOptions[0], GetParam());
    auto odd_scale = tables_with(standard);
    odd_scale->level_scale8[sprdll::core::table_index(10, 7)] += 1;
    expect_run_lengths(*odd_scale, "odd level scale");
}

INSTANTIATE_TEST_SUITE_P(Kinds, VectorEffect16, ::testing::Values(EffectKind::kLighten, EffectKind::kShadow),
                         [](const auto& info) {
                             return info.param == EffectKind::kShadow ? "shadow" : "lighten";
                         });

}  // namespace
