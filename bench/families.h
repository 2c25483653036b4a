// sprdll's drawing families as the comparison draws them: each family's
// bank, built with the encoder from a scene's pixels, and its call. Shared
// by the benchmark's rows (ours.cpp) and the timing driver.
#pragma once

#include <cstdint>
#include <vector>

#include "scene.h"
#include "sprdll.h"
#include "sprdll/encoder/bank_encoder.h"

namespace sprdll::bench {

// The instruction sets SPRDLL_ISA names, narrowest first.
inline constexpr const char* kIsas[] = {"scalar", "sse2", "avx2", "avx512"};

// Draws sprite 0 of a bank with its top-left corner at (x, y).
using DrawCall = std::int32_t (*)(const void* bank, const TargetSurface* target, int x, int y, int size);

struct Family {
    const char* name;
    encoder::LineCoding coding;
    encoder::ColourSource colours16;  // the bank drawn at 16 bpp
    encoder::ColourSource colours32;  // the bank drawn at 32 bpp
    bool scaled;
    DrawCall draw;

    encoder::ColourSource colours(int bpp) const { return bpp == 16 ? colours16 : colours32; }
    // The sprite's drawn width and height, and the pixels a drawing covers.
    int drawn(const Source& s) const { return scaled ? scaled_size(s.size) : s.size; }
    std::int64_t covered(const Source& s) const { return scaled ? covered_scaled(s, drawn(s)) : s.covered_count; }
};

const std::vector<Family>& families();

// A bank of one sprite: the source's covered pixels, in the family's coding
// and colours.
std::vector<std::uint8_t> bank_of(const Source& s, encoder::LineCoding coding, encoder::ColourSource colours);

// Starts the library in the pixel size's mode (5:6:5 or 32 bits); the
// instruction set it chooses is capped by SPRDLL_ISA as the environment
// has it then.
void start_library(int bpp);

}  // namespace sprdll::bench
