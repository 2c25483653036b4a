// Runs of the 16-bit blended families (transparency, 50 %, alpha, lighten
// and shadow) in vector arithmetic.
#pragma once

#include "draw/simd/kernel_registry.h"
