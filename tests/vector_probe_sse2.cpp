// The probe of the SSE2 set, compiled with that set's instruction flags.
#include <immintrin.h>

#include "draw/simd/sse2_isa.h"
#include "vector_probe_impl.h"

namespace sprdll_test {

const VectorProbe& sse2_probe() {
    static const VectorProbe probe = make_probe<sprdll::simd::Sse2Isa>();
    return probe;
}

}  // namespace sprdll_test
