// The vector kernels of the 16-bit plain, transparency, 50 % and alpha
// families against the scalar set: every run length from 1 to 130 at every
// alignment of the target, clipped and not; every target pixel under every
// level in both layouts; levels above 31; and tables the lane arithmetic
// does not reproduce, which must still be drawn as the tables say.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "blend/simd/blend16_kernels.h"
#include "core/state.h"
#include "sprdll/encoder/bank_encoder.h"
#include "encoder/control_codes.h"
#include "fixture_bank.h"
#include "test_support.h"
#include "test_vector_draw16.h"

namespace {

using sprdll::core::g_state;
using sprdll::encoder::ColourSource;
using sprdll::encoder::LineCoding;
using sprdll::encoder::Pixel;
using sprdll::encoder::Sprite;
using sprdll_test::Draw16;
using sprdll_test::Frame16;
using sprdll_test::Placement;

// Width of the border around the drawing area of a frame. Pixel (x, y) of the area lies at (y +
// kGuard) * frame.width + x + kGuard, and every placement below adds kGuard to land inside it.
constexpr std::int32_t kGuard = 8;

// One way of drawing to compare between the sets. The bank is built from coding and source, while
// draw was made from their flag word, so the three must describe the same bank kind.
struct Family {
    std::string name;
    LineCoding coding;
    ColourSource source;
    Draw16 draw;
};

std::uint32_t flags_of(LineCoding coding, ColourSource source) {
    return sprdll::encoder::bank_flags({coding, source, false, false});
}

// Gives 34 families, 17 for each line coding: plain drawing for all three colour sources, five
// opacities and the 50 % form for the two paletted sources, and alpha for the 16-bit palette and
// direct colour.
std::vector<Family> families() {
    std::vector<Family> out;
    for (const LineCoding coding : {LineCoding::kFourKind, LineCoding::kFourKindHalf}) {
        const std::string c = coding == LineCoding::kFourKind ? "four" : "half";
        for (const ColourSource source : {ColourSource::kPal16, ColourSource::kPal32, ColourSource::kDirect16}) {
            const std::string s = source == ColourSource::kPal16   ? "pal16"
                                  : source == ColourSource::kPal32 ? "pal32"
                                                                   : "direct16";
            const std::uint32_t flags = flags_of(coding, source);
            out.push_back({"plain " + c + " " + s, coding, source, sprdll_test::plain16(flags)});
            if (source != ColourSource::kDirect16) {
                // 45 lies above the opacity range and acts as 45 & 31 = 13, so it must draw as the
                // second entry does.
                for (const std::uint32_t o : {0u, 13u, 20u, 31u, 45u}) {
                    out.push_back({"trs " + std::to_string(o) + " " + c + " " + s, coding, source,
                                   sprdll_test::trs16(flags, o)});
                }
                out.push_back({"trs50 " + c + " " + s, coding, source, sprdll_test::trs50_16(flags)});
            }
            if (source != ColourSource::kPal32) {
                out.push_back({"alpha " + c + " " + s, coding, source, sprdll_test::alpha16(flags)});
            }
        }
    }
    return out;
}

// The half coding has a single shade without a level, so level is ignored there and every call
// gives the same pixel.
Pixel shade_pixel(LineCoding coding, std::uint32_t level) {
    return coding == LineCoding::kFourKind ? Pixel::shade(static_cast<std::uint8_t>(level & 31u))
                                           : Pixel::half_shade();
}

// Direct sprites store the 16-bit colour itself, paletted ones an index from 0 to 255. The seed
// advances with each call, so a bank comes out the same on every run.
std::uint32_t colour_at(ColourSource source, std::uint32_t& seed) {
    const std::uint32_t r = sprdll_test::next_random(seed);
    return source == ColourSource::kDirect16 ? r & 0xFFFFu : r & 0xFFu;
}

// Row n - 1 holds a copy, a blend and a shade run of n pixels each.
std::vector<std::uint8_t> run_length_bank(LineCoding coding, ColourSource source) {
    constexpr int kMax = 130;
    // Column 0 stays blank, the three runs end at column 390 at most, and after one more blank
    // column a single copy pixel stands at 392 or before. That last pixel shows whether drawing
    // picks up correctly after the runs and the gap.
    Sprite s = Sprite::blank(3 * kMax + 4, kMax);
    std::uint32_t seed = 99;
    for (int n = 1; n <= kMax; ++n) {
        const int y = n - 1;
        int x = 1;
        for (int i = 0; i < n; ++i) s.at(x++, y) = Pixel::opaque(colour_at(source, seed));
        for (int i = 0; i < n; ++i) {
            // 5 has no common factor with 32, so any 32 neighbouring blend pixels meet all 32
            // levels, and y moves the starting level from row to row.
            const auto level = static_cast<std::uint8_t>((i * 5 + y) % 32);
            s.at(x++, y) = Pixel::edge(level, colour_at(source, seed));
        }
        // The whole run shares one level, (n - 1) & 31, since a shade run carries a single level
        // for all its pixels.
        for (int i = 0; i < n; ++i) s.at(x++, y) = shade_pixel(coding, static_cast<std::uint32_t>(y));
        s.at(x + 1, y) = Pixel::opaque(colour_at(source, seed));
    }
    auto encoder = sprdll_test::encoder_with_palette(coding, source);
    encoder.add_sprite(s);
    return encoder.build();
}

Frame16 random_frame(std::int32_t width, std::int32_t height) {
    return sprdll_test::random_frame(width, height, kGuard);
}

// The parameter is the mode given to init_mode, 0 or 1, which decides the layout of the tables in
// g_state.
class VectorRuns16 : public ::testing::TestWithParam<int> {};

TEST_P(VectorRuns16, EveryRunLengthAtEveryAlignment) {
    sprdll_test::init_mode(GetParam());
    for (const Family& f : families()) {
        const auto bank = run_length_bank(f.coding, f.source);
        // The sprite is 3 * 130 + 4 pixels wide, as run_length_bank makes it, and 32 more columns
        // leave room for the shifts. Change both places together, or the furthest shifts get
        // clipped.
        const Frame16 frame = random_frame(3 * 130 + 4 + 32, 130);
        // 32 shifts of one two-byte pixel step through every pixel position within 64 bytes.
        for (std::int32_t dx = 0; dx < 32; ++dx) {
            sprdll_test::expect_sets_agree(bank, f.draw, g_state, frame, {kGuard + dx, kGuard},
                                           f.name.c_str());
        }
        // Clip edges through the first copy runs and through the last runs.
        for (const Placement p : {Placement{kGuard, kGuard, 3, 40}, Placement{kGuard + 5, kGuard, 9, 3}}) {
            sprdll_test::expect_sets_agree(bank, f.draw, g_state, frame, p, f.name.c_str());
        }
        // A fatal failure inside expect_sets_agree only leaves that helper, so the loop has to
        // stop by itself, or every later family would run and report as well.
        if (HasFatalFailure()) return;
    }
}

// Every target pixel value under every level: 32 draws of a 256 x 256
// sprite over the frame of pixel values y * 256 + x + k; blend levels are
// x & 31 and shade levels y & 31, so that draw k meets pixel v at level
// (v - k) & 31, or (v >> 8) - k for shades.
void expect_whole_domain(const Family& f, bool shades) {
    Sprite s = Sprite::blank(256, 256);
    std::uint32_t seed = 5;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            s.at(x, y) = shades ? shade_pixel(f.coding, static_cast<std::uint32_t>(y))
                                : Pixel::edge(static_cast<std::uint8_t>(x & 31), colour_at(f.source, seed));
        }
    }
    auto encoder = sprdll_test::encoder_with_palette(f.coding, f.source);
    encoder.add_sprite(s);
    const auto bank = encoder.build();
    Frame16 frame = random_frame(256, 256);
    // A half shade has no level to vary, and one draw already meets all 65536 target values. With
    // levels, 32 draws are needed to bring each value under each level.
    const int draws = shades && f.coding == LineCoding::kFourKindHalf ? 1 : 32;
    for (int k = 0; k < draws; ++k) {
        for (std::int32_t y = 0; y < 256; ++y) {
            for (std::int32_t x = 0; x < 256; ++x) {
                // The cast wraps past 0xFFFF, so each draw's area still holds every value exactly
                // once. For blends, 0x1234 lies at column 0x34 in draw 0, level 20, and at column
                // 0x33 in draw 1, level 19. Shades add 256 * k instead, which moves a value up by
                // a row, because their level changes by row.
                frame.pixels[static_cast<std::size_t>(y + kGuard) * frame.width + x + kGuard] =
                    static_cast<std::uint16_t>(y * 256 + x + (shades ? 256 * k : k));
            }
        }
        sprdll_test::expect_sets_agree(bank, f.draw, g_state, frame, {kGuard, kGuard}, f.name.c_str());
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST_P(VectorRuns16, EveryPixelAtEveryBlendLevel) {
    sprdll_test::init_mode(GetParam());
    for (const Family& f : families()) {
        // Blend runs of the half coding are compared in EveryRunLengthAtEveryAlignment.
        if (f.coding != LineCoding::kFourKind) continue;
        expect_whole_domain(f, false);
        if (HasFatalFailure()) return;
    }
}

TEST_P(VectorRuns16, EveryPixelAtEveryShadeLevel) {
    sprdll_test::init_mode(GetParam());
    for (const Family& f : families()) {
        // A shade carries no sprite colour, so one source is enough. The 16-bit palette is the one
        // source that families() gives plain, transparency, 50 % and alpha drawing.
        if (f.source != ColourSource::kPal16) continue;
        expect_whole_domain(f, true);
        if (HasFatalFailure()) return;
    }
}

// Levels are bytes: the routines read only their low five bits. A record of
// 256 lines of blend runs whose levels run through 0 to 255, then 256
// lines of one 32-pixel level shade each, at levels 0 to 255.
std::vector<std::uint8_t> high_level_bank(ColourSource source) {
    using sprdll::bank::RunContext;
    using sprdll::bank::RunKind;
    using sprdll::encoder::code_for;
    using sprdll::encoder::kFourKindCodes;
    // The control bytes are written by hand here, so that level bytes above 31 reach the bank
    // unmasked.
    sprdll_test::FixtureRecord r;
    r.width = 256;
    std::uint32_t seed = 3;
    for (std::uint32_t y = 0; y < 512; ++y) {
        sprdll_test::Bytes control;
        sprdll_test::Bytes colours;
        if (y < 256) {
            RunContext ctx = RunContext::kLineStart;
            for (std::uint32_t i = 0; i < 256; ++i) {
                if (i % 32 == 0) {
                    // Each line is eight runs of 32 pixels. The code byte for a run depends on
                    // what came before it, so the first uses the line start context and the other
                    // seven the one after a blend.
                    control.push_back(code_for(kFourKindCodes, ctx, RunKind::kBlend).byte(32));
                    ctx = RunContext::kAfterBlend;
                }
                // The sum wraps as a byte, so over the 256 lines each column meets every level
                // byte from 0 to 255.
                control.push_back(static_cast<std::uint8_t>(i + y));
                const std::uint32_t c = sprdll_test::next_random(seed);
                colours.push_back(static_cast<std::uint8_t>(c));
                if (source == ColourSource::kDirect16) colours.push_back(static_cast<std::uint8_t>(c >> 8));
            }
            control.push_back(code_for(kFourKindCodes, RunContext::kAfterBlend, RunKind::kEnd).byte(1));
        } else {
            control.push_back(code_for(kFourKindCodes, RunContext::kLineStart, RunKind::kShade).byte(32));
            // y runs from 256 to 511 here, and the cast brings it to 0 to 255.
            control.push_back(static_cast<std::uint8_t>(y));
            control.push_back(code_for(kFourKindCodes, RunContext::kAfterShade, RunKind::kEnd).byte(1));
        }
        if (source == ColourSource::kDirect16) {
            // Direct lines keep colours and control bytes as two separate streams, so nothing
            // needs interleaving.
            r.direct.push_back({colours, control});
        } else {
            // Paletted lines interleave each blend level with its index.
            sprdll_test::Bytes line;
            std::size_t next_colour = 0;
            for (std::size_t i = 0; i < control.size(); ++i) {
                line.push_back(control[i]);
                // A run takes 33 bytes, its code and 32 levels, so codes stand at 0, 33, up to
                // 231, and the end code at 264. The other 256 bytes are levels and use up the 256
                // colours exactly. Shade lines have no colours, so they must not get here.
                const bool level_byte = y < 256 && i % 33 != 0 && i + 1 < control.size();
                if (level_byte) line.push_back(colours[next_colour++]);
            }
            r.lines.push_back(line);
        }
    }
    const std::uint32_t flags = flags_of(LineCoding::kFourKind, source);
    sprdll_test::Bytes palette;
    if (source == ColourSource::kPal16) {
        std::vector<std::uint16_t> entries(256);
        for (auto& e : entries) e = static_cast<std::uint16_t>(sprdll_test::next_random(seed));
        palette = sprdll_test::palette16(entries);
    } else if (source == ColourSource::kPal32) {
        std::vector<std::uint32_t> entries(256);
        for (auto& e : entries) e = sprdll_test::next_random(seed);
        palette = sprdll_test::palette32(entries);
    }
    return sprdll_test::fixture_bank(flags, palette, {r});
}

TEST_P(VectorRuns16, LevelsAboveThirtyOneAreMasked) {
    sprdll_test::init_mode(GetParam());
    for (const Family& f : families()) {
        if (f.coding != LineCoding::kFourKind) continue;
        const auto bank = high_level_bank(f.source);
        const Frame16 frame = random_frame(256 + 32, 512);
        for (const std::int32_t dx : {0, 3}) {
            sprdll_test::expect_sets_agree(bank, f.draw, g_state, frame, {kGuard + dx, kGuard},
                                           f.name.c_str());
        }
        if (HasFatalFailure()) return;
    }
}

// Tables the lane arithmetic does not reproduce: the vector sets draw what
// the tables say, as the scalar set does.
TEST_P(VectorRuns16, TablesOfNoLayoutAreDrawnAsTheTablesSay) {
    sprdll_test::init_mode(GetParam());
    auto zero = std::make_unique<sprdll::core::Tables>();
    // The altered tables are copies that differ from the layout's own in one value, so g_state
    // stays intact and only drawing that ignores that value can disagree.
    auto odd_fade = std::make_unique<sprdll::core::Tables>(g_state);
    odd_fade->fade_high[sprdll::core::table_index(16, 0xFF)] += 1;
    auto odd_scale = std::make_unique<sprdll::core::Tables>(g_state);
    // Opacity 20 is among those in families(), so its blends and shades at level 7 read this
    // entry: floor(20 x 7 / 31) = 4 becomes 5.
    odd_scale->level_scale8[sprdll::core::table_index(20, 7)] += 1;
    auto wide_mask = std::make_unique<sprdll::core::Tables>(g_state);
    wide_mask->halve_mask = sprdll::core::kHalveMask32;
    const sprdll::core::Tables* odd[] = {zero.get(), odd_fade.get(), odd_scale.get(), wide_mask.get()};
    for (const Family& f : families()) {
        const auto bank = run_length_bank(f.coding, f.source);
        const Frame16 frame = random_frame(3 * 130 + 4 + 32, 130);
        for (const sprdll::core::Tables* tables : odd) {
            // The altered tables are passed in place of g_state, so both sets must take every
            // value from the argument.
            sprdll_test::expect_sets_agree(bank, f.draw, *tables, frame, {kGuard + 1, kGuard},
                                           f.name.c_str());
        }
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, VectorRuns16, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "565" : "555"; });

// The arithmetic form of the level scale of transparency, over its domain.
TEST(ScaleLevels, EqualsTheLevelScaleTable) {
    // Levels run to 255 because both forms must drop the bits above the low five: at opacity 20,
    // level 40 acts as 8 and gives floor(160 / 31) = 5. The two functions take their arguments in
    // opposite order.
    for (std::uint32_t o = 0; o < 32; ++o) {
        for (std::uint32_t level = 0; level < 256; ++level) {
            ASSERT_EQ(sprdll::simd::scale_levels(level, o), sprdll::core::level_scale(o, level))
                << o << " " << level;
        }
    }
}

}  // namespace
