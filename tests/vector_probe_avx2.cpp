// The probe of the AVX2 set, compiled with that set's instruction flags.
#include <immintrin.h>

#include "draw/simd/avx2_isa.h"
#include "vector_probe_impl.h"

namespace sprdll_test {

const VectorProbe& avx2_probe() {
    static const VectorProbe probe = make_probe<sprdll::simd::Avx2Isa>();
    return probe;
}

}  // namespace sprdll_test
