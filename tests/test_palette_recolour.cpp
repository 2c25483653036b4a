// Darkening (SPR_OMBREPAL) and tinting (SPR_REPAL) of 16-bit palettes and
// of the working colours of converted 32-bit palettes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/tables.h"
#include "palette_bank.h"

namespace {

using sprdll_test::Bytes;
using sprdll_test::GuardedImage;
using sprdll_test::PaletteBank;
using sprdll_test::same_bytes;

// These flags describe a palette that is already converted, so a test can lay down base and
// working colours directly, without calling SPR_CONVPAL16 first.
constexpr std::uint32_t kConverted32 = SPRF_PAL32 | SPRF_PALCONV;

// Every entry holds `pixel` where the service reads it: a 16-bit entry,
// the base colour of a converted entry (the working colour is stale), or
// the low half of a stored 32-bit entry (with a high half that must stay).
Bytes palette_holding(std::uint32_t flags, std::uint16_t pixel) {
    // The 32-bit flag decides, so a bank with both palette bits gets 4-byte entries.
    if ((flags & SPRF_PAL32) == 0) {
        return sprdll_test::palette16([&](std::size_t) { return pixel; });
    }
    // A pixel of 0x8410 becomes 0x84100BAD in a converted palette and 0xABCD8410 in a stored one.
    // The filler half shows up in the result if a service reads or writes the wrong half.
    const std::uint32_t entry =
        (flags & SPRF_PALCONV) != 0 ? std::uint32_t{pixel} << 16 | 0x0BADu : 0xABCD0000u | pixel;
    return sprdll_test::palette32([&](std::size_t) { return entry; });
}

// ---- SPR_OMBREPAL -----------------------------------------------------

struct ShadeCase {
    const char* name;
    int mode;
    std::uint32_t flags;
    // Wider than a byte on purpose, so that cases can pass levels outside 0 to 31.
    std::uint32_t level;
    std::uint16_t pixel;
    std::uint16_t expected;
};

class ShadePaletteTest : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(ShadePaletteTest, EveryEntryDarkened) {
    const ShadeCase& c = GetParam();
    sprdll_test::init_mode(c.mode);
    PaletteBank bank(c.flags, palette_holding(c.flags, c.pixel));
    // A second bank built from the same data stays untouched and supplies the high halves that
    // must survive.
    const PaletteBank before(c.flags, palette_holding(c.flags, c.pixel));
    SPR_OMBREPAL(bank.data(), c.level, nullptr);
    for (std::size_t i = 0; i < 256; ++i) {
        if ((c.flags & SPRF_PAL32) == 0) {
            ASSERT_EQ(bank.entry16(i), c.expected) << i;
        } else {
            // Only the low half may change. In a converted palette the high half is the base
            // colour that later calls start from, so losing it would make the shading permanent.
            ASSERT_EQ(bank.entry32(i), (before.entry32(i) & 0xFFFF0000u) | c.expected) << i;
        }
    }
    EXPECT_EQ(bank.flags(), c.flags);
    EXPECT_TRUE(bank.outside_palette_intact());
}

// In 5:6:5, 0x73AE is red 14, green 29, blue 14, from a white of 31, 63, 31. Level 0 is not an
// identity: white comes out as 0xF79E, which is 30, 60, 30. Levels 48 and 0x110 both leave 16 when
// divided by 32, hence the same 0x73AE.
const ShadeCase kShadeCases[] = {
    {"White565Level0", 0, SPRF_PAL16, 0, 0xFFFF, 0xF79E},
    {"White565Level16", 0, SPRF_PAL16, 16, 0xFFFF, 0x73AE},
    {"Grey565Level16", 0, SPRF_PAL16, 16, 0x8410, 0x39E7},
    {"Level31IsBlack", 0, SPRF_PAL16, 31, 0x1234, 0x0000},
    {"White555Level0", 1, SPRF_PAL16, 0, 0x7FFF, 0x7BBE},
    {"White555Level16", 1, SPRF_PAL16, 16, 0x7FFF, 0x39CE},
    {"ConvertedReadsBaseColours", 0, kConverted32, 16, 0xFFFF, 0x73AE},
    {"ConvertedLevel31", 0, kConverted32, 31, 0xFFFF, 0x0000},
    {"BothBitsUse4ByteStride", 0, SPRF_PAL16 | SPRF_PAL32, 16, 0x8410, 0x39E7},
    {"LevelTakenModulo32", 0, SPRF_PAL16, 48, 0xFFFF, 0x73AE},
    {"LevelByteOnly", 0, SPRF_PAL16, 0x110, 0xFFFF, 0x73AE},
    {"UnbuiltTablesInMode2GiveBlack", 2, SPRF_PAL16, 0, 0xFFFF, 0x0000},
};

INSTANTIATE_TEST_SUITE_P(Cases, ShadePaletteTest, ::testing::ValuesIn(kShadeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The null source of a converted palette is its base colours: a second
// call starts again from them.
TEST(ShadePalette, TwiceOnConvertedEqualsOnce) {
    sprdll_test::init_mode(0);
    PaletteBank bank(SPRF_PAL32, sprdll_test::palette32(sprdll_test::varied32));
    SPR_CONVPAL16(bank.data());
    SPR_OMBREPAL(bank.data(), 10, nullptr);
    const Bytes once = bank.image();
    // Had this call read the working colours left by the first one, the palette would be darker
    // than the saved image.
    SPR_OMBREPAL(bank.data(), 10, nullptr);
    EXPECT_TRUE(same_bytes(bank.image(), once));
}

TEST(ShadePalette, Level31ThenNullRestoreGivesConvertedColours) {
    sprdll_test::init_mode(0);
    PaletteBank bank(SPRF_PAL32, sprdll_test::palette32(sprdll_test::varied32));
    SPR_CONVPAL16(bank.data());
    const PaletteBank converted = bank;
    // Level 31 clears every working colour, so the restore below can take its colours only from
    // the base halves.
    SPR_OMBREPAL(bank.data(), 31, nullptr);
    for (std::size_t i = 0; i < 256; ++i) {
        ASSERT_EQ(bank.entry32(i), converted.entry32(i) & 0xFFFF0000u) << i;
    }
    // A null source makes the restore copy the base colours back, and the image must again equal
    // the one taken right after the conversion.
    SPR_RESTOPAL(bank.data(), nullptr);
    EXPECT_TRUE(same_bytes(bank.image(), converted.image()));
}

// On a 16-bit palette the null source is the palette itself.
TEST(ShadePalette, Palette16Compounds) {
    sprdll_test::init_mode(0);
    PaletteBank bank(SPRF_PAL16, palette_holding(SPRF_PAL16, 0xFFFF));
    SPR_OMBREPAL(bank.data(), 16, nullptr);
    // The second call starts from the 0x73AE that the first one wrote, since a 16-bit palette has
    // no separate base colours.
    SPR_OMBREPAL(bank.data(), 16, nullptr);
    EXPECT_EQ(bank.entry16(0), sprdll::core::fade(16, 0x73AE) & 0xFFFFu);
    // Guards against a second call that does nothing.
    EXPECT_NE(bank.entry16(0), 0x73AE);
}

// A given source is read with the palette's stride, low 16 bits per entry.
TEST(ShadePalette, SourceReadWithThePaletteStride) {
    sprdll_test::init_mode(0);
    // Two different halves per slot make the stride visible: 4-byte steps meet only 0xFFFF, while
    // 2-byte steps meet 0xFFFF and 0x5555 in turn.
    const GuardedImage area(sprdll_test::palette32([](std::size_t) { return 0x5555FFFFu; }));
    PaletteBank converted(kConverted32, palette_holding(kConverted32, 0x1234));
    SPR_OMBREPAL(converted.data(), 0, area.data());
    PaletteBank palette16(SPRF_PAL16, palette_holding(SPRF_PAL16, 0x1234));
    SPR_OMBREPAL(palette16.data(), 0, area.data());
    const std::uint32_t faded_high_half = sprdll::core::fade(0, 0x5555) & 0xFFFFu;
    for (std::size_t i = 0; i < 256; ++i) {
        // The base half 0x1234 stays, and the working half is white at level 0, taken from the
        // given source instead of the base.
        ASSERT_EQ(converted.entry32(i), 0x1234F79Eu) << i;
        // Stride 2 reads the low and the high half of each area slot.
        ASSERT_EQ(palette16.entry16(i), i % 2 == 0 ? 0xF79Eu : faded_high_half) << i;
    }
    EXPECT_TRUE(converted.outside_palette_intact());
    EXPECT_TRUE(palette16.outside_palette_intact());
}

TEST(ShadePalette, NoPaletteUnchanged) {
    sprdll_test::init_mode(0);
    const GuardedImage area(sprdll_test::palette32(sprdll_test::varied32));
    // Null and given sources are both tried, since each could lead to a write into a bank that has
    // no palette.
    for (const void* source : {static_cast<const void*>(nullptr),
                               static_cast<const void*>(area.data())}) {
        PaletteBank bank(0, {});
        SPR_OMBREPAL(bank.data(), 10, source);
        EXPECT_TRUE(same_bytes(bank.image(), bank.original()));
        EXPECT_TRUE(bank.outside_palette_intact());
    }
}

// ---- SPR_REPAL --------------------------------------------------------

struct TintCase {
    const char* name;
    int mode;
    // Held as 32-bit values so that cases can set bits above the low byte: 0x1C8, 0x264 and 0x300
    // must act as 200, 100 and 0.
    std::uint32_t red, green, blue;
    std::uint16_t pixel;
    std::uint16_t expected;
};

class TintPaletteTest : public ::testing::TestWithParam<TintCase> {};

// A count of 1 reaches entry 255 alone, because counting runs from the end of the palette. The
// other 255 entries must keep their colour.
TEST_P(TintPaletteTest, LastEntryTinted) {
    const TintCase& c = GetParam();
    sprdll_test::init_mode(c.mode);
    PaletteBank bank(SPRF_PAL16, palette_holding(SPRF_PAL16, c.pixel));
    SPR_REPAL(bank.data(), nullptr, 1, c.red, c.green, c.blue);
    EXPECT_EQ(bank.entry16(255), c.expected);
    for (std::size_t i = 0; i < 255; ++i) ASSERT_EQ(bank.entry16(i), c.pixel) << i;
    EXPECT_TRUE(bank.outside_palette_intact());
}

// Orange on white gives 0xF3C0, which is red 30, green 30 of 63, blue 0. Pure blue gives the same
// result, so a single full channel counts as full brightness and no average is taken. Greys 31 and
// 255 both turn white into 0xF79E, so the tint's own brightness drops out there.
const TintCase kTintCases[] = {
    {"OrangeOnWhite", 0, 200, 100, 0, 0xFFFF, 0xF3C0},
    {"OrangeOnGrey", 0, 200, 100, 0, 0x8410, 0x79C0},
    {"OrangeOnBlack", 0, 200, 100, 0, 0x0000, 0x0000},
    {"Grey31OnWhite", 0, 31, 31, 31, 0xFFFF, 0xF79E},
    {"BrightnessFromBlue", 0, 200, 100, 0, 0x001F, 0xF3C0},
    {"Grey100OnGrey", 0, 100, 100, 100, 0x8410, 0x7BCF},
    {"BlackStaysBlack", 0, 254, 254, 254, 0x0000, 0x0000},
    {"ColourBytesOnly", 0, 0x1C8, 0x264, 0x300, 0xFFFF, 0xF3C0},
    // A channel of 255 divides by 256.
    {"Red255", 0, 255, 0, 0, 0xFFFF, 0xF000},
    {"Grey255OnWhite", 0, 255, 255, 255, 0xFFFF, 0xF79E},
    {"Grey31In555", 1, 31, 31, 31, 0x7FFF, 0x7BDE},
};

INSTANTIATE_TEST_SUITE_P(Cases, TintPaletteTest, ::testing::ValuesIn(kTintCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reference: every entry of a varied 16-bit palette tinted.
PaletteBank fully_tinted() {
    // The caller must have run init_mode first, and the tint 200, 100, 40 must match the one used
    // in the tests that compare against this bank.
    PaletteBank bank(SPRF_PAL16, sprdll_test::palette16(sprdll_test::varied16));
    SPR_REPAL(bank.data(), nullptr, 256, 200, 100, 40);
    return bank;
}

TEST(TintPalette, CountRewritesTheLastEntries) {
    sprdll_test::init_mode(0);
    const PaletteBank all = fully_tinted();
    // The smallest counts and the two around the full palette: 2 tints entries 254 and 255, 255
    // spares entry 0 only, and 256 tints all.
    for (std::uint32_t count : {1u, 2u, 255u, 256u}) {
        PaletteBank bank(SPRF_PAL16, sprdll_test::palette16(sprdll_test::varied16));
        SPR_REPAL(bank.data(), nullptr, count, 200, 100, 40);
        for (std::size_t i = 0; i < 256; ++i) {
            const std::uint16_t expected =
                i >= 256 - count ? all.entry16(i) : sprdll_test::varied16(i);
            ASSERT_EQ(bank.entry16(i), expected) << "count " << count << " entry " << i;
        }
        EXPECT_TRUE(bank.outside_palette_intact()) << "count " << count;
    }
}

TEST(TintPalette, CountZeroChangesNothing) {
    sprdll_test::init_mode(0);
    PaletteBank bank(SPRF_PAL16, sprdll_test::palette16(sprdll_test::varied16));
    SPR_REPAL(bank.data(), nullptr, 0, 200, 100, 40);
    EXPECT_TRUE(same_bytes(bank.image(), bank.original()));
}

// More than 256 entries would run below the palette: all 256 are tinted
// and nothing else is written.
TEST(TintPalette, CountAbove256TintsThePaletteOnly) {
    sprdll_test::init_mode(0);
    const PaletteBank all = fully_tinted();
    // 257 is the first count past the palette. The two largest turn negative if taken as signed,
    // and doubling 0x80000000 for 2-byte entries wraps to 0 in 32 bits.
    for (std::uint32_t count : {257u, 1000u, 0x80000000u, 0xFFFFFFFFu}) {
        for (std::uint32_t flags : {SPRF_PAL16, kConverted32}) {
            PaletteBank bank(flags, {});
            // Both banks start out the same, so tinting this one with exactly 256 gives the image
            // that any larger count must produce.
            PaletteBank reference(flags, {});
            SPR_REPAL(reference.data(), nullptr, 256, 200, 100, 40);
            SPR_REPAL(bank.data(), nullptr, count, 200, 100, 40);
            EXPECT_TRUE(same_bytes(bank.image(), reference.image())) << "count " << count;
            EXPECT_TRUE(bank.outside_palette_intact()) << "count " << count;
        }
        PaletteBank bank(SPRF_PAL16, sprdll_test::palette16(sprdll_test::varied16));
        SPR_REPAL(bank.data(), nullptr, count, 200, 100, 40);
        EXPECT_TRUE(same_bytes(bank.image(), all.image())) << "count " << count;
    }
}

TEST(TintPalette, ConvertedWritesWorkingColoursFromBase) {
    sprdll_test::init_mode(0);
    PaletteBank bank(kConverted32, palette_holding(kConverted32, 0xFFFF));
    SPR_REPAL(bank.data(), nullptr, 256, 200, 100, 0);
    const Bytes once = bank.image();
    // The high half keeps the white base and the low half receives the tinted 0xF3C0.
    for (std::size_t i = 0; i < 256; ++i) ASSERT_EQ(bank.entry32(i), 0xFFFFF3C0u) << i;
    // Repeating the tint changes nothing because it reads the base colours again, not the tinted
    // ones.
    SPR_REPAL(bank.data(), nullptr, 256, 200, 100, 0);
    EXPECT_TRUE(same_bytes(bank.image(), once));
    EXPECT_TRUE(bank.outside_palette_intact());
}

// Both palette bits: 2-byte entries in the first 512 bytes only.
TEST(TintPalette, BothBitsUse2ByteStride) {
    sprdll_test::init_mode(0);
    // SPR_OMBREPAL steps through the same flags in 4-byte entries, so the two services must not be
    // given a shared stride rule.
    const std::uint32_t flags = SPRF_PAL16 | SPRF_PAL32;
    PaletteBank bank(flags, sprdll_test::palette32([](std::size_t) { return 0xFFFFFFFFu; }));
    SPR_REPAL(bank.data(), nullptr, 256, 200, 100, 0);
    for (std::size_t i = 0; i < 256; ++i) ASSERT_EQ(bank.entry16(i), 0xF3C0) << i;
    // The expected palette is 512 bytes of tinted entries followed by 512 bytes of 0xFF, which
    // shows that the second half was not written.
    EXPECT_TRUE(same_bytes(bank.palette_bytes(1024), [] {
        Bytes expected = sprdll_test::palette16([](std::size_t) { return 0xF3C0; });
        expected.resize(1024, 0xFF);
        return expected;
    }()));
    EXPECT_TRUE(bank.outside_palette_intact());
}

TEST(TintPalette, GivenSourceReadsSameEntry) {
    sprdll_test::init_mode(0);
    // Only entry 254 differs from white. If the source were read from its start instead of at the
    // same index, entry 254 would come out as 0xF3C0 rather than 0x79C0.
    const GuardedImage source(sprdll_test::palette16([](std::size_t i) {
        return static_cast<std::uint16_t>(i == 254 ? 0x8410 : 0xFFFF);
    }));
    PaletteBank bank(SPRF_PAL16, palette_holding(SPRF_PAL16, 0x1234));
    SPR_REPAL(bank.data(), source.data(), 2, 200, 100, 0);
    // Entry 253 lies just below the two counted entries and must keep its old colour.
    EXPECT_EQ(bank.entry16(253), 0x1234);
    EXPECT_EQ(bank.entry16(254), 0x79C0);
    EXPECT_EQ(bank.entry16(255), 0xF3C0);
    EXPECT_TRUE(bank.outside_palette_intact());
}

TEST(TintPalette, NoPaletteUnchanged) {
    sprdll_test::init_mode(0);
    const GuardedImage source(sprdll_test::palette32(sprdll_test::varied32));
    // Covers a single entry, the full palette and a count beyond it; with no palette flag set,
    // none of them may write anything, with or without a source.
    for (std::uint32_t count : {1u, 256u, 1000u}) {
        PaletteBank bank(0, {});
        SPR_REPAL(bank.data(), nullptr, count, 200, 100, 0);
        SPR_REPAL(bank.data(), source.data(), count, 200, 100, 0);
        EXPECT_TRUE(same_bytes(bank.image(), bank.original())) << "count " << count;
        EXPECT_TRUE(bank.outside_palette_intact()) << "count " << count;
    }
}

}  // namespace
