/*
 * Turns a scene's source pixels into one-sprite banks and pairs each drawing family with the
 * library call that draws them. A caller walks families(), builds a bank with bank_of from the
 * entry's coding and its colours for the pixel size, and draws through the entry's function
 * pointer. start_library has to run before the drawing, in the pixel size the bank was built for;
 * whether the bank is built before or after it makes no difference.
 */
#include "families.h"

namespace sprdll::bench {
namespace {

using encoder::BankEncoder;
using encoder::ColourSource;
using encoder::LineCoding;
using encoder::Pixel;
using encoder::Sprite;

// Opacity of the variable transparency rows, about 100 / 255 like the peers.
constexpr std::uint32_t kOpacity = 12;
// Lighten and shadow strength per channel, about 100 / 255 like the peers.
constexpr std::uint32_t kStrength = 12;

}  // namespace

std::vector<std::uint8_t> bank_of(const Source& s, LineCoding coding, ColourSource colours) {
    BankEncoder encoder({coding, colours, false, false});
    // Only a paletted bank needs a table; in a direct one each pixel brings its own colour.
    if (colours == ColourSource::kPal16) encoder.set_palette16(s.palette16);
    if (colours == ColourSource::kPal32) encoder.set_palette32(s.palette32);
    Sprite sprite = Sprite::blank(static_cast<std::uint16_t>(s.size), static_cast<std::uint16_t>(s.size));
    for (int y = 0; y < s.size; ++y) {
        for (int x = 0; x < s.size; ++x) {
            // Skipped pixels stay as Sprite::blank made them, although the source has an index for
            // them too.
            if (!s.at(x, y)) continue;
            // Paletted banks store the index, direct ones the colour it selects: pixel (2, 1) has
            // index 2 * 5 + 1 * 3 = 13, so it goes in as 13 or, for kDirect16, as palette16[13].
            const std::uint32_t colour = colours == ColourSource::kDirect16   ? s.colour16(x, y)
                                         : colours == ColourSource::kDirect32 ? s.colour32(x, y)
                                                                              : s.index_at(x, y);
            sprite.at(static_cast<std::size_t>(x), static_cast<std::size_t>(y)) = Pixel::opaque(colour);
        }
    }
    encoder.add_sprite(sprite);
    return encoder.build();
}

// Scaled drawing has no direct 32-bit member, so its 32-bit rows draw a
// 32-bit palette; the blends draw paletted banks only.
const std::vector<Family>& families() {
    // The lambdas must capture nothing, or they would not convert to the plain function pointer
    // DrawCall; what they need beyond their arguments comes from the constants above.
    static const std::vector<Family> kFamilies = {
        {"plain_direct", LineCoding::kTwoKind, ColourSource::kDirect16, ColourSource::kDirect32, false,
         [](const void* b, const TargetSurface* t, int x, int y, int) { return AFF_SPR(b, t, x, y, 0); }},
        {"plain_pal", LineCoding::kTwoKind, ColourSource::kPal16, ColourSource::kPal32, false,
         [](const void* b, const TargetSurface* t, int x, int y, int) { return AFF_SPR(b, t, x, y, 0); }},
        {"scaled", LineCoding::kTwoKind, ColourSource::kDirect16, ColourSource::kPal32, true,
         [](const void* b, const TargetSurface* t, int x, int y, int size) {
             // size is the source's width, so the enlargement happens here: 32 becomes 48, the
             // figure Family::drawn also gives the callers for their grid.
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
    return kFamilies;
}

// SprDll_Init returns no handle to draw with: the mode holds for the whole process, so a row that
// needs another pixel size or instruction set calls this again first.
void start_library(int bpp) {
    static const std::uint8_t k565[7] = {0, 11, 3, 5, 2, 0, 3};
    static const std::uint8_t k32[7] = {2, 16, 0, 8, 0, 0, 0};
    SprDll_Free();
    SprDll_Init("Pentium", bpp == 16 ? k565 : k32);
}

}  // namespace sprdll::bench
