// encode then extract gives the images back, and encode then render in
// plain mode gives the images composited over the background, for every
// line coding and colour source.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "sprdll/encoder/colour16.h"
#include "sprite_image.h"
#include "tool_runner.h"

namespace {

using sprdll::encoder::Format16;
using sprtool::alpha_of_level;
using sprtool::Image;
using sprtool_test::ToolFolder;

// One parameter of the suite. The 32-bit sources carry "565" too: encode_args leaves it out for
// them, but the extract test passes it to --format for every kind.
struct Kind {
    const char* coding;  // two, four, half
    const char* source;  // pal16, pal32, direct16, direct32
    const char* format;  // 565 or 555 for the 16-bit sources
};

// Tells 16-bit sources by the digits in their name, so a new source name must hold "16" exactly
// when its colours are packed to 16 bits.
bool sixteen(const Kind& k) { return std::string(k.source).find("16") != std::string::npos; }
Format16 format_of(const Kind& k) {
    return std::string(k.format) == "555" ? Format16::k555 : Format16::k565;
}

// A colour as a 16-bit bank keeps it, back in 8 bits.
std::array<std::uint8_t, 3> on_grid(std::array<std::uint8_t, 3> c, const Kind& k) {
    // Packing to 16 bits drops low bits, so the test starts from colours that have already lost
    // them. Opaque pixels can then be compared exactly instead of within a tolerance.
    if (!sixteen(k)) return c;
    return sprdll::encoder::unpack16(sprdll::encoder::pack16(c[0], c[1], c[2], format_of(k)),
                                     format_of(k));
}

// Opaque, transparent and (four- and half-kind) edge pixels of a few
// colours; edge levels of every value in 32-bit banks, a few in 16-bit ones
// (whose blend colours are stored weighted, so low levels keep little colour).
Image test_image(const Kind& k, std::uint32_t seed) {
    // The standard fixes the sequence of mt19937, so one seed gives the same image on every run
    // and a reported pixel can be found again.
    std::mt19937 rng(seed);
    const std::array<std::array<std::uint8_t, 3>, 6> colours = {
        {{0x12, 0x34, 0x56}, {0xFF, 0x00, 0x00}, {0xF0, 0xE0, 0x10}, {0x00, 0xC8, 0x64},
         {0xFF, 0xFF, 0xFF}, {0x40, 0x20, 0xA0}}};
    const bool edges = std::string(k.coding) != "two";
    Image image(23, 9);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        for (std::uint32_t x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            // 0 is transparent, 1 opaque and 2 an edge. The two-kind coding draws from the first
            // two alone, so its images hold no partial alpha.
            const unsigned kind = rng() % (edges ? 3 : 2);
            if (kind == 0) continue;  // transparent, all zero
            const auto c = on_grid(colours[rng() % colours.size()], k);
            std::copy(c.begin(), c.end(), p);
            std::uint8_t level = static_cast<std::uint8_t>(rng() % 32);
            // Gives 8, 16 or 24, plus 0 or 7, so the levels are 8, 15, 16, 23, 24 and 31. None is
            // below 8, which also bounds the tolerance that the extract test divides by the level.
            if (sixteen(k)) level = static_cast<std::uint8_t>(8 + 8 * (rng() % 3) + (rng() % 2) * 7);
            p[3] = kind == 1 ? 255 : alpha_of_level(level);
        }
    }
    return image;
}

// Shade pixels where the image is transparent.
Image test_mask(const Image& image, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Image mask(image.width, image.height);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        for (std::uint32_t x = 0; x < image.width; ++x) {
            // Shade goes on about half of the transparent pixels and never under an opaque or edge
            // pixel, so image and mask never claim the same pixel. The random number is drawn for
            // transparent pixels alone.
            if (image.pixel(x, y)[3] != 0 || rng() % 2 == 0) continue;
            mask.pixel(x, y)[3] = alpha_of_level(static_cast<std::uint8_t>(rng() % 32));
        }
    }
    return mask;
}

