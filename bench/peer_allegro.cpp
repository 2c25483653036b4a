// Allegro 4's rows, on memory bitmaps without a display: RLE sprites drawn
// plain, see-through (trans blender at 100 / 255) and lit (at 100 / 255),
// and the masked bitmap stretched.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "rows.h"

namespace sprdll::bench {
namespace {

constexpr int kTransAlpha = 100;
constexpr int kLitLevel = 100;

void start_allegro() {
    static const bool started = [] {
        if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
            std::fprintf(stderr, "allegro: install_allegro failed: %s\n", allegro_error);
            std::exit(1);
        }
        return true;
    }();
    (void)started;
}

struct Sprites {
    BITMAP* bitmap;  // transparent pixels in the mask colour
    RLE_SPRITE* rle;
};

// The sprites live until the process ends: the rows that hold them are
// destroyed after Allegro's exit handler has shut the library down, when
// freeing them would crash.
const Sprites* sprites_of(const Scene& scene) {
    const Source& s = scene.source;
    BITMAP* bitmap = create_bitmap_ex(scene.bpp, s.size, s.size);
    if (bitmap == nullptr) {
        std::fprintf(stderr, "allegro: create_bitmap_ex failed\n");
        std::exit(1);
    }
    for (int y = 0; y < s.size; ++y) {
        for (int x = 0; x < s.size; ++x) {
            if (scene.bpp == 16) {
                reinterpret_cast<std::uint16_t*>(bitmap->line[y])[x] = s.at(x, y) ? s.colour16(x, y) : kKey16;
            } else {
                reinterpret_cast<std::uint32_t*>(bitmap->line[y])[x] = s.at(x, y) ? s.colour32(x, y) : kKey32;
            }
        }
    }
    static std::deque<Sprites> all;
    all.push_back({bitmap, get_rle_sprite(bitmap)});
    return &all.back();
}

enum class Kind { kRle, kTrans, kLit, kStretch };

void add_row(const Scene& scene, const Sprites* sprites, const char* family, Kind kind) {
    const int size = scene.source.size;
    const int bpp = scene.bpp;
    const int drawn = kind == Kind::kStretch ? scaled_size(size) : size;
    const std::int64_t covered =
        kind == Kind::kStretch ? covered_scaled(scene.source, drawn) : scene.source.covered_count;
    benchmark::RegisterBenchmark(row_name("peer", family, "-", scene).c_str(), [=](benchmark::State& state) {
        BITMAP* frame = create_bitmap_ex(bpp, kFrameWidth, kFrameHeight);
        clear_to_color(frame, 0x5A5A);
        if (kind == Kind::kTrans) set_trans_blender(0, 0, 0, kTransAlpha);
        if (kind == Kind::kLit) set_trans_blender(255, 255, 255, 0);
        draw_loop(state, grid(drawn), covered, [&](const Place& at) {
            switch (kind) {
            case Kind::kRle: draw_rle_sprite(frame, sprites->rle, at.x, at.y); break;
            case Kind::kTrans: draw_trans_rle_sprite(frame, sprites->rle, at.x, at.y); break;
            case Kind::kLit: draw_lit_rle_sprite(frame, sprites->rle, at.x, at.y, kLitLevel); break;
            case Kind::kStretch: stretch_sprite(frame, sprites->bitmap, at.x, at.y, drawn, drawn); break;
            }
        });
        destroy_bitmap(frame);
    });
}

void provide(const Scene& scene) {
    start_allegro();
    const auto sprites = sprites_of(scene);
    add_row(scene, sprites, "allegro_rle", Kind::kRle);
    add_row(scene, sprites, "allegro_trans", Kind::kTrans);
    add_row(scene, sprites, "allegro_lit", Kind::kLit);
    add_row(scene, sprites, "allegro_stretch", Kind::kStretch);
}

const ProvideRows kRows(provide);

}  // namespace
}  // namespace sprdll::bench
