// Sprites framed by lines of nothing but their end code: plain drawing
// steps over those above and below what a sprite covers at once (counted a
// vector of lines at a time where the set can), and must draw exactly what
// drawing every line in turn draws: against a naive model of the sprite,
// where the table and the lines disagree, and with the bank right before
// memory that cannot be read.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/isa.h"
#include "draw_oracle.h"
#include "fixture_bank.h"
#include "guarded_regions.h"
#include "isa_support.h"
#include "sprdll.h"
#include "sprdll/encoder/bank_encoder.h"
#include "target_fixture.h"
#include "test_support.h"

namespace {

using sprdll::core::Isa;
using sprdll::encoder::BankEncoder;
using sprdll::encoder::ColourSource;
using sprdll::encoder::LineCoding;
using sprdll::encoder::Pixel;
using sprdll::encoder::Sprite;
using sprdll_test::Bytes;
using sprdll_test::DirectLineBytes;
using sprdll_test::FixtureRecord;

using BareLines = sprdll_test::IsaForcingTest;

// Rows of nothing above and below rows of random runs (a few of them empty
// as well), as a sprite drawn in a larger frame has them.
struct Frame {
    int above, covered, below;
};

struct FramedBank {
    Sprite sprite;
    std::array<std::uint32_t, 256> palette{};
    std::vector<std::uint8_t> bytes;
};

FramedBank framed_bank(LineCoding coding, ColourSource source, const Frame& frame,
                       std::uint32_t seed) {
    std::mt19937 rng(seed);
    FramedBank b;
    for (auto& e : b.palette) e = static_cast<std::uint32_t>(rng());
    constexpr std::uint16_t kWidth = 48;
    b.sprite = Sprite::blank(kWidth,
                             static_cast<std::uint16_t>(frame.above + frame.covered + frame.below));
    for (int y = frame.above; y < frame.above + frame.covered; ++y) {
        if (rng() % 5 == 0) continue;  // an empty line among the covered ones
        for (int x = 0; x < kWidth;) {
            const int run = 1 + static_cast<int>(rng() % 13);
            const bool opaque = rng() % 2 == 0;
            for (int i = 0; i < run && x < kWidth; ++i, ++x) {
                if (!opaque) continue;
                const auto c = static_cast<std::uint32_t>(rng());
                b.sprite.at(x, y) = Pixel::opaque(source == ColourSource::kDirect16   ? c & 0xFFFFu
                                                  : source == ColourSource::kDirect32 ? c
                                                                                      : c & 0xFFu);
            }
        }
    }
    BankEncoder encoder({coding, source, false, false, sprdll::encoder::BlendColours::kStored});
    if (source == ColourSource::kPal16) {
        std::array<std::uint16_t, 256> pal{};
        for (std::size_t i = 0; i < 256; ++i) pal[i] = static_cast<std::uint16_t>(b.palette[i]);
        encoder.set_palette16(pal);
    } else if (source == ColourSource::kPal32) {
        encoder.set_palette32(b.palette);
    }
    encoder.add_sprite(b.sprite);
    b.bytes = encoder.build();
    return b;
}

// What the sprite's pixel draws: its palette entry or its own colour.
std::uint32_t colour_of(const FramedBank& b, ColourSource source, const Pixel& p) {
    const bool paletted = source == ColourSource::kPal16 || source == ColourSource::kPal32;
    return paletted ? b.palette[p.colour] : p.colour;
}

struct Placing {
    const char* name;
    std::int32_t x, y;                      // where the sprite is drawn
    std::int32_t left, top, right, bottom;  // the clip rectangle
};

// A drawn size: 0 x 0 for the natural size (AFF_SPR), else scaled.
struct Drawn {
    std::uint32_t width, height;
};

template <class Px>
void check_framed(LineCoding coding, ColourSource source, int mode,
                  const std::vector<Drawn>& sizes) {
    const Frame frames[] = {{0, 6, 0},  {1, 6, 1},  {40, 6, 37}, {17, 1, 33}, {100, 3, 60},
                            {0, 6, 45}, {45, 6, 0}, {50, 0, 0},  {16, 5, 16}, {15, 2, 17}};
    // The target is 120 x 240; the sprite 48 wide.
    const Placing placings[] = {
        {"whole", 10, 5, 0, 0, 120, 240},
        {"cut at the left", 10, 5, 30, 0, 120, 240},
        {"cut at the right", 10, 5, 0, 0, 40, 240},
        {"cut at both sides", 10, 5, 20, 0, 50, 240},
        {"cut at the top", 10, -20, 0, 0, 120, 240},
        {"cut at the top, inside its lines", 10, 5, 0, 60, 120, 240},
        {"cut at the bottom", 10, 5, 0, 0, 120, 50},
        {"cut at the bottom, inside its lines", 10, 100, 0, 0, 120, 150},
    };
    std::uint32_t seed = 1;
    for (const Frame& frame : frames) {
        const FramedBank b = framed_bank(coding, source, frame, seed++);
        const auto colour = [&](Px, const Pixel& p) {
            return static_cast<Px>(colour_of(b, source, p));
        };
        for (const Drawn& drawn : sizes) {
            for (const Placing& at : placings) {
                sprdll_test::oracle::Scene<Px> want;
                want.width = 120;
                want.height = 240;
                std::mt19937 noise(seed);
                want.pixels.resize(120 * 240);
                for (Px& p : want.pixels) p = static_cast<Px>(noise());
                const std::vector<Px> start = want.pixels;
                want.surface = {want.pixels.data(), 120, at.top, at.bottom, at.left, at.right};
                if (drawn.width == 0) {
                    sprdll_test::oracle::paint_plain(want, b.sprite, at.x, at.y, colour);
                } else {
                    sprdll_test::oracle::paint_zoom(want, b.sprite, at.x, at.y, drawn.width,
                                                    drawn.height, colour);
                }
                for (const Isa isa : sprdll_test::every_isa()) {
                    sprdll_test::set_environment("SPRDLL_ISA", sprdll::core::isa_name(isa));
                    sprdll_test::init_mode(mode);
                    sprdll_test::oracle::Scene<Px> got;
                    got.width = 120;
                    got.height = 240;
                    got.pixels = start;
                    got.surface = {got.pixels.data(), 120, at.top, at.bottom, at.left, at.right};
                    const std::uint8_t* bank = b.bytes.data();
                    ASSERT_EQ(drawn.width == 0 ? AFF_SPR(bank, &got.surface, at.x, at.y, 0)
                                               : AFF_SPRZOOM(bank, &got.surface, at.x, at.y,
                                                             drawn.width, drawn.height, 0),
                              1);
                    ASSERT_EQ(sprdll_test::oracle::first_difference(got, want), "")
                        << "frame " << frame.above << "/" << frame.covered << "/" << frame.below
                        << ", drawn " << drawn.width << " x " << drawn.height << ", " << at.name
                        << ", " << sprdll::core::isa_name(isa);
                }
            }
        }
    }
}

TEST_F(BareLines, FramedSpritesMatchTheNaiveModel) {
    const std::vector<Drawn> natural = {{0, 0}};
    for (const LineCoding coding : {LineCoding::kTwoKind, LineCoding::kFourKind}) {
        check_framed<std::uint16_t>(coding, ColourSource::kPal16, 0, natural);
        check_framed<std::uint16_t>(coding, ColourSource::kDirect16, 0, natural);
        check_framed<std::uint32_t>(coding, ColourSource::kPal32, 2, natural);
        check_framed<std::uint32_t>(coding, ColourSource::kDirect32, 2, natural);
    }
}

// Scaled rows find their lines through the table: enlarged (rows sampling
// a line twice or more), shrunk (rows passing lines by), and squeezed to a
// few rows.
TEST_F(BareLines, ScaledFramedSpritesMatchTheNaiveModel) {
    const std::vector<Drawn> sizes = {{48, 100}, {96, 230}, {20, 40}, {60, 7}, {48, 1}};
    check_framed<std::uint16_t>(LineCoding::kTwoKind, ColourSource::kPal16, 0, sizes);
    check_framed<std::uint16_t>(LineCoding::kTwoKind, ColourSource::kDirect16, 0, sizes);
    check_framed<std::uint32_t>(LineCoding::kTwoKind, ColourSource::kPal32, 2, sizes);
}

constexpr std::uint32_t kTwoPal16 = sprdll_test::bank_kinds::kTwoPal16;
constexpr std::uint32_t kTwoDirect16 = sprdll_test::bank_kinds::kind(
    sprdll::bank::LineCoding::kTwoKind, sprdll::bank::ColourSource::kDirect16);

// Palette entry i = 0x0100 + i, so a drawn index is readable in the output.
Bytes index_palette() {
    std::vector<std::uint16_t> e(256);
    for (int i = 0; i < 256; ++i) e[i] = static_cast<std::uint16_t>(0x0100 + i);
    return sprdll_test::palette16(e);
}
constexpr std::uint16_t P(int index) { return static_cast<std::uint16_t>(0x0100 + index); }
constexpr std::uint16_t F = 0x5A5A;

// Column 0 of every row of a 2-wide sprite drawn at (0, 0) under every
// set, the clip `right` columns wide; where `scaled`, drawn 2 x rows.
std::vector<std::vector<std::uint16_t>> first_columns(const Bytes& bank, std::int32_t rows,
                                                      std::int32_t right, bool scaled = false) {
    std::vector<std::vector<std::uint16_t>> out;
    for (const Isa isa : sprdll_test::every_isa()) {
        sprdll_test::set_environment("SPRDLL_ISA", sprdll::core::isa_name(isa));
        sprdll_test::init_mode(0);
        sprdll_test::TargetFixture<std::uint16_t> t(2, rows, 0, 0, right, rows, F);
        const auto height = static_cast<std::uint32_t>(rows);
        EXPECT_EQ(scaled ? AFF_SPRZOOM(bank.data(), t.surface(), 0, 0, 2, height, 0)
                         : AFF_SPR(bank.data(), t.surface(), 0, 0, 0),
                  1);
        std::vector<std::uint16_t> column;
        for (std::int32_t y = 0; y < rows; ++y) column.push_back(t.at(0, y));
        out.push_back(column);
    }
    return out;
}

// A column of F with the given rows set.
std::vector<std::uint16_t> column_of(std::int32_t rows,
                                     std::vector<std::pair<std::int32_t, std::uint16_t>> set) {
    std::vector<std::uint16_t> c(static_cast<std::size_t>(rows), F);
    for (const auto& [row, value] : set) c[static_cast<std::size_t>(row)] = value;
    return c;
}

// The table lists every line below the first as bare, but the first line
// stores a second one after its end code (a copy of index 9): read back to
// back, that is row 1, and the table's lines follow it. Only a right cut
// finds the lines through the table.
TEST_F(BareLines, LinesBelowFollowTheLinesNotTheTable) {
    FixtureRecord r;
    r.width = 2;
    r.lines = {{0x02, 7, 0x00, 0x02, 9, 0x00}};
    for (int i = 0; i < 20; ++i) r.lines.push_back({0x00});
    const Bytes bank = sprdll_test::fixture_bank(kTwoPal16, index_palette(), {r});
    for (const auto& column : first_columns(bank, 21, 2)) {
        EXPECT_EQ(column, column_of(21, {{0, P(7)}, {1, P(9)}}));
    }
    for (const auto& column : first_columns(bank, 21, 1)) {
        EXPECT_EQ(column, column_of(21, {{0, P(7)}}));
    }
}

// Line 1 is one byte long, as a bare line is, but that byte copies one
// pixel: its index is the next line's end code (0) and its end the line
// after's. The lines below it are bare: the table lists all 20 as bare
// lines, and line 1 must still be drawn, at its natural size (unclipped or
// cut at the right) and scaled (twice as high: rows 2 and 3). Read back to
// back, the rows after row 1 start two lines further on: the last line
// stores two more end codes for them.
TEST_F(BareLines, LinesListedAsBareButNotAreDrawn) {
    FixtureRecord r;
    r.width = 2;
    r.lines = {{0x02, 7, 0x00}, {0x02}};
    for (int i = 0; i < 18; ++i) r.lines.push_back({0x00});
    r.lines.push_back({0x00, 0x00, 0x00});
    const Bytes bank = sprdll_test::fixture_bank(kTwoPal16, index_palette(), {r});
    for (const std::int32_t right : {2, 1}) {
        for (const auto& column : first_columns(bank, 21, right)) {
            EXPECT_EQ(column, column_of(21, {{0, P(7)}, {1, P(0)}})) << "clip right " << right;
        }
    }
    for (const auto& column : first_columns(bank, 42, 2, true)) {
        EXPECT_EQ(column, column_of(42, {{0, P(7)}, {1, P(7)}, {2, P(0)}, {3, P(0)}}));
    }
}

// The first two lines are bare by their first bytes, but the second stores
// a copy of index 7 after its end code: read back to back, that is row 2,
// and the table's third line (indices 5 and 9) row 3. Through the table
// (cut at the right), row 2 is that third line.
TEST_F(BareLines, LinesAboveFollowTheLinesNotTheTable) {
    FixtureRecord r;
    r.width = 2;
    r.lines = {{0x00}, {0x00, 0x02, 7, 0x00}, {0x06, 5, 9, 0x00}};
    for (int i = 0; i < 20; ++i) r.lines.push_back({0x00});
    const Bytes bank = sprdll_test::fixture_bank(kTwoPal16, index_palette(), {r});
    for (const auto& column : first_columns(bank, 23, 2)) {
        EXPECT_EQ(column, column_of(23, {{2, P(7)}, {3, P(5)}}));
    }
    for (const auto& column : first_columns(bank, 23, 1)) {
        EXPECT_EQ(column, column_of(23, {{2, P(5)}}));
    }
}

// Direct lines keep their end codes in the control streams. The first
// line's stream holds a second end code, so the end codes of the bare lines
// do not lie side by side: the byte where line 3's end code would lie is
// line 2's, while line 3 itself copies 0x1234. Line 3 must be drawn.
TEST_F(BareLines, DirectEndCodesApartAreReadWhereTheLinesSay) {
    FixtureRecord r;
    r.width = 2;
    r.direct = {DirectLineBytes{{}, {0x00, 0x00}}, DirectLineBytes{{}, {0x00}},
                DirectLineBytes{{}, {0x00}}, DirectLineBytes{{0x34, 0x12}, {0x02, 0x00}}};
    for (int i = 0; i < 20; ++i) r.direct.push_back(DirectLineBytes{{}, {0x00}});
    const Bytes bank = sprdll_test::fixture_bank(kTwoDirect16, {}, {r});
    for (const std::int32_t right : {2, 1}) {
        for (const auto& column : first_columns(bank, 24, right)) {
            EXPECT_EQ(column, column_of(24, {{3, 0x1234}})) << "clip right " << right;
        }
    }
    // Scaled to twice the height: rows 6 and 7 sample line 3.
    for (const auto& column : first_columns(bank, 48, 2, true)) {
        EXPECT_EQ(column, column_of(48, {{6, 0x1234}, {7, 0x1234}}));
    }
}

// Bare lines above and below, and sprites of nothing but bare lines, with
// the bank's last byte right before memory that cannot be read: counting
// them reads nothing past the lines.
TEST_F(BareLines, CountingReadsNothingPastTheLastLine) {
    std::vector<std::pair<const char*, Bytes>> banks;
    for (const int covered : {0, 1}) {
        FixtureRecord pal;
        pal.width = 2;
        FixtureRecord direct;
        direct.width = 2;
        for (int i = 0; i < 37; ++i) {
            const bool copy = covered == 1 && i == 18;
            pal.lines.push_back(copy ? Bytes{0x02, 7, 0x00} : Bytes{0x00});
            direct.direct.push_back(copy ? DirectLineBytes{{0x34, 0x12}, {0x02, 0x00}}
                                         : DirectLineBytes{{}, {0x00}});
        }
        banks.emplace_back(covered ? "paletted, one line covered" : "paletted, all bare",
                           sprdll_test::fixture_bank(kTwoPal16, index_palette(), {pal}));
        banks.emplace_back(covered ? "direct, one line covered" : "direct, all bare",
                           sprdll_test::fixture_bank(kTwoDirect16, {}, {direct}));
    }
    sprdll_test::GuardedRegions regions;
    for (const auto& [name, bytes] : banks) {
        std::uint8_t* placed = regions.end(0) - bytes.size();
        std::memcpy(placed, bytes.data(), bytes.size());
        const bool covered = std::string(name).find("covered") != std::string::npos;
        const std::uint16_t drawn = std::string(name).find("direct") == 0 ? 0x1234 : P(7);
        for (const std::int32_t left : {0, 1}) {
            for (const std::int32_t right : {1, 2}) {
                for (const Isa isa : sprdll_test::every_isa()) {
                    sprdll_test::set_environment("SPRDLL_ISA", sprdll::core::isa_name(isa));
                    sprdll_test::init_mode(0);
                    sprdll_test::TargetFixture<std::uint16_t> t(2, 37, left, 0, right, 37, F);
                    ASSERT_EQ(AFF_SPR(placed, t.surface(), 0, 0, 0), 1);
                    const std::uint16_t want = covered && left == 0 ? drawn : F;
                    EXPECT_EQ(t.at(0, 18), want) << name << ", " << sprdll::core::isa_name(isa);
                }
            }
        }
    }
}

}  // namespace
