// Palette save areas: what is saved for each palette kind, what a restore
// writes back, and round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "palette_bank.h"

namespace {

using sprdll_test::Bytes;
using sprdll_test::GuardedImage;
using sprdll_test::PaletteBank;
using sprdll_test::same_bytes;

// Exercises SPR_SAVPAL and SPR_RESTOPAL, first apart and then together, on banks built with
// different palette flags. Saves go into an area prefilled with one byte value, so whatever a save
// leaves unwritten still shows that value. Restores read an area of known slots, or null. Results
// are compared as whole images or entry by entry, with guard checks for writes that stray. The
// round trips put a tint by SPR_REPAL between the save and the restore, so that there is a change
// to undo.
constexpr std::uint8_t kAreaFill = 0xEE;
constexpr std::size_t kAreaBytes = 1024;

GuardedImage fresh_area() { return GuardedImage(Bytes(kAreaBytes, kAreaFill)); }

// A save area whose slot i holds `slot(i)`.
GuardedImage area_of(const std::function<std::uint32_t(std::size_t)>& slot) {
    return GuardedImage(sprdll_test::palette32(slot));
}

// ---- SPR_SAVPAL -----------------------------------------------------------

struct SaveCase {
    const char* name;
    std::uint32_t flags;
    // Zero for the kinds without a palette, whose expected area is nothing but fill. With both
    // palette bits set the size is 512, so SPRF_PAL16 decides, whether or not SPRF_PALCONV is set
    // too.
    std::size_t saved_bytes;  // copied as they stand
};

class SaveCopyTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveCopyTest, CopiesThePaletteAsItStands) {
    const SaveCase& c = GetParam();
    PaletteBank bank(c.flags, {});
    GuardedImage area = fresh_area();
    SPR_SAVPAL(bank.data(), area.data());
    // Cutting to saved_bytes and padding back to 1024 tests the size along with the content. For
    // 512, the second half must still be 0xEE, so a save that ran on would fail here although it
    // stayed within the guards.
    Bytes expected = bank.palette_bytes(c.saved_bytes);
    expected.resize(kAreaBytes, kAreaFill);
    EXPECT_TRUE(same_bytes(area.image(), expected));
    EXPECT_TRUE(area.guards_intact());
    EXPECT_TRUE(same_bytes(bank.image(), bank.original()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveCopyTest,
                         ::testing::Values(SaveCase{"Palette16", SPRF_PAL16, 512},
                                           SaveCase{"Stored32WithByte3", SPRF_PAL32, 1024},
                                           SaveCase{"BothBitsAs16", SPRF_PAL16 | SPRF_PAL32, 512},
                                           SaveCase{"BothBitsConvertedAs16",
                                                    SPRF_PAL16 | SPRF_PAL32 | SPRF_PALCONV, 512},
                                           SaveCase{"NoPalette", 0x000, 0},
                                           SaveCase{"NoPaletteConvertedBit", SPRF_PALCONV, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A converted entry holds its base colour in the high half and its working colour in the low half.
// Only the base is saved, moved down with zeroes above it: 0x12345678 becomes the slot 0x00001234.
TEST(SavePalette, ConvertedPaletteSavesBaseColoursZeroExtended) {
    PaletteBank bank(SPRF_PAL32 | SPRF_PALCONV, sprdll_test::palette32(sprdll_test::varied32));
    GuardedImage area = fresh_area();
    SPR_SAVPAL(bank.data(), area.data());
    EXPECT_TRUE(same_bytes(area.image(), sprdll_test::palette32([](std::size_t i) {
        return sprdll_test::varied32(i) >> 16;
    })));
    EXPECT_TRUE(area.guards_intact());
}

// ---- SPR_RESTOPAL ---------------------------------------------------------

// Slot i of the area: 0xC0DE in the high half, a distinct low half.
std::uint32_t area_slot(std::size_t i) {
    // The cast wraps the low half at 16 bits, so no carry reaches 0xC0DE: slot 1 is 0xC0DE155A and
    // slot 118 has wrapped to 0xC0DE00B9. The step 0x0203 is odd, so the 256 low halves stay
    // distinct despite the wrap.
    return 0xC0DE0000u | static_cast<std::uint16_t>(0x1357 + 0x0203 * i);
}

TEST(RestorePalette, Palette16TakesTheFirst512Bytes) {
    for (std::uint32_t flags : {SPRF_PAL16, SPRF_PAL16 | SPRF_PAL32}) {
        PaletteBank bank(flags, {});
        GuardedImage area = area_of(area_slot);
        SPR_RESTOPAL(bank.data(), area.data());
        // Start from the untouched image and replace just 512 bytes behind the 4-byte head. The
        // comparison then also fails if the restore reads on into the second half of the area. The
        // slots are taken as raw bytes here, 0xC0DE halves included.
        Bytes expected = bank.original();
        std::copy_n(area.image().begin(), 512, expected.begin() + 4);
        EXPECT_TRUE(same_bytes(bank.image(), expected)) << "flags " << flags;
        EXPECT_TRUE(bank.outside_palette_intact()) << "flags " << flags;
    }
}

TEST(RestorePalette, Stored32TakesAll1024Bytes) {
    PaletteBank bank(SPRF_PAL32, {});
    GuardedImage area = area_of(area_slot);
    SPR_RESTOPAL(bank.data(), area.data());
    EXPECT_TRUE(same_bytes(bank.palette_bytes(1024), area.image()));
    // A plain restore must not mark the palette as converted.
    EXPECT_EQ(bank.flags(), SPRF_PAL32);
    EXPECT_TRUE(bank.outside_palette_intact());
}

TEST(RestorePalette, ConvertedTakesLowHalvesIntoWorkingColours) {
    PaletteBank bank(SPRF_PAL32 | SPRF_PALCONV, sprdll_test::palette32(sprdll_test::varied32));
    GuardedImage area = area_of(area_slot);
    SPR_RESTOPAL(bank.data(), area.data());
    for (std::size_t i = 0; i < 256; ++i) {
        // The base half has to survive the restore, and the area's own high half must be dropped.
        // An entry 0x12345678 restored from slot 1 becomes 0x1234155A, with no trace of 0xC0DE.
        const std::uint32_t base = sprdll_test::varied32(i) & 0xFFFF0000u;
        ASSERT_EQ(bank.entry32(i), base | (area_slot(i) & 0xFFFFu)) << i;
    }
    EXPECT_EQ(bank.flags(), SPRF_PAL32 | SPRF_PALCONV);
    EXPECT_TRUE(bank.outside_palette_intact());
}

TEST(RestorePalette, NullSourceOnConvertedPutsBaseColoursBack) {
    PaletteBank bank(SPRF_PAL32 | SPRF_PALCONV, sprdll_test::palette32(sprdll_test::varied32));
    SPR_RESTOPAL(bank.data(), nullptr);
    for (std::size_t i = 0; i < 256; ++i) {
        // With no area to read, the working half is rebuilt from the base half: 0x12345678 becomes
        // 0x12341234. The shift binds tighter than the OR, so the expression below needs no
        // brackets.
        const std::uint32_t base = sprdll_test::varied32(i) >> 16;
        ASSERT_EQ(bank.entry32(i), base << 16 | base) << i;
    }
    EXPECT_TRUE(bank.outside_palette_intact());
}

TEST(RestorePalette, NullSourceChangesNothingElse) {
    // None of these flag sets includes SPRF_PALCONV, so there is no base colour to fall back on
    // and null has to leave the whole bank as it was.
    for (std::uint32_t flags : {0x000u, SPRF_PAL16, SPRF_PAL32, SPRF_PAL16 | SPRF_PAL32}) {
        PaletteBank bank(flags, {});
        SPR_RESTOPAL(bank.data(), nullptr);
        EXPECT_TRUE(same_bytes(bank.image(), bank.original())) << "flags " << flags;
        EXPECT_TRUE(bank.outside_palette_intact()) << "flags " << flags;
    }
}

// Without a palette the count and index at offset 4 are left alone.
TEST(RestorePalette, NoPaletteIgnoresTheSource) {
    // SPRF_PALCONV counts for nothing without a palette bit. The source is a real area here, so a
    // restore that looked only at that flag would overwrite the bytes from offset 4 and be caught.
    for (std::uint32_t flags : {0x000u, SPRF_PALCONV, SPRF_RUNS | SPRF_DIRECT16}) {
        PaletteBank bank(flags, {});
        GuardedImage area = area_of(area_slot);
        SPR_RESTOPAL(bank.data(), area.data());
        EXPECT_TRUE(same_bytes(bank.image(), bank.original())) << "flags " << flags;
        EXPECT_TRUE(bank.outside_palette_intact()) << "flags " << flags;
    }
}

// ---- Round trips ----------------------------------------------------------

struct RoundTripCase {
    const char* name;
    std::uint32_t flags;
    bool convert32;  // SPR_CONVPAL16 before saving
};

class PaletteRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Saved, then every entry tinted, then restored from the area: the palette
// is back as it was saved.
TEST_P(PaletteRoundTrip, RestoreGivesBackWhatWasSaved) {
    const RoundTripCase& c = GetParam();
    sprdll_test::init_mode(0);
    PaletteBank bank(c.flags, {});
    if (c.convert32) SPR_CONVPAL16(bank.data());
    // Taken after the optional conversion, because that is the state the save sees. For the
    // converted case bank.original() would be the wrong thing to compare with.
    const Bytes saved_image = bank.image();
    GuardedImage area = fresh_area();
    SPR_SAVPAL(bank.data(), area.data());
    SPR_REPAL(bank.data(), nullptr, 256, 200, 100, 0);
    // Without this check a tint that changed nothing would let the test pass even if the restore
    // did nothing.
    ASSERT_FALSE(same_bytes(bank.image(), saved_image));
    SPR_RESTOPAL(bank.data(), area.data());
    EXPECT_TRUE(same_bytes(bank.image(), saved_image));
    EXPECT_TRUE(area.guards_intact());
    EXPECT_TRUE(bank.outside_palette_intact());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PaletteRoundTrip,
    ::testing::Values(RoundTripCase{"Palette16", SPRF_PAL16, false},
                      RoundTripCase{"Stored32", SPRF_PAL32, false},
                      RoundTripCase{"Converted32", SPRF_PAL32, true},
                      RoundTripCase{"BothBits", SPRF_PAL16 | SPRF_PAL32, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A tinted 16-bit palette has no base colours to go back to: the null
// source restores nothing, a save area taken before restores it all.
TEST(RoundTrip, TintedPalette16NeedsTheSaveArea) {
    sprdll_test::init_mode(0);
    PaletteBank bank(SPRF_PAL16, sprdll_test::palette16(sprdll_test::varied16));
    SPR_CONVPAL32(bank.data());
    const Bytes converted = bank.image();
    // The save has to come before the tint, since this area is the sole copy of the converted
    // colours that the last step can restore from.
    GuardedImage area = fresh_area();
    SPR_SAVPAL(bank.data(), area.data());
    SPR_REPAL(bank.data(), nullptr, 256, 200, 100, 0);
    // The null restore is measured against the tinted image, not the converted one, and has to run
    // while the tint is still in place. After the restore from the area there would be no tint
    // left for it to keep.
    const Bytes tinted = bank.image();
    SPR_RESTOPAL(bank.data(), nullptr);
    EXPECT_TRUE(same_bytes(bank.image(), tinted));
    SPR_RESTOPAL(bank.data(), area.data());
    EXPECT_TRUE(same_bytes(bank.image(), converted));
}

// A tinted converted 32-bit palette goes back to its converted colours
// with a null source.
TEST(RoundTrip, TintedConverted32NeedsNoSaveArea) {
    sprdll_test::init_mode(0);
    PaletteBank bank(SPRF_PAL32, sprdll_test::palette32(sprdll_test::varied32));
    SPR_CONVPAL16(bank.data());
    // Null rebuilds each working half from its base half, so matching this image also means that
    // conversion leaves both halves equal and that the tint touches the working halves alone.
    const Bytes converted = bank.image();
    SPR_REPAL(bank.data(), nullptr, 256, 200, 100, 0);
    ASSERT_FALSE(same_bytes(bank.image(), converted));
    SPR_RESTOPAL(bank.data(), nullptr);
    EXPECT_TRUE(same_bytes(bank.image(), converted));
}

}  // namespace