std::string encode_args(const Kind& k) {
    std::string a = std::string("--coding ") + k.coding + " --source " + k.source;
    // The format is named only for 16-bit sources; the 32-bit kinds are encoded without the
    // option.
    if (sixteen(k)) a += std::string(" --format ") + k.format;
    return a;
}

class SprtoolKinds : public ::testing::TestWithParam<Kind> {};

// Two images with different hot spots and masks go into one bank, which is then extracted to a
// folder. The description, the pixels and the shade masks are each compared with what went in, so
// a mix-up between the two sprites shows as well.
TEST_P(SprtoolKinds, EncodeThenExtractGivesTheImagesBack) {
    const Kind k = GetParam();
    const bool shades = std::string(k.coding) != "two";
    ToolFolder dir;
    const Image a = test_image(k, 1), b = test_image(k, 2);
    // The masks are made and written for every coding, but for the two-kind one they are not named
    // on the command line.
    const Image mask = test_mask(a, 3), mask_b = test_mask(b, 4);
    dir.write("a.png", a);
    dir.write("b.png", b);
    dir.write("a-mask.png", mask);
    dir.write("b-mask.png", mask_b);
    // The masks stand in the order of the images: sprite 0 is later compared with the mask of
    // a.png and sprite 1 with that of b.png.
    const std::string masks = shades ? " --shade-mask a-mask.png --shade-mask b-mask.png" : "";
    auto r = dir.run("encode -o bank.spr " + encode_args(k) + masks +
                     " --hotspot 3,-2 --hotspot bottom a.png b.png");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    r = dir.run(std::string("extract -o out --format ") + k.format + " bank.spr");
    ASSERT_EQ(r.exit_code, 0) << r.err;

    const auto info = nlohmann::json::parse(sprtool::read_file(dir.path("out/bank.json")));
    EXPECT_EQ(info["coding"], k.coding);
    EXPECT_EQ(info["source"], k.source);
    ASSERT_EQ(info["sprites"].size(), 2u);
    EXPECT_EQ(info["sprites"][0]["hot_spot"], nlohmann::json::array({3, -2}));
    // The word "bottom" stands for the middle of the lowest row: in a 23 by 9 image that is x = 23
    // / 2 = 11 and y = 9 - 1 = 8.
    EXPECT_EQ(info["sprites"][1]["hot_spot"], nlohmann::json::array({11, 8}));

    const std::pair<const Image*, const Image*> sprites[] = {{&a, &mask}, {&b, &mask_b}};
    for (int s = 0; s < 2; ++s) {
        const std::string stem = "out/sprite-00" + std::to_string(s);
        const Image got = sprtool::read_png(dir.path(stem + ".png"));
        const Image& want = *sprites[s].first;
        // The sizes must agree before the loops start, since they run over the wanted size and
        // index the extracted image with the same coordinates.
        ASSERT_EQ(got.width, want.width);
        ASSERT_EQ(got.height, want.height);
        for (std::uint32_t y = 0; y < want.height; ++y) {
            for (std::uint32_t x = 0; x < want.width; ++x) {
                const std::uint8_t* w = want.pixel(x, y);
                const std::uint8_t* g = got.pixel(x, y);
                ASSERT_EQ(g[3], w[3]) << stem << " (" << x << ", " << y << ")";
                // A 16-bit edge colour is stored weighted by its level: it
                // comes back within what level / 31 of a channel step loses.
                const unsigned level = sprtool::level_of_alpha(w[3]);
                const bool edge = w[3] != 0 && w[3] != 255;
                // Level 8 allows 9 * 31 / 8 + 2 = 36 and level 31 allows 11. Opaque and
                // transparent pixels get no slack, so a transparent pixel must come back with zero
                // colour too. The division is reached for 16-bit edges alone, whose levels start
                // at 8.
                const int slack = edge && sixteen(k) ? int(9 * 31 / level + 2) : 0;
                for (int c = 0; c < 3; ++c) {
                    ASSERT_LE(std::abs(int(g[c]) - int(w[c])), slack)
                        << stem << " (" << x << ", " << y << ") channel " << c;
                }
            }
        }
        // Without shades the extraction must not leave a mask file at all, not even an empty one.
        if (!shades) {
            EXPECT_FALSE(dir.exists(stem + "-shade.png"));
            continue;
        }
        const Image got_mask = sprtool::read_png(dir.path(stem + "-shade.png"));
        const Image& want_mask = *sprites[s].second;
        for (std::uint32_t i = 0; i < want_mask.width * want_mask.height; ++i) {
            const std::uint8_t w = want_mask.rgba[4 * i + 3];
            // The half coding keeps just whether a pixel is shaded, so every nonzero alpha comes
            // back as 128. The four-kind coding must return the alpha unchanged.
            const std::uint8_t expected = w == 0 ? 0 : std::string(k.coding) == "half" ? 128 : w;
            ASSERT_EQ(got_mask.rgba[4 * i + 3], expected) << stem << " mask pixel " << i;
        }
    }
}

