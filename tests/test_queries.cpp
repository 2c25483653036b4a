// Entry count, sprite size, hot spots and clipped zones.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bank_image_builder.h"
#include "sprdll.h"

namespace {

using sprdll_test::Bytes;
using sprdll_test::GuardedImage;
using sprdll_test::same_bytes;
using sprdll_test::SpriteLayout;

using Pair = std::array<std::int32_t, 2>;
using Zone = std::array<std::int32_t, 4>;

// What the out arrays hold before a call: a field the call must not write
// still holds its sentinel afterwards.
constexpr std::int32_t kS0 = 0x11111111;
constexpr std::int32_t kS1 = 0x22222222;
constexpr std::int32_t kS2 = 0x33333333;
constexpr std::int32_t kS3 = 0x44444444;
constexpr Pair kPairSentinel{kS0, kS1};
constexpr Zone kZoneSentinel{kS0, kS1, kS2, kS3};

// In a bank with default positions, this x makes GET_SPRZ take both coordinates from the sprite.
// In other banks it is an ordinary x, placed by its low 16 bits.
constexpr std::int32_t kMarker = SPRDLL_DEFAULT_POSITION;

// Builds a surface that has clip edges but no pixel memory, which is enough because the zone
// queries draw nothing. Right and bottom are exclusive: with right = 100, a sprite starting at
// column 95 keeps 5 columns.
TargetSurface clip(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right) {
    return TargetSurface{nullptr, 0, top, bottom, left, right};
}
const TargetSurface kClip100 = clip(0, 100, 0, 100);

// ---- GET_NBSPR --------------------------------------------------------

struct CountCase {
    std::uint32_t flags;
    std::int32_t expected;
};

class CountTest : public ::testing::TestWithParam<CountCase> {};

// Distinct words at the three places a count can lie.
TEST_P(CountTest, CountFollowsThePaletteArea) {
    // The furthest count word lies at 1028 and ends at 1032, so 1100 bytes hold all three
    // candidates, and every byte not written stays zero.
    Bytes bank(1100, 0);
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bank[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put(0, GetParam().flags);
    put(4, 0x0000000Bu);
    put(516, 0x00000016u);
    // The top bit is set so that the case also proves the count comes back bit for bit, as a
    // negative number, rather than being clamped or rejected.
    put(1028, 0x80000021u);
    EXPECT_EQ(GET_NBSPR(bank.data()), GetParam().expected);
}

// Bit 0x004 moves the count to 516 and bit 0x008 moves it to 1028, with 0x008 winning when both
// are set. 0xFF3 sets the other low bits but neither of these, so the count stays at 4 and reads
// 11. 0xFF7 adds only 0x004 and reads 22.
INSTANTIATE_TEST_SUITE_P(Offsets4_516_1028, CountTest,
                         ::testing::Values(CountCase{0x000, 11}, CountCase{0x004, 22},
                                           CountCase{0x008, static_cast<std::int32_t>(0x80000021u)},
                                           CountCase{0x00C, static_cast<std::int32_t>(0x80000021u)},
                                           CountCase{0x001, 11}, CountCase{0xFF3, 11},
                                           CountCase{0xFF7, 22}));

// ---- One-level lookups over every palette area and the default position

// Slots: 10 x 10 at hot (0, 0); empty; 4 x 3 at hot (3, -2) with default
// position (30, 40); 7 x 5 at hot (-5, 300).
std::vector<sprdll_test::Slot> query_slots(std::int16_t first_hot_x = 0,
                                           std::int16_t first_hot_y = 0) {
    // The default position differs from the hot spot and from the size, so a call that reads the
    // wrong pair of fields cannot pass by chance.
    SpriteLayout small = sprdll_test::blank_sprite(4, 3, 3, -2);
    small.default_x = 30;
    small.default_y = 40;
    return {sprdll_test::blank_sprite(10, 10, first_hot_x, first_hot_y), std::nullopt, small,
            sprdll_test::blank_sprite(7, 5, -5, 300)};
}

class LookupTest : public ::testing::TestWithParam<std::uint32_t> {
protected:
    // Only slot 0's hot spot can be chosen. The tests that move a hot spot in place compare the
    // result with a bank built with that hot spot from the start, which catches a stray write
    // anywhere in the image.
    Bytes bank_image(std::int16_t hot_x = 0, std::int16_t hot_y = 0) const {
        return sprdll_test::one_level_bank(GetParam(), query_slots(hot_x, hot_y));
    }
};

TEST_P(LookupTest, SizeOfEachSlot) {
    const Bytes bank = bank_image();
    struct Case {
        std::uint32_t index;
        Pair expected;
    };
    // Index 1 is the empty slot and 4 is one past the last. Both must overwrite the sentinels with
    // zeros, so a caller always gets a usable size from GET_SPRT.
    const Case cases[] = {{0, {10, 10}}, {1, {0, 0}}, {2, {4, 3}},
                          {3, {7, 5}},   {4, {0, 0}}, {0xFFFFFFFFu, {0, 0}}};
    for (const Case& c : cases) {
        Pair out = kPairSentinel;
        GET_SPRT(bank.data(), c.index, out.data());
        EXPECT_EQ(out, c.expected) << "index " << c.index;
    }
}

// Hot spots are stored as signed 16-bit values but reported without their sign: -2 comes back as
// 65534 and -5 as 65531. A missing sprite leaves the output untouched, unlike in GET_SPRT, which
// zeroes it.
TEST_P(LookupTest, HotSpotIsZeroExtended) {
    const Bytes bank = bank_image();
    struct Case {
        std::uint32_t index;
        Pair expected;
    };
    // Index 0x80000000 times four wraps to 0 in 32-bit arithmetic, so a lookup that scaled the
    // index before checking its range would report slot 0 instead of leaving the sentinels.
    const Case cases[] = {{0, {0, 0}},          {1, kPairSentinel}, {2, {3, 65534}},
                          {3, {65531, 300}},    {4, kPairSentinel}, {0x80000000u, kPairSentinel}};
    for (const Case& c : cases) {
        Pair out = kPairSentinel;
        GET_SPROFF(bank.data(), c.index, out.data());
        EXPECT_EQ(out, c.expected) << "index " << c.index;
    }
}

TEST_P(LookupTest, MovedHotSpotChangesOnlyItsFourBytes) {
    GuardedImage bank(bank_image());
    MOD_SPROFF(bank.data(), -5, 3, 0);
    EXPECT_TRUE(same_bytes(bank.image(), bank_image(-5, 3)));
    EXPECT_TRUE(bank.guards_intact());
    Pair out = kPairSentinel;
    GET_SPROFF(bank.data(), 0, out.data());
    EXPECT_EQ(out, (Pair{65531, 3}));
    // Drawing places the sprite with hot x = -5.
    Zone zone = kZoneSentinel;
    // The query reports 65531, yet placement must treat the same bits as -5: x is 0 + 5 = 5 and y
    // is 10 - 3 = 7, with the full 10 x 10 size inside the clip.
    GET_SPRZ(bank.data(), &kClip100, 0, 10, 0, zone.data());
    EXPECT_EQ(zone, (Zone{5, 7, 10, 10}));
}

TEST_P(LookupTest, MovedHotSpotKeepsLow16Bits) {
    GuardedImage bank(bank_image());
    // The upper halves are dropped without saturation: 0x12345678 leaves 0x5678, and 0xFFFF8003
    // leaves 0x8003, which is -0x7FFD as a signed 16-bit value.
    MOD_SPROFF(bank.data(), 0x12345678, static_cast<std::int32_t>(0xFFFF8003u), 0);
    EXPECT_TRUE(same_bytes(bank.image(), bank_image(0x5678, -0x7FFD)));
    EXPECT_TRUE(bank.guards_intact());
}

// Covers the empty slot, the index just past the end and the largest index. The whole image is
// compared because a write through a zero or out-of-range entry would land somewhere other than in
// a record.
TEST_P(LookupTest, MissingSpriteKeepsItsHotSpot) {
    const Bytes original = bank_image();
    for (std::uint32_t index : {1u, 4u, 0xFFFFFFFFu}) {
        GuardedImage bank(original);
        MOD_SPROFF(bank.data(), -5, 3, index);
        EXPECT_TRUE(same_bytes(bank.image(), original)) << "index " << index;
        EXPECT_TRUE(bank.guards_intact()) << "index " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(BankFlags, LookupTest,
                         ::testing::Values(0x000u, 0x004u, 0x008u, 0x00Cu, 0x800u, 0x80Cu,
                                           0x0B0u));

// ---- Two-level banks refused by the one-level calls --------------------

// Read as a record, group 0's sub-table would give a width, height and hot
// spot, and moving the "hot spot" would overwrite element entry 1.
Bytes spw_bank() {
    return sprdll_test::two_level_bank(
        SPRF_SPW, {{sprdll_test::blank_sprite(10, 10), sprdll_test::blank_sprite(3, 3),
                    sprdll_test::blank_sprite(4, 4)}});
}

TEST(TwoLevelBankRefused, SizeIsZero) {
    const Bytes bank = spw_bank();
    Pair out = kPairSentinel;
    GET_SPRT(bank.data(), 0, out.data());
    EXPECT_EQ(out, (Pair{0, 0}));
}

// Only the width and height are cleared. The origin keeps its sentinels, so a caller must look at
// the size before using x and y.
TEST(TwoLevelBankRefused, ZoneIsEmptyAndPlacesNothing) {
    const Bytes bank = spw_bank();
    Zone out = kZoneSentinel;
    GET_SPRZ(bank.data(), &kClip100, 10, 10, 0, out.data());
    EXPECT_EQ(out, (Zone{kS0, kS1, 0, 0}));
}

TEST(TwoLevelBankRefused, HotSpotNotWritten) {
    const Bytes bank = spw_bank();
    Pair out = kPairSentinel;
    GET_SPROFF(bank.data(), 0, out.data());
    EXPECT_EQ(out, kPairSentinel);
}

// The image is compared with a freshly built bank, since the harm to be caught is a changed
// sub-table entry and not a changed hot spot.
TEST(TwoLevelBankRefused, HotSpotNotMoved) {
    GuardedImage bank(spw_bank());
    MOD_SPROFF(bank.data(), -5, 3, 0);
    EXPECT_TRUE(same_bytes(bank.image(), spw_bank()));
    EXPECT_TRUE(bank.guards_intact());
}

// ---- GET_SPRZ ------------------------------------------------------------

struct ZoneCase {
    const char* name;
    std::int32_t x, y;
    std::uint16_t width, height;
    std::int16_t hot_x, hot_y;
    TargetSurface target;
    // Order is x, y, width, height. A sentinel here means the call must leave that field
    // unwritten, not that its value is unimportant.
    Zone expected;
};

class SpriteZoneTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(SpriteZoneTest, ClippedRectangle) {
    const ZoneCase& c = GetParam();
    const Bytes bank = sprdll_test::one_level_bank(
        0, {sprdll_test::blank_sprite(c.width, c.height, c.hot_x, c.hot_y)});
    Zone out = kZoneSentinel;
    GET_SPRZ(bank.data(), &c.target, c.x, c.y, 0, out.data());
    EXPECT_EQ(out, c.expected);
}

// The x axis is settled before y. Touching an edge still counts as a hit with size 0, while lying
// beyond it is a miss. A miss on the low side leaves that origin unwritten, and one on the high
// side writes it first: x = -11 keeps kS0, x = 101 stores 101. A miss in x also zeroes the height
// and leaves y alone. Starts wrap to signed 16 bits after the hot spot is subtracted: 32767 + 1
// becomes -32768, and y = 40000 becomes -25536.
const ZoneCase kZoneCases[] = {
    {"PartlyLeft", -4, 5, 10, 10, 0, 0, kClip100, {0, 5, 6, 10}},
    {"PartlyRight", 95, 5, 10, 10, 0, 0, kClip100, {95, 5, 5, 10}},
    {"Inside", 20, 30, 10, 10, 0, 0, kClip100, {20, 30, 10, 10}},
    {"EndsOnClipLeft", -10, 5, 10, 10, 0, 0, kClip100, {0, 5, 0, 10}},
    {"StartsOnClipRight", 100, 5, 10, 10, 0, 0, kClip100, {100, 5, 0, 10}},
    {"WhollyLeft", -11, 5, 10, 10, 0, 0, kClip100, {kS0, kS1, 0, 0}},
    {"WhollyRight", 101, 5, 10, 10, 0, 0, kClip100, {101, kS1, 0, 0}},
    {"EndsOnClipTop", 5, -10, 10, 10, 0, 0, kClip100, {5, 0, 10, 0}},
    {"StartsOnClipBottom", 5, 100, 10, 10, 0, 0, kClip100, {5, 100, 10, 0}},
    {"WhollyAbove", 5, -11, 10, 10, 0, 0, kClip100, {5, kS1, 10, 0}},
    {"WhollyBelow", 5, 101, 10, 10, 0, 0, kClip100, {5, 101, 10, 0}},
    {"HotSpotSubtracted", 10, 10, 10, 10, 3, -2, kClip100, {7, 12, 10, 10}},
    {"WiderThanClip", -5, 0, 20, 10, 0, 0, clip(0, 100, 0, 3), {0, 0, 3, 10}},
    {"CutByClipTop", 0, 7, 10, 10, 0, 0, clip(10, 100, 0, 100), {0, 10, 10, 7}},
    {"CutByInnerClipLeft", 45, 0, 10, 10, 0, 0, clip(0, 100, 50, 60), {50, 0, 5, 10}},
    {"NegativeClip", -30, -40, 10, 10, 0, 0, clip(-50, -10, -50, -10), {-30, -40, 10, 10}},
    {"PositionWrapsAt16Bits", 0x10014, 5, 10, 10, 0, 0, kClip100, {20, 5, 10, 10}},
    {"StartWrapsToNegative", 32767, 5, 10, 10, -1, 0, kClip100, {kS0, kS1, 0, 0}},
    {"LargeYWrapsAbove", 5, 40000, 10, 10, 0, 0, kClip100, {5, kS1, 10, 0}},
    {"MarkerWithoutDefaultPosition", kMarker, 5, 10, 10, -20, 0, kClip100, {20, 5, 10, 10}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SpriteZoneTest, ::testing::ValuesIn(kZoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Here neither origin field is written for any index, whereas a sprite that exists but lies right
// of the clip still stores its x.
TEST(SpriteZone, MissingSpriteGivesEmptyZoneOnly) {
    const Bytes bank = sprdll_test::one_level_bank(0x004, query_slots());
    for (std::uint32_t index : {1u, 4u, 0xFFFFFFFFu}) {
        Zone out = kZoneSentinel;
        GET_SPRZ(bank.data(), &kClip100, 10, 10, index, out.data());
        EXPECT_EQ(out, (Zone{kS0, kS1, 0, 0})) << "index " << index;
    }
}

// Default position (30, 40) of slot 2, whose hot spot is (3, -2).
TEST(SpriteZone, MarkerUsesDefaultPositionForBothAxes) {
    const Bytes bank = sprdll_test::one_level_bank(SPRF_DEFPOS, query_slots());
    Zone out = kZoneSentinel;
    // The y of 999 must be ignored once x is the marker. Subtracting the hot spot gives 30 - 3 =
    // 27 and 40 + 2 = 42.
    GET_SPRZ(bank.data(), &kClip100, kMarker, 999, 2, out.data());
    EXPECT_EQ(out, (Zone{27, 42, 4, 3}));
}

TEST(SpriteZone, OtherPositionsIgnoreDefaultPosition) {
    const Bytes bank = sprdll_test::one_level_bank(SPRF_DEFPOS, query_slots());
    Zone out = kZoneSentinel;
    // With an ordinary x the passed position counts even though the bank stores a default: 7 - 3 =
    // 4 and 8 + 2 = 10.
    GET_SPRZ(bank.data(), &kClip100, 7, 8, 2, out.data());
    EXPECT_EQ(out, (Zone{4, 10, 4, 3}));
}

// A default x of 65535 is zero-extended, then placed on 16 bits: column -1.
TEST(SpriteZone, DefaultPositionPlacedOn16Bits) {
    SpriteLayout s = sprdll_test::blank_sprite(10, 10);
    s.default_x = 65535;
    s.default_y = 40;
    const Bytes bank = sprdll_test::one_level_bank(SPRF_DEFPOS | SPRF_PAL32, {s});
    Zone out = kZoneSentinel;
    // The sprite covers columns -1 to 8, so clipping at 0 leaves 9 of its 10 columns. The row is
    // the stored 40, not the 0 passed here.
    GET_SPRZ(bank.data(), &kClip100, kMarker, 0, 0, out.data());
    EXPECT_EQ(out, (Zone{0, 40, 9, 10}));
}

// ---- GET_SPWZ ------------------------------------------------------------

// Group 0: 10 x 10 at hot (-20, -10), an empty element. Group 1: 5 x 5 at
// hot (2, 2), 8 x 4 at hot (0, 0).
Bytes zone_spw_bank(std::uint32_t flags) {
    return sprdll_test::two_level_bank(
        flags, {{sprdll_test::blank_sprite(10, 10, -20, -10), std::nullopt},
                {sprdll_test::blank_sprite(5, 5, 2, 2), sprdll_test::blank_sprite(8, 4)}});
}

class ElementZoneTest : public ::testing::TestWithParam<std::uint32_t> {};

// GET_SPWZ takes no position, so an element starts at its negated hot spot. Hot (-20, -10) gives
// (20, 10). Hot (2, 2) starts a 5 x 5 element at (-2, -2), and clipping at 0 leaves 3 x 3. Empty
// elements and groups past the last, here 2 and 0xFFFFFFFF, clear only the size.
TEST_P(ElementZoneTest, ElementsPlacedAtOrigin) {
    const Bytes bank = zone_spw_bank(GetParam());
    struct Case {
        std::uint32_t group, element;
        Zone expected;
    };
    const Case cases[] = {
        {0, 0, {20, 10, 10, 10}},        {0, 1, {kS0, kS1, 0, 0}}, {1, 0, {0, 0, 3, 3}},
        {1, 1, {0, 0, 8, 4}},            {2, 0, {kS0, kS1, 0, 0}},
        {0xFFFFFFFFu, 0, {kS0, kS1, 0, 0}},
    };
    for (const Case& c : cases) {
        Zone out = kZoneSentinel;
        GET_SPWZ(bank.data(), &kClip100, c.group, c.element, out.data());
        EXPECT_EQ(out, c.expected) << "group " << c.group << " element " << c.element;
    }
}

TEST_P(ElementZoneTest, ClippedLikeOneLevelSprites) {
    const Bytes bank = zone_spw_bank(GetParam());
    // The element spans columns 20 to 29 and rows 10 to 19. The right edge at 25 leaves 5 columns,
    // and rows 12 to 14 leave a height of 3, so both vertical edges cut at once.
    const TargetSurface narrow = clip(12, 15, 0, 25);
    Zone out = kZoneSentinel;
    GET_SPWZ(bank.data(), &narrow, 0, 0, out.data());
    EXPECT_EQ(out, (Zone{20, 12, 5, 3}));
}

// Palette areas move the count; a default-position bit is not honoured.
INSTANTIATE_TEST_SUITE_P(BankFlags, ElementZoneTest,
                         ::testing::Values(SPRF_SPW, SPRF_SPW | SPRF_PAL16,
                                           SPRF_SPW | SPRF_PAL32, SPRF_SPW | SPRF_DEFPOS));

// Read as a sub-table, the record of a one-level bank would give its width
// and height (0x000A000A) as an element offset, far past the bank: the zone
// stays empty, as for a missing sprite.
TEST(ElementZone, OneLevelBankRefused) {
    const Bytes bank = sprdll_test::one_level_bank(0, {sprdll_test::blank_sprite(10, 10)});
    Zone out = kZoneSentinel;
    GET_SPWZ(bank.data(), &kClip100, 0, 0, out.data());
    EXPECT_EQ(out, (Zone{kS0, kS1, 0, 0}));
}

}  // namespace
