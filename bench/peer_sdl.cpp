// SDL2's rows: a colour-keyed RLE surface blitted plain, with alpha
// modulation 100 and 128, and a colour-keyed surface blitted scaled. Every
// surface keeps one use, so that SDL never re-encodes it between blits.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "rows.h"

namespace sprdll::bench {
namespace {

// Serves both the unique_ptr alias and the shared_ptr in add_row, so either way the surface is
// released by SDL itself.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// SDL's RGB888 takes 32 bits a pixel and leaves the top byte unused, which matches palette32 and
// kKey32.
Uint32 format_of(int bpp) { return bpp == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888; }

// Belongs straight after the SDL call it checks, since SDL_GetError reports the latest error. A
// failure ends the whole process, not just the row.
void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "sdl2 %s: %s\n", what, SDL_GetError());
        std::exit(1);
    }
}

// The scene's sprite, transparent pixels in the key colour. alpha < 0:
// opaque, no RLE; otherwise RLE, blended at alpha (255: not blended).
Surface sprite_surface(const Scene& scene, int alpha) {
    const Source& s = scene.source;
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, s.size, s.size, scene.bpp, format_of(scene.bpp)));
    require(surface != nullptr, "sprite surface");
    for (int y = 0; y < s.size; ++y) {
        // pitch is in bytes and SDL may pad rows, so the row is found in bytes before the cast to
        // pixels.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < s.size; ++x) {
            if (scene.bpp == 16) {
                reinterpret_cast<std::uint16_t*>(row)[x] = s.at(x, y) ? s.colour16(x, y) : kKey16;
            } else {
                reinterpret_cast<std::uint32_t*>(row)[x] = s.at(x, y) ? s.colour32(x, y) : kKey32;
            }
        }
    }
    // Key, RLE and blending are set only once the pixels are written: an RLE surface must be
    // locked before its pixels are touched directly.
    require(SDL_SetColorKey(surface.get(), SDL_TRUE, scene.bpp == 16 ? kKey16 : kKey32) == 0, "colour key");
    if (alpha >= 0) require(SDL_SetSurfaceRLE(surface.get(), 1) == 0, "RLE");
    // At 255 the blend mode stays as created, which for a format without alpha is a plain copy
    // under the key.
    if (alpha >= 0 && alpha < 255) {
        require(SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND) == 0, "blend mode");
        require(SDL_SetSurfaceAlphaMod(surface.get(), static_cast<Uint8>(alpha)) == 0, "alpha");
    }
    return surface;
}

void add_row(const Scene& scene, const char* family, int alpha, bool scaled) {
    const int size = scene.source.size;
    const int bpp = scene.bpp;
    const int drawn = scaled ? scaled_size(size) : size;
    const std::int64_t covered = scaled ? covered_scaled(scene.source, drawn) : scene.source.covered_count;
    // Shared because the lambda copies its captures, which a unique_ptr forbids; the sprite then
    // lives as long as the row does. A scaled row passes -1 here, so its alpha argument has no
    // effect.
    std::shared_ptr<SDL_Surface> sprite(sprite_surface(scene, scaled ? -1 : alpha).release(), SurfaceFree{});
    benchmark::RegisterBenchmark(row_name("peer", family, "-", scene).c_str(), [=](benchmark::State& state) {
        Frame frame(bpp);
        // The surface borrows the frame's memory without owning it. Being declared after frame, it
        // is freed first.
        Surface target(SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels(), kFrameWidth, kFrameHeight, bpp,
                                                          frame.pitch_bytes(), format_of(bpp)));
        require(target != nullptr, "frame surface");
        draw_loop(state, grid(drawn), covered, [&](const Place& at) {
            SDL_Rect place{at.x, at.y, drawn, drawn};  // the blit may change it
            // SDL_BlitScaled stretches to the rectangle's width and height; SDL_BlitSurface reads
            // only its position and takes the size from the sprite.
            if (scaled) {
                SDL_BlitScaled(sprite.get(), nullptr, target.get(), &place);
            } else {
                SDL_BlitSurface(sprite.get(), nullptr, target.get(), &place);
            }
        });
    });
}

void provide(const Scene& scene) {
    add_row(scene, "sdl_rle", 255, false);
    add_row(scene, "sdl_alpha100", 100, false);
    add_row(scene, "sdl_alpha128", 128, false);
    add_row(scene, "sdl_scaled", 255, true);
}

const ProvideRows kRows(provide);

}  // namespace
}  // namespace sprdll::bench
