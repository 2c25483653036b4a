// Conversion of 32-bit and 16-bit palettes into the host's pixel layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "palette_bank.h"

namespace {

using sprdll_test::GuardedImage;
using sprdll_test::kLayout555;
using sprdll_test::kLayout565;
using sprdll_test::Options;
using sprdll_test::PaletteBank;
using sprdll_test::same_bytes;

// ---- 32-bit blue, green, red entries ----------------------------------

struct Rgb888Case {
    const char* name;
    Options options;
    std::uint32_t entry;  // byte 0 blue, 1 green, 2 red, 3 unused
    std::uint32_t expected;
};

class Rgb888PaletteTest : public ::testing::TestWithParam<Rgb888Case> {};

TEST_P(Rgb888PaletteTest, EveryEntryConvertedAndMarked) {
    const Rgb888Case& c = GetParam();
    sprdll_test::init_options(c.options);
    PaletteBank bank(SPRF_PAL32 | SPRF_INDEXED | SPRF_RUNS,
                     sprdll_test::palette32([&](std::size_t) { return c.entry; }));
    SPR_CONVPAL16(bank.data());
    for (std::size_t i = 0; i < 256; ++i) ASSERT_EQ(bank.entry32(i), c.expected) << i;
    EXPECT_EQ(bank.flags(), SPRF_PAL32 | SPRF_INDEXED | SPRF_RUNS | SPRF_PALCONV);
    EXPECT_TRUE(bank.outside_palette_intact());
}

const Rgb888Case kRgb888Cases[] = {
    {"Layout565", kLayout565, 0x77302010, 0x31023102},
    {"White565", kLayout565, 0xAAFFFFFF, 0xFFFFFFFF},
    {"Layout555", kLayout555, 0x00302010, 0x18821882},
    // Blue at bit 11 is formed in 8 bits and vanishes; red and green are not.
    {"BlueAtBit11", {0, 11, 3, 5, 2, 11, 3}, 0x000000FF, 0x00000000},
    {"OnlyBlueConfined", {0, 11, 3, 5, 2, 11, 3}, 0x00FFFFFF, 0xFFE0FFE0},
    // Green is shifted on 32 bits: its bits above 15 survive in the high half.
    {"GreenAbove16Bits", {0, 11, 3, 12, 2, 0, 3}, 0x0000FF00, 0xF003F000},
    {"LossCountsModulo32", {0, 11, 35, 5, 2, 0, 3}, 0x00302010, 0x31023102},
};

INSTANTIATE_TEST_SUITE_P(Cases, Rgb888PaletteTest, ::testing::ValuesIn(kRgb888Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// With the 5:6:5 options the conversion is the usual truncation to 5:6:5.
TEST(Rgb888Palette, DistinctEntriesIn565) {
    sprdll_test::init_mode(0);
    auto entry = [](std::size_t i) {
        return static_cast<std::uint32_t>(i | (255 - i) << 8 | (i * 7 & 0xFF) << 16 | i << 24);
    };
    PaletteBank bank(SPRF_PAL32, sprdll_test::palette32(entry));
    SPR_CONVPAL16(bank.data());
    for (std::size_t i = 0; i < 256; ++i) {
        const std::uint32_t e = entry(i);
        const std::uint32_t b = e & 0xFF, g = e >> 8 & 0xFF, r = e >> 16 & 0xFF;
        const std::uint32_t v = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
        ASSERT_EQ(bank.entry32(i), v << 16 | v) << i;
    }
}

// Both palette bits: the 1024-byte palette is the one converted.
TEST(Rgb888Palette, BothPaletteBitsConvertThe32BitPalette) {
    sprdll_test::init_mode(0);
    PaletteBank bank(SPRF_PAL16 | SPRF_PAL32,
                     sprdll_test::palette32([](std::size_t) { return 0x00302010u; }));
    SPR_CONVPAL16(bank.data());
    for (std::size_t i = 0; i < 256; ++i) ASSERT_EQ(bank.entry32(i), 0x31023102u) << i;
    EXPECT_EQ(bank.flags(), SPRF_PAL16 | SPRF_PAL32 | SPRF_PALCONV);
    EXPECT_TRUE(bank.outside_palette_intact());
}

// Without a 32-bit palette in stored form nothing is converted: no palette
// (the count would be overwritten), a 16-bit palette (the index would be),
// or a palette converted already.
TEST(Rgb888Palette, OtherBanksUntouched) {
    sprdll_test::init_mode(0);
    for (std::uint32_t flags : {0x000u, 0x020u, SPRF_PAL16, SPRF_PAL16 | SPRF_PALCONV,
                                SPRF_PAL32 | SPRF_PALCONV, SPRF_DIRECT16 | SPRF_RUNS}) {
        PaletteBank bank(flags, {});
        SPR_CONVPAL16(bank.data());
        EXPECT_TRUE(same_bytes(bank.image(), bank.original())) << "flags " << flags;
        EXPECT_TRUE(bank.outside_palette_intact()) << "flags " << flags;
    }
}

// ---- 16-bit 5:5:5 entries ---------------------------------------------

struct Rgb555Case {
    const char* name;
    Options options;
    std::uint16_t entry;
    std::uint16_t expected;
};

class Rgb555PaletteTest : public ::testing::TestWithParam<Rgb555Case> {};

TEST_P(Rgb555PaletteTest, EveryEntryConvertedNoFlagSet) {
    const Rgb555Case& c = GetParam();
    sprdll_test::init_options(c.options);
    PaletteBank bank(SPRF_PAL16 | SPRF_INDEXED | SPRF_RUNS,
                     sprdll_test::palette16([&](std::size_t) { return c.entry; }));
    SPR_CONVPAL32(bank.data());
    for (std::size_t i = 0; i < 256; ++i) ASSERT_EQ(bank.entry16(i), c.expected) << i;
    EXPECT_EQ(bank.flags(), SPRF_PAL16 | SPRF_INDEXED | SPRF_RUNS);
    EXPECT_TRUE(bank.outside_palette_intact());
}

const Rgb555Case kRgb555Cases[] = {
    {"White", kLayout565, 0x7FFF, 0xFFDF},
    {"MidGrey", kLayout565, 0x4210, 0x8410},
    {"Blue", kLayout565, 0x001F, 0x001F},
    {"Bit15MovedOut", kLayout565, 0x8000, 0x0000},
    // A loss above 3 wraps the widening shift count and empties the channel.
    {"RedLoss4", {0, 11, 4, 5, 2, 0, 3}, 0x7FFF, 0x07DF},
    // Red below bit 8 picks up green's bits above bit 7.
    {"RedAtBit4", {0, 4, 3, 5, 2, 0, 3}, 0x03E0, 0x77C0},
    // Blue is formed in 8 bits.
    {"BlueAtBit4", {0, 11, 3, 5, 2, 4, 3}, 0x001F, 0x00F0},
};

INSTANTIATE_TEST_SUITE_P(Cases, Rgb555PaletteTest, ::testing::ValuesIn(kRgb555Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rgb555Palette, Layout555LeavesEveryValueAsItIs) {
    sprdll_test::init_mode(1);
    for (std::size_t high = 0; high < 256; ++high) {
        auto entry = [&](std::size_t i) { return static_cast<std::uint16_t>(high << 8 | i); };
        PaletteBank bank(SPRF_PAL16, sprdll_test::palette16(entry));
        SPR_CONVPAL32(bank.data());
        for (std::size_t i = 0; i < 256; ++i) ASSERT_EQ(bank.entry16(i), entry(i)) << i;
        ASSERT_TRUE(same_bytes(bank.image(), bank.original())) << "high byte " << high;
    }
}

// Only a 16-bit palette alone: a 32-bit palette, both bits (drawn as 32-bit
// entries) or no palette (the count and index would be overwritten).
TEST(Rgb555Palette, OtherBanksUntouched) {
    sprdll_test::init_mode(0);
    for (std::uint32_t flags : {0x000u, 0x020u, SPRF_PAL32, SPRF_PAL16 | SPRF_PAL32,
                                SPRF_PAL32 | SPRF_PALCONV}) {
        PaletteBank bank(flags, {});
        SPR_CONVPAL32(bank.data());
        EXPECT_TRUE(same_bytes(bank.image(), bank.original())) << "flags " << flags;
        EXPECT_TRUE(bank.outside_palette_intact()) << "flags " << flags;
    }
}

// No flag records the conversion: a second call converts again.
TEST(Rgb555Palette, SecondCallConvertsAgain) {
    sprdll_test::init_mode(0);
    PaletteBank bank(SPRF_PAL16, sprdll_test::palette16([](std::size_t) { return 0x4210; }));
    SPR_CONVPAL32(bank.data());
    SPR_CONVPAL32(bank.data());
    // 0x8410 read as 5:5:5: blue 16, green 0, red 33 with bit 15 as its top
    // bit, which moves out of the 16 bits.
    EXPECT_EQ(bank.entry16(0), 0x0810);
}

}  // namespace
