// Every vector kernel, for the translation units of the vector sets.
#pragma once

#include "blend/simd/blend16_kernels.h"
#include "blend/simd/blend32_kernels.h"
#include "blend/simd/effect16_kernels.h"
#include "draw/simd/bare_line_kernels.h"
#include "draw/simd/copy_kernels.h"
#include "draw/simd/line_copies.h"
#include "draw/simd/palette_kernels.h"
#include "draw/simd/plain16_kernels.h"
#include "draw/simd/plain32_kernels.h"
#include "draw/simd/vector_runs.h"
