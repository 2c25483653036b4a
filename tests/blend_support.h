// Shared pieces of the blended drawing tests: the five blended calls behind
// one signature, palettes and one-record banks by flags, and a one-row
// target whose clip is ringed by guard pixels.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "fixture_bank.h"
#include "sprdll.h"

namespace sprdll_test {

enum class BlendCall { kTrs, kTrs50, kAlpha, kLighten, kShadow };

// A blended call with its own arguments: the opacity (a), or the red,
// green and blue strengths (a, b, c).
struct BlendArgs {
    BlendCall call;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
};

BlendArgs trs(std::uint32_t opacity);
BlendArgs trs50();
BlendArgs alpha();
BlendArgs lighten(std::uint32_t r, std::uint32_t g, std::uint32_t b);
BlendArgs shadow(std::uint32_t r, std::uint32_t g, std::uint32_t b);

const char* call_name(BlendCall call);

std::int32_t blend_draw(const BlendArgs& args, const void* bank, const TargetSurface* target,
                        std::int32_t x, std::int32_t y, std::uint32_t index);

// A palette block of the size the flags ask for (none, 512 or 1024 bytes)
// whose entry 1 is `colour` and every other entry `other`.
Bytes palette_for_flags(std::uint32_t flags, std::uint32_t colour, std::uint32_t other);

// Colour bytes of n pixels of a pixel stream: 2 bytes each with
// SPRF_DIRECT16 alone, else 4; never read by the coverage families.
Bytes pixel_stream(std::uint32_t flags, std::size_t n);

bool is_direct(std::uint32_t flags);

// FourKind paletted lines of palette index 1 (a direct line's control
// stream is the same bytes without the indices).
// copy run of n (n <= 32), end:            ((n - 1) << 3 | 4) 01.. 00
Bytes copy_line(std::uint8_t n);
// one blend pixel of level L, end:         02 L 01 02
Bytes blend_line(std::uint8_t level);
// shade run of 2 at level L, end:          0E L 02
Bytes shade_line(std::uint8_t level);
// shade run of 2 without level, end:       0E 02
Bytes half_shade_line();
// copy 1, blend 1 (L), shade 1 (S), end:   04 01 01 L 01 00 S 02
Bytes mixed_line(std::uint8_t blend_level, std::uint8_t shade_level);

// One sprite line drawn by a blended call at column 1 of row 1 of a 12 x 3
// target clipped to columns [1, 11) and row 1.
struct RowCase {
    const char* name;
    int mode;
    BlendArgs args;
    std::uint32_t flags;
    std::uint32_t colour;        // palette entry 1; the others hold another colour
    Bytes line;                  // paletted line, or the control stream of a direct line
    std::size_t colours;         // direct lines: pixels in the pixel stream
    std::vector<std::uint32_t> under;     // target pixels under the sprite
    std::vector<std::uint32_t> expected;  // the same pixels after the call
};

std::ostream& operator<<(std::ostream& os, const RowCase& c);

// Draws the case and checks its pixels, the rest of the row and the guard.
void expect_row(const RowCase& c);

}  // namespace sprdll_test
