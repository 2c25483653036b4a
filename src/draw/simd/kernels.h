// Every vector kernel, for the translation units of the vector sets.
#pragma once

#include "draw/simd/copy_kernels.h"
#include "draw/simd/vector_runs.h"
