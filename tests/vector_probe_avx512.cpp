// The probe of the AVX512 set, compiled with that set's instruction flags.
#include <immintrin.h>

#include "draw/simd/avx512_isa.h"
#include "vector_probe_impl.h"

namespace sprdll_test {

const VectorProbe& avx512_probe() {
    static const VectorProbe probe = make_probe<sprdll::simd::Avx512Isa>();
    return probe;
}

}  // namespace sprdll_test