// Plain drawing puts each pixel over the background with its coverage:
// exactly the colour where opaque, the background where transparent.
TEST_P(SprtoolKinds, EncodeThenRenderIsTheImageOverTheBackground) {
    const Kind k = GetParam();
    // The drawing mode follows the colours of the bank: 0 for 565, 1 for 555 and 2 for the 32-bit
    // sources.
    const int mode = !sixteen(k) ? 2 : std::string(k.format) == "555" ? 1 : 0;
    ToolFolder dir;
    const Image image = test_image(k, 5);
    dir.write("a.png", image);
    ASSERT_EQ(dir.run("encode -o bank.spr " + encode_args(k) + " --hotspot 5,5 a.png").exit_code,
              0);
    const auto r = dir.run("render -o frame.png --mode " + std::to_string(mode) +
                           " --background 48,80,160 bank.spr");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Image got = sprtool::read_png(dir.path("frame.png"));
    // The frame is expected to be just as large as the sprite, so pixel (x, y) of both can be
    // compared directly, without an offset for the hot spot.
    ASSERT_EQ(got.width, image.width);
    ASSERT_EQ(got.height, image.height);
    // In a 16-bit mode the background loses its low bits as well, and transparent pixels are
    // compared with it exactly.
    const auto bg = on_grid({48, 80, 160}, k);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        for (std::uint32_t x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            const std::uint8_t* g = got.pixel(x, y);
            // An edge weighs level / 32, so even level 31 stays short of full cover and opaque
            // needs its own case. At level 16 a channel of 240 over 48 should give 240 * 0.5 + 48
            // * 0.5 = 144.
            const double a = p[3] == 255 ? 1.0 : sprtool::level_of_alpha(p[3]) / 32.0;
            const bool edge = p[3] != 0 && p[3] != 255;
            // Edges in 32-bit modes may be off by rounding alone. In 16-bit modes the weighted
            // colour and the coarse channels both lose bits, hence the wider bound.
            const double slack = !edge ? 0.0 : sixteen(k) ? 20.0 : 2.0;
            for (int c = 0; c < 3; ++c) {
                const double want = p[3] == 0 ? bg[c] : p[c] * a + bg[c] * (1.0 - a);
                ASSERT_LE(std::abs(g[c] - want), slack)
                    << "(" << x << ", " << y << ") channel " << c << " alpha " << int(p[3]);
            }
        }
    }
}

std::vector<Kind> all_kinds() {
    std::vector<Kind> kinds;
    for (const char* coding : {"two", "four", "half"}) {
        for (const char* source : {"pal16", "pal32", "direct16", "direct32"}) {
            kinds.push_back({coding, source, "565"});
            // The 555 variant is added for 16-bit sources only. That makes six kinds for each
            // coding and 18 in all.
            if (std::string(source).find("16") != std::string::npos) {
                kinds.push_back({coding, source, "555"});
            }
        }
    }
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(Every, SprtoolKinds, ::testing::ValuesIn(all_kinds()),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             // Names such as two_pal16_565 hold only letters, digits and
                             // underscores, as GoogleTest demands, and are unique because no
                             // combination is listed twice.
                             return std::string(info.param.coding) + "_" + info.param.source +
                                    "_" + info.param.format;
                         });

}  // namespace
