// Direct calls into one vector set's colour fetch and copy runs, for tests
// that place a run's payload at the end of readable memory. Each set's
// probe is compiled with that set's instruction flags
// (vector_probe_<set>.cpp), as the set itself is.
#pragma once

#include <cstdint>

#include "core/isa.h"

namespace sprdll_test {

enum class ProbeSource { kPal16, kPal32, kDirect16, kDirect32 };
enum class FetchForm { kCopyColours, kBlendColours, kBlendLevels };

struct VectorProbe {
    std::uint32_t lanes16;  // pixel lanes of a vector, 16-bit and 32-bit pixels
    std::uint32_t lanes32;
    // One ColourFetch call on the current run of a line: `line` is a
    // paletted line's cursor or a direct line's start. Writes every lane.
    void (*fetch16)(ProbeSource, FetchForm, const std::uint8_t* line, std::uint32_t first,
                    std::uint32_t n, const std::uint8_t* palette, std::uint16_t* lanes);
    void (*fetch32)(ProbeSource, FetchForm, const std::uint8_t* line, std::uint32_t first,
                    std::uint32_t n, const std::uint8_t* palette, std::uint32_t* lanes);
    // One copy run through the set's run kernels, plain 16-bit and 32-bit
    // pixel operations.
    void (*copy16)(ProbeSource, const std::uint8_t* line, std::uint32_t first, std::uint32_t count,
                   std::uint16_t* dst, const std::uint8_t* palette);
    void (*copy32)(ProbeSource, const std::uint8_t* line, std::uint32_t first, std::uint32_t count,
                   std::uint32_t* dst, const std::uint8_t* palette);
    // One scaled copy run of a direct 16-bit line through the set's sampled
    // copier: n target pixels at 16.16 positions at, at + step, ... into a
    // run of `pixels` pixels. False (and nothing drawn) where the set has
    // no such copier or it leaves the run to the scalar loop.
    bool (*sample16)(const std::uint8_t* line, std::uint32_t pixels, std::uint32_t at, std::uint32_t n,
                     std::uint32_t step, std::uint16_t* dst);
    // The same for a line of indices into a 32-bit palette, 32-bit pixels.
    bool (*sample32)(const std::uint8_t* line, std::uint32_t pixels, std::uint32_t at, std::uint32_t n,
                     std::uint32_t step, const std::uint8_t* palette, std::uint32_t* dst);
};

const VectorProbe& sse2_probe();
const VectorProbe& avx2_probe();
const VectorProbe& avx512_probe();

inline const VectorProbe& probe_of(sprdll::core::Isa isa) {
    using sprdll::core::Isa;
    return isa == Isa::kAvx512 ? avx512_probe() : isa == Isa::kAvx2 ? avx2_probe() : sse2_probe();
}

}  // namespace sprdll_test
