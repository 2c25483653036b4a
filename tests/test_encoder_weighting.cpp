// Straight blend colours: how the encoder weights them for 16-bit banks,
// and what the library then draws.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "bank/bank_view.h"
#include "encoder/sprite_reader.h"
#include "sprdll.h"
#include "sprdll/encoder/bank_encoder.h"
#include "test_support.h"

namespace {

using namespace sprdll::encoder;
using sprdll::bank::BankView;
using Bytes = std::vector<std::uint8_t>;

std::uint16_t palette_entry(const Bytes& bank, std::size_t i) {
    return static_cast<std::uint16_t>(bank[4 + 2 * i] | bank[5 + 2 * i] << 8);
}

Sprite read_back(const Bytes& bank, std::uint32_t slot) {
    const BankView view(bank.data());
    return read_sprite(view.flags(), sprdll::bank::record_at(view, view.entry(slot)));
}

// The README's example: an edge pixel of level 16 whose palette entry is
// full red, beside an opaque pixel of that entry.
Bytes readme_bank(BlendColours blend) {
    std::array<std::uint16_t, 256> palette{};
    palette[12] = 0xF800;
    BankEncoder encoder({LineCoding::kFourKind, ColourSource::kPal16, false, false, blend});
    encoder.set_palette16(palette);
    Sprite s = Sprite::blank(2, 1);
    s.at(0, 0) = Pixel::opaque(12);
    s.at(1, 0) = Pixel::edge(16, 12);
    encoder.add_sprite(s);
    return encoder.build();
}

TEST(BlendWeighting, Pal16GetsAWeightedEntry) {
    const Bytes bank = readme_bank(BlendColours::kStraight);
    EXPECT_EQ(palette_entry(bank, 12), 0xF800);  // kept: the opaque pixel uses it
    EXPECT_EQ(palette_entry(bank, 0), 0x8000);   // first free entry: red 31 * 16 / 31
    const Sprite back = read_back(bank, 0);
    EXPECT_EQ(back.at(0, 0), Pixel::opaque(12));
    EXPECT_EQ(back.at(1, 0), Pixel::edge(16, 0));
}

TEST(BlendWeighting, StoredColoursAreKeptAsGiven) {
    const Bytes bank = readme_bank(BlendColours::kStored);
    EXPECT_EQ(palette_entry(bank, 0), 0);
    EXPECT_EQ(read_back(bank, 0).at(1, 0), Pixel::edge(16, 12));
}

// Drawn in 5:6:5 over 0x2114 (red 4, green 8, blue 20): the weighted colour
// plus 15/32 of the target. Stored unweighted, red would wrap to 0x0089.
TEST(BlendWeighting, ReadmeExampleBlendsInsteadOfWrapping) {
    sprdll_test::init_mode(0);
    const std::pair<BlendColours, std::uint16_t> cases[] = {
        {BlendColours::kStraight, 0x8889},  // red 16 + 1, green 4, blue 9
        {BlendColours::kStored, 0x0089},    // 0xF800 + 0x0889 wraps
    };
    for (const auto& [blend, want] : cases) {
        const Bytes bank = readme_bank(blend);
        std::array<std::uint16_t, 2> frame = {0x2114, 0x2114};
        const TargetSurface target{frame.data(), 2, 0, 1, 0, 2};
        ASSERT_EQ(AFF_SPR(bank.data(), &target, 0, 0, 0), 1);
        EXPECT_EQ(frame[0], 0xF800);
        EXPECT_EQ(frame[1], want) << std::hex << frame[1];
    }
    SprDll_Free();
}

// Every level, full and empty channels over full, empty and middle targets,
// both 16-bit formats: each channel lands less than two steps under
// colour x L / 31 + target x (31 - L) / 32, never wrapped into a neighbour.
TEST(BlendWeighting, EveryLevelStaysWithinItsChannels) {
    struct Mode {
        int mode;
        Format16 format;
    };
    for (const Mode m : {Mode{0, Format16::k565}, Mode{1, Format16::k555}}) {
        sprdll_test::init_mode(m.mode);
        const auto ch = channels16(m.format);
        const std::uint16_t full = pack16(255, 255, 255, m.format);
        const std::uint16_t colours[] = {full, pack16(255, 0, 0, m.format),
                                         pack16(0, 255, 0, m.format), pack16(0, 0, 255, m.format),
                                         pack16(128, 64, 200, m.format)};
        const std::uint16_t targets[] = {0, full, pack16(100, 150, 50, m.format)};
        for (std::uint16_t colour : colours) {
            for (std::uint8_t level = 0; level < 32; ++level) {
                BankEncoder encoder({LineCoding::kFourKind, ColourSource::kDirect16, false, false,
                                     BlendColours::kStraight, m.format});
                Sprite s = Sprite::blank(1, 1);
                s.at(0, 0) = Pixel::edge(level, colour);
                encoder.add_sprite(s);
                const Bytes bank = encoder.build();
                for (std::uint16_t under : targets) {
                    std::uint16_t pixel = under;
                    const TargetSurface target{&pixel, 1, 0, 1, 0, 1};
                    ASSERT_EQ(AFF_SPR(bank.data(), &target, 0, 0, 0), 1);
                    for (const Channel16& c : ch) {
                        const double ideal =
                            c.of(colour) * level / 31.0 + c.of(under) * (31 - level) / 32.0;
                        // Two truncations (weighting, fading) may each lose a step.
                        EXPECT_TRUE(c.of(pixel) + 2.0 > ideal && c.of(pixel) < ideal + 1.0)
                            << c.of(pixel) << " for " << ideal << ": mode " << m.mode << " colour " << std::hex << colour << " under "
                            << under << " level " << std::dec << int(level);
                    }
                }
            }
        }
        SprDll_Free();
    }
}

TEST(BlendWeighting, Direct16WeightsInTheLayoutFormat) {
    struct Case {
        Format16 format;
        std::uint16_t straight;
        std::uint8_t level;
        std::uint16_t stored;
    };
    const Case cases[] = {
        {Format16::k565, 0xFFFF, 16, 0x8410},  // 31 -> 16, 63 -> 32, 31 -> 16
        {Format16::k555, 0x7FFF, 16, 0x4210},
        {Format16::k565, 0x1234, 31, 0x1234},
        {Format16::k565, 0xFFFF, 0, 0x0000},
    };
    for (const Case& c : cases) {
        BankEncoder encoder({LineCoding::kFourKind, ColourSource::kDirect16, false, false,
                             BlendColours::kStraight, c.format});
        Sprite s = Sprite::blank(1, 1);
        s.at(0, 0) = Pixel::edge(c.level, c.straight);
        encoder.add_sprite(s);
        EXPECT_EQ(read_back(encoder.build(), 0).at(0, 0).colour, c.stored) << std::hex << c.straight;
    }
}

TEST(BlendWeighting, ThirtyTwoBitSourcesStayStraight) {
    for (ColourSource source : {ColourSource::kPal32, ColourSource::kDirect32}) {
        BankEncoder encoder({LineCoding::kFourKind, source});
        Sprite s = Sprite::blank(1, 1);
        s.at(0, 0) = Pixel::edge(7, 0x42);
        encoder.add_sprite(s);
        EXPECT_EQ(read_back(encoder.build(), 0).at(0, 0), Pixel::edge(7, 0x42));
    }
}

// Pixels needing one weighted value share its entry, also with an entry
// opaque pixels use; each other value takes the next free entry.
TEST(BlendWeighting, Pal16SharesEqualWeightedEntries) {
    std::array<std::uint16_t, 256> palette{};
    palette[0] = 0x0841;  // opaque
    palette[1] = 0xFFFF;
    palette[2] = 0x1082;  // opaque: red 2, green 4, blue 2, which is 0x0841 at level 15
    BankEncoder encoder({LineCoding::kFourKind, ColourSource::kPal16});
    encoder.set_palette16(palette);
    Sprite s = Sprite::blank(6, 1);
    s.at(0, 0) = Pixel::opaque(0);
    s.at(1, 0) = Pixel::opaque(2);
    s.at(2, 0) = Pixel::edge(31, 0);   // itself: entry 0
    s.at(3, 0) = Pixel::edge(16, 1);   // 0x8410, new: entry 1 (free, not opaque)
    s.at(4, 0) = Pixel::edge(16, 1);   // shared
    s.at(5, 0) = Pixel::edge(31, 2);   // itself: entry 2
    encoder.add_sprite(s);
    const Bytes bank = encoder.build();
    EXPECT_EQ(palette_entry(bank, 1), 0x8410);
    const Sprite back = read_back(bank, 0);
    EXPECT_EQ(back.at(2, 0), Pixel::edge(31, 0));
    EXPECT_EQ(back.at(3, 0), Pixel::edge(16, 1));
    EXPECT_EQ(back.at(4, 0), Pixel::edge(16, 1));
    EXPECT_EQ(back.at(5, 0), Pixel::edge(31, 2));
}

TEST(BlendWeighting, Pal16WithoutFreeEntriesIsAnError) {
    std::array<std::uint16_t, 256> palette{};
    for (std::size_t i = 0; i < 256; ++i) palette[i] = static_cast<std::uint16_t>(0x8000 | i);
    BankEncoder encoder({LineCoding::kFourKind, ColourSource::kPal16});
    encoder.set_palette16(palette);
    Sprite s = Sprite::blank(257, 1);
    for (std::uint16_t i = 0; i < 256; ++i) s.at(i, 0) = Pixel::opaque(i);
    s.at(256, 0) = Pixel::edge(16, 0xFF);  // 0x80FF at level 16: 0x4070, not in the palette
    encoder.add_sprite(s);
    try {
        encoder.build();
        FAIL() << "built";
    } catch (const EncodeError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "palette: edge pixels need more weighted 16-bit colours than the 0 entries "
                  "opaque pixels leave free");
    }
}

TEST(BlendWeighting, UnweightingInvertsWeighting) {
    for (Format16 format : {Format16::k565, Format16::k555}) {
        for (unsigned colour = 0; colour < 0x10000; colour += 7) {
            for (std::uint8_t level = 1; level < 32; ++level) {
                const auto stored = weight16(static_cast<std::uint16_t>(colour), level, format);
                ASSERT_EQ(weight16(unweight16(stored, level, format), level, format), stored);
            }
        }
    }
}

TEST(SpriteAt, ChecksItsBounds) {
    Sprite s = Sprite::blank(3, 2);
    s.at(2, 1) = Pixel::opaque(1);
    EXPECT_EQ(s.pixels[5], Pixel::opaque(1));
    EXPECT_THROW(s.at(3, 0), std::out_of_range);
    EXPECT_THROW(s.at(0, 2), std::out_of_range);
    s.pixels.pop_back();  // a size that no longer matches
    EXPECT_THROW(s.at(2, 1), std::out_of_range);
}

}  // namespace
