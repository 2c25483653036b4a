// sprdll's rows: every drawing family on banks built with the encoder from
// the scene's pixels, under every instruction set. SPRDLL_ISA caps the set
// the library chooses at SprDll_Init, so each row sets it and starts the
// library again before it runs.
#include <cstdlib>
#include <memory>

#include "sprdll/encoder/bank_encoder.h"
#include "scene.h"
#include "sprdll.h"

namespace sprdll::bench {
namespace {

using encoder::BankEncoder;
using encoder::ColourSource;
using encoder::LineCoding;
using encoder::Pixel;
using encoder::Sprite;

constexpr const char* kIsas[] = {"scalar", "sse2", "avx2", "avx512"};

// Opacity of the variable transparency rows, about 100 / 255 like the peers.
constexpr std::uint32_t kOpacity = 12;
// Lighten and shadow strength per channel, about 100 / 255 like the peers.
constexpr std::uint32_t kStrength = 12;

std::vector<std::uint8_t> bank_of(const Source& s, LineCoding coding, ColourSource colours) {
    BankEncoder encoder({coding, colours, false, false});
    if (colours == ColourSource::kPal16) encoder.set_palette16(s.palette16);
    if (colours == ColourSource::kPal32) encoder.set_palette32(s.palette32);
    Sprite sprite = Sprite::blank(static_cast<std::uint16_t>(s.size), static_cast<std::uint16_t>(s.size));
    for (int y = 0; y < s.size; ++y) {
        for (int x = 0; x < s.size; ++x) {
            if (!s.at(x, y)) continue;
            const std::uint32_t colour = colours == ColourSource::kDirect16   ? s.colour16(x, y)
                                         : colours == ColourSource::kDirect32 ? s.colour32(x, y)
                                                                              : s.index_at(x, y);
            sprite.at(static_cast<std::size_t>(x), static_cast<std::size_t>(y)) = Pixel::opaque(colour);
        }
    }
    encoder.add_sprite(sprite);
    return encoder.build();
}

// Draws sprite 0 of a bank with its top-left corner at (x, y).
using DrawCall = std::int32_t (*)(const void* bank, const TargetSurface* target, int x, int y, int size);

struct Family {
    const char* name;
    LineCoding coding;
    ColourSource colours16;  // the bank drawn at 16 bpp
    ColourSource colours32;  // the bank drawn at 32 bpp
    bool scaled;
    DrawCall draw;
};

// Scaled drawing has no direct 32-bit member, so its 32-bit rows draw a
// 32-bit palette; the blends draw paletted banks only.
const Family kFamilies[] = {
    {"plain_direct", LineCoding::kTwoKind, ColourSource::kDirect16, ColourSource::kDirect32, false,
     [](const void* b, const TargetSurface* t, int x, int y, int) { return AFF_SPR(b, t, x, y, 0); }},
    {"plain_pal", LineCoding::kTwoKind, ColourSource::kPal16, ColourSource::kPal32, false,
     [](const void* b, const TargetSurface* t, int x, int y, int) { return AFF_SPR(b, t, x, y, 0); }},
    {"scaled", LineCoding::kTwoKind, ColourSource::kDirect16, ColourSource::kPal32, true,
     [](const void* b, const TargetSurface* t, int x, int y, int size) {
         const auto drawn = static_cast<std::uint32_t>(scaled_size(size));
         return AFF_SPRZOOM(b, t, x, y, drawn, drawn, 0);
     }},
    {"trs", LineCoding::kFourKind, ColourSource::kPal16, ColourSource::kPal32, false,
     [](const void* b, const TargetSurface* t, int x, int y, int) {
         return AFF_SPRTRS(b, t, x, y, 0, kOpacity);
     }},
    {"trs50", LineCoding::kFourKind, ColourSource::kPal16, ColourSource::kPal32, false,
     [](const void* b, const TargetSurface* t, int x, int y, int) { return AFF_SPRTRS50(b, t, x, y, 0); }},
    {"alpha", LineCoding::kFourKind, ColourSource::kPal16, ColourSource::kPal32, false,
     [](const void* b, const TargetSurface* t, int x, int y, int) { return AFF_SPRALPHA(b, t, x, y, 0); }},
    {"lighten", LineCoding::kFourKind, ColourSource::kPal16, ColourSource::kPal32, false,
     [](const void* b, const TargetSurface* t, int x, int y, int) {
         return AFF_SPRECL(b, t, x, y, 0, kStrength, kStrength, kStrength);
     }},
    {"shadow", LineCoding::kFourKind, ColourSource::kPal16, ColourSource::kPal32, false,
     [](const void* b, const TargetSurface* t, int x, int y, int) {
         return AFF_SPROMB(b, t, x, y, 0, kStrength, kStrength, kStrength);
     }},
};

// Starts the library in the scene's mode (0: 5:6:5, 2: 32 bits) with the
// instruction set capped at `isa`.
void start(int bpp, const char* isa) {
    static const std::uint8_t k565[7] = {0, 11, 3, 5, 2, 0, 3};
    static const std::uint8_t k32[7] = {2, 16, 0, 8, 0, 0, 0};
    setenv("SPRDLL_ISA", isa, 1);
    SprDll_Free();
    SprDll_Init("Pentium", bpp == 16 ? k565 : k32);
}

void provide(const Scene& scene) {
    const Source& s = scene.source;
    for (const Family& family : kFamilies) {
        const ColourSource colours = scene.bpp == 16 ? family.colours16 : family.colours32;
        const auto bank = std::make_shared<const std::vector<std::uint8_t>>(bank_of(s, family.coding, colours));
        const int drawn = family.scaled ? scaled_size(s.size) : s.size;
        const std::int64_t covered = family.scaled ? covered_scaled(s, drawn) : s.covered_count;
        for (const char* isa : kIsas) {
            const int bpp = scene.bpp;
            const int size = s.size;
            const DrawCall draw = family.draw;
            benchmark::RegisterBenchmark(row_name("ours", family.name, isa, scene).c_str(),
                                         [=](benchmark::State& state) {
                start(bpp, isa);
                Frame frame(bpp);
                const TargetSurface target{frame.pixels(), kFrameWidth, 0, kFrameHeight, 0, kFrameWidth};
                draw_loop(state, grid(drawn), covered,
                          [&](const Place& at) { draw(bank->data(), &target, at.x, at.y, size); });
            });
        }
    }
}

const ProvideRows kRows(provide);

}  // namespace
}  // namespace sprdll::bench
