// What every row of the comparison draws: one shape at one size and pixel
// size, the same source pixels for sprdll and for its peers, drawn at a
// grid of places on a 640 x 480 frame. The benchmark's rows are built on
// it (rows.h), and so is the timing driver, which needs no benchmark
// library and times the Windows DLL too.
//
// Row names have six fields, read by the report:
//   who/family/isa/shape/size/bpp    e.g. ours/plain_direct/avx2/disc/64/16
// who is ours, peer or bound; isa is "-" for the peers and bounds. Every
// row of a scene counts the same covered pixels (the "pixels" rate), so the
// ratio of two rates is the inverse ratio of their times.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace sprdll::bench {

enum class Shape { kDisc, kBlock, kStripes, kSparse };

const char* shape_name(Shape shape);

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
// Scaled rows draw every sprite enlarged by half.
constexpr int scaled_size(int size) { return size * 3 / 2; }

// Colour keys the peers reserve for transparent pixels (magenta); no
// palette entry equals them.
constexpr std::uint16_t kKey16 = 0xF81F;
constexpr std::uint32_t kKey32 = 0x00FF00FF;

// Source pixels: a palette index per pixel, opaque where covered.
struct Source {
    Shape shape = Shape::kDisc;
    int size = 0;  // width and height
    std::vector<std::uint8_t> index;
    std::vector<bool> covered;
    std::array<std::uint16_t, 256> palette16{};  // 5:6:5
    std::array<std::uint32_t, 256> palette32{};  // x:8:8:8
    std::int64_t covered_count = 0;

    bool at(int x, int y) const { return covered[static_cast<std::size_t>(y * size + x)]; }
    std::uint8_t index_at(int x, int y) const { return index[static_cast<std::size_t>(y * size + x)]; }
    std::uint16_t colour16(int x, int y) const { return palette16[index_at(x, y)]; }
    std::uint32_t colour32(int x, int y) const { return palette32[index_at(x, y)]; }
};

Source make_source(Shape shape, int size);

// Covered pixels of the sprite enlarged to drawn x drawn by nearest-pixel
// sampling: what every scaled row counts.
std::int64_t covered_scaled(const Source& source, int drawn);

struct Place {
    int x;
    int y;
};

// 4 x 3 places spread over the frame so that a drawn x drawn sprite stays
// whole (places overlap for big sprites).
std::vector<Place> grid(int drawn);

struct Scene {
    Source source;
    int bpp = 16;  // 16 (5:6:5) or 32
};

// A frame of the scene's pixel size, cleared to grey. Its first pixel is
// 64-byte aligned, as a video surface's is: a plain vector's block starts 8
// bytes past a page in a 32-bit program and 16 in a 64-bit one, which
// would put every row of the two runs at different cache-line offsets.
struct Frame {
    explicit Frame(int bpp);
    int bpp;
    struct AlignedFree {
        void operator()(std::uint32_t* p) const { ::operator delete[](p, std::align_val_t{64}); }
    };
    std::unique_ptr<std::uint32_t[], AlignedFree> words;  // big enough for 32 bpp
    void* pixels() { return words.get(); }
    int pitch_bytes() const { return kFrameWidth * bpp / 8; }
};

std::string row_name(const char* who, const char* family, const char* isa, const Scene& scene);

// The scenes of the comparison, in the order their rows run: every shape
// at every size, and the sparse box, at 16 and then 32 bpp.
const std::vector<Scene>& comparison_scenes();

}  // namespace sprdll::bench
