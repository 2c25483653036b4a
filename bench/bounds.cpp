// The bounds: memcpy of the sprite's rectangle from a picture of its
// colours, and a scalar loop that expands the whole rectangle of palette
// indices through a 256-entry palette.
#include <cstring>
#include <memory>

#include "rows.h"

namespace sprdll::bench {
namespace {

template <class Px>
struct Picture {
    std::vector<Px> colours;      // the rectangle, transparent pixels included
    std::array<Px, 256> palette;  // what the indices expand to
};

// sizeof(Px) picks the colour source, and both arms of each choice compile for either type, hence
// the casts. Pixels go in row by row without padding, so the colour of (x, y) is colours[y * size
// + x].
template <class Px>
std::shared_ptr<const Picture<Px>> picture_of(const Source& s) {
    auto p = std::make_shared<Picture<Px>>();
    for (int y = 0; y < s.size; ++y) {
        for (int x = 0; x < s.size; ++x) {
            p->colours.push_back(sizeof(Px) == 2 ? static_cast<Px>(s.colour16(x, y))
                                                 : static_cast<Px>(s.colour32(x, y)));
        }
    }
    for (std::size_t i = 0; i < 256; ++i) {
        p->palette[i] = sizeof(Px) == 2 ? static_cast<Px>(s.palette16[i]) : static_cast<Px>(s.palette32[i]);
    }
    return p;
}

template <class Px>
void add_bounds(const Scene& scene) {
    const Source& s = scene.source;
    // The rows run after this function has returned, so their lambdas copy these shared pointers
    // and numbers instead of referring to locals.
    const auto picture = picture_of<Px>(s);
    const auto indices = std::make_shared<const std::vector<std::uint8_t>>(s.index);
    const int size = s.size;
    const int bpp = scene.bpp;
    const std::int64_t covered = s.covered_count;

    benchmark::RegisterBenchmark(row_name("bound", "memcpy", "-", scene).c_str(),
                                 [=](benchmark::State& state) {
        Frame frame(bpp);
        Px* pixels = static_cast<Px*>(frame.pixels());
        // The whole square is copied but only covered pixels are counted: a 32-pixel block moves
        // 1024 pixels and counts 1008, which keeps its rate comparable with rows that skip the
        // transparent ones.
        draw_loop(state, grid(size), covered, [&](const Place& at) {
            for (int y = 0; y < size; ++y) {
                std::memcpy(pixels + (at.y + y) * kFrameWidth + at.x,
                            picture->colours.data() + y * size, sizeof(Px) * static_cast<std::size_t>(size));
            }
        });
    });

    benchmark::RegisterBenchmark(row_name("bound", "palette_loop", "-", scene).c_str(),
                                 [=](benchmark::State& state) {
        Frame frame(bpp);
        Px* pixels = static_cast<Px*>(frame.pixels());
        draw_loop(state, grid(size), covered, [&](const Place& at) {
            // Starts over at each place. The indices are packed, so after size steps the pointer
            // already stands at the next row.
            const std::uint8_t* in = indices->data();
            for (int y = 0; y < size; ++y) {
                Px* out = pixels + (at.y + y) * kFrameWidth + at.x;
                for (int x = 0; x < size; ++x) out[x] = picture->palette[*in++];
            }
        });
    });
}

void provide(const Scene& scene) {
    if (scene.bpp == 16) {
        add_bounds<std::uint16_t>(scene);
    } else {
        add_bounds<std::uint32_t>(scene);
    }
}

// Constructed before main runs, which puts provide on the list that main walks.
const ProvideRows kRows(provide);

}  // namespace
}  // namespace sprdll::bench
