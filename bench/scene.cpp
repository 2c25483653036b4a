/*
 * Makes the test pictures and the places they are drawn at, by arithmetic alone, so that every run
 * and every library gets the same pixels. comparison_scenes calls make_source for each shape and
 * size, which fills indices, coverage and both palettes. grid, covered_scaled and Frame then
 * supply what a row needs to draw a scene and count its pixels.
 */
#include "scene.h"

#include <algorithm>

namespace sprdll::bench {

const char* shape_name(Shape shape) {
    switch (shape) {
    case Shape::kDisc: return "disc";
    case Shape::kBlock: return "block";
    case Shape::kStripes: return "stripes";
    case Shape::kSparse: break;
    }
    return "sparse";
}

namespace {

// Tests the pixel's centre, hence the 0.5. In a 32-pixel disc (0, 15) gives 240.25 + 0.25 < 256
// and is inside, while (0, 0) gives 480.5 and is not.
bool in_disc(int x, int y, double centre, double radius) {
    const double dx = x + 0.5 - centre;
    const double dy = y + 0.5 - centre;
    return dx * dx + dy * dy < radius * radius;
}

bool covers(Shape shape, int size, int x, int y) {
    switch (shape) {
    case Shape::kDisc: return in_disc(x, y, size / 2.0, size / 2.0);
    case Shape::kBlock: {
        // Everything but a 2 x 2 notch at each corner.
        const bool edge_x = x < 2 || x >= size - 2;
        const bool edge_y = y < 2 || y >= size - 2;
        return !(edge_x && edge_y);
    }
    // The box can cut the last run: at size 32 columns 24 to 31 make a run of 8, so a row covers
    // 26 pixels.
    case Shape::kStripes: return x % 12 < 9;  // runs of 9 pixels, gaps of 3
    case Shape::kSparse: break;
    }
    // A disc an eighth of the box wide in the middle of it.
    return in_disc(x, y, size / 2.0, size / 16.0);
}

// 5:6:5 colours spread over the cube, none equal to the peers' key.
std::uint16_t palette_colour16(int i) {
    // The odd factors step through every value of a channel, and the whole pattern repeats after
    // 64 entries.
    const auto r = static_cast<std::uint16_t>((i * 11) & 31);
    const auto g = static_cast<std::uint16_t>((i * 7 + 3) & 63);
    const auto b = static_cast<std::uint16_t>((i * 3 + 5) & 31);
    const auto c = static_cast<std::uint16_t>(r << 11 | g << 5 | b);
    // Flipping the lowest green bit turns the key 0xF81F into 0xF83F, so an opaque pixel can't
    // vanish in the peers' drawings.
    return c == kKey16 ? static_cast<std::uint16_t>(c ^ 0x20) : c;
}

// The same colour with 8-bit channels.
std::uint32_t widen(std::uint16_t c) {
    // Repeating the top bits below makes full scale stay full: 31 becomes 248 | 7 = 255. Different
    // inputs stay different, so palette32 avoids kKey32 as palette16 avoids kKey16.
    const std::uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

}  // namespace

Source make_source(Shape shape, int size) {
    Source s;
    s.shape = shape;
    s.size = size;
    const auto n = static_cast<std::size_t>(size * size);
    s.index.resize(n);
    s.covered.resize(n);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const auto i = static_cast<std::size_t>(y * size + x);
            // Wraps modulo 256: 2040 at (255, 255) is stored as 248. Uncovered pixels get an index
            // too, which the bounds read.
            s.index[i] = static_cast<std::uint8_t>(x * 5 + y * 3);
            s.covered[i] = covers(shape, size, x, y);
            s.covered_count += s.covered[i] ? 1 : 0;
        }
    }
    for (int i = 0; i < 256; ++i) {
        s.palette16[static_cast<std::size_t>(i)] = palette_colour16(i);
        s.palette32[static_cast<std::size_t>(i)] = widen(palette_colour16(i));
    }
    return s;
}

std::int64_t covered_scaled(const Source& source, int drawn) {
    std::int64_t count = 0;
    for (int y = 0; y < drawn; ++y) {
        for (int x = 0; x < drawn; ++x) {
            // Rounds down, so 32 to 48 takes source columns 0, 0, 1, 2, 2, 3 and so on; the last,
            // 47 * 32 / 48 = 31, stays inside.
            count += source.at(x * source.size / drawn, y * source.size / drawn) ? 1 : 0;
        }
    }
    return count;
}

std::vector<Place> grid(int drawn) {
    std::vector<Place> places;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Multiplying before dividing puts the last place flush with the edge: for 32 pixels x
            // is 0, 202, 405, 608. drawn must not exceed the frame's height, or places turn
            // negative.
            places.push_back({column * (kFrameWidth - drawn) / 3, row * (kFrameHeight - drawn) / 2});
        }
    }
    return places;
}

Frame::Frame(int bpp_) : bpp(bpp_) {
    constexpr auto kWords = static_cast<std::size_t>(kFrameWidth * kFrameHeight);
    // Memory from the aligned new has to go back through the aligned delete, which AlignedFree
    // does.
    words.reset(new (std::align_val_t{64}) std::uint32_t[kWords]);
    std::fill_n(words.get(), kWords, 0x5A5A5A5Au);
}

std::string row_name(const char* who, const char* family, const char* isa, const Scene& scene) {
    return std::string(who) + "/" + family + "/" + isa + "/" + shape_name(scene.source.shape) + "/" +
           std::to_string(scene.source.size) + "/" + std::to_string(scene.bpp);
}

const std::vector<Scene>& comparison_scenes() {
    // Built once and never changed afterwards, so references to its scenes stay valid while rows
    // run.
    static const std::vector<Scene> scenes = [] {
        std::vector<Scene> list;
        for (int bpp : {16, 32}) {
            for (Shape shape : {Shape::kDisc, Shape::kBlock, Shape::kStripes}) {
                for (int size : {32, 64, 256}) list.push_back({make_source(shape, size), bpp});
            }
            // A small disc in a big box: the cost should follow the covered
            // pixels (those of the 32-pixel disc), not the box.
            list.push_back({make_source(Shape::kSparse, 256), bpp});
        }
        return list;
    }();
    return scenes;
}

}  // namespace sprdll::bench
