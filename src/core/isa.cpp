/*
 * Chooses the instruction set by probing the processor from the widest set down, then letting an
 * environment value lower the result, never raise it.
 */
#include "core/isa.h"

#include <cstdlib>
#include <cstring>

namespace sprdll::core {

namespace {

// Indexed by the enum's value and searched to get that value back, so the order must match Isa.
constexpr const char* kIsaNames[kIsaCount] = {"scalar", "sse2", "avx2", "avx512"};

}  // namespace

const char* isa_name(Isa isa) { return kIsaNames[static_cast<std::size_t>(isa)]; }

Isa detect_isa() {
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
    // The compiler's processor model checks the CPUID bits and, for the AVX
    // sets, that the operating system saves the wider registers.
    __builtin_cpu_init();
    // All five features are required together; a processor with only some of them falls through to
    // the AVX2 test.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
        __builtin_cpu_supports("bmi2")) {
        return Isa::kAvx512;
    }
    if (__builtin_cpu_supports("avx2")) return Isa::kAvx2;
    if (__builtin_cpu_supports("sse2")) return Isa::kSse2;
#endif
    return Isa::kScalar;
}

Isa capped_isa(Isa best, const char* cap) {
    if (cap == nullptr) return best;
    for (std::size_t i = 0; i < kIsaCount; ++i) {
        if (std::strcmp(cap, kIsaNames[i]) == 0) {
            const auto named = static_cast<Isa>(i);
            // With best kAvx2, "sse2" gives kSse2, while "avx512" leaves kAvx2.
            return named < best ? named : best;
        }
    }
    return best;
}

Isa startup_isa() { return capped_isa(detect_isa(), std::getenv("SPRDLL_ISA")); }

}  // namespace sprdll::core
