// The instruction sets the drawing routines are compiled for. Start-up
// picks one set for the whole library: the best the processor runs, capped
// by the SPRDLL_ISA environment variable (for tests, benchmarks and users
// who need to rule a path out).
#pragma once

#include <cstdint>

namespace sprdll::core {

// In order of preference; each needs what the one before it needs.
enum class Isa : std::uint8_t {
    kScalar,  // any x86 (plain i686 in the 32-bit builds)
    kSse2,
    kAvx2,
    kAvx512,  // AVX-512 F, BW, VL and VBMI, with BMI2
};
inline constexpr std::size_t kIsaCount = 4;

// "scalar", "sse2", "avx2", "avx512".
const char* isa_name(Isa isa);

// The best set this processor and its operating system can run.
Isa detect_isa();

// The set to use: `best`, lowered to the cap an SPRDLL_ISA value names.
// A cap above `best` leaves `best`; an unknown value or none is ignored.
Isa capped_isa(Isa best, const char* cap);

// What start-up uses: detect_isa() capped by the environment.
Isa startup_isa();

}  // namespace sprdll::core
