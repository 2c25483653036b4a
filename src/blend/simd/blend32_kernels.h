// Runs of the 32-bit blended families (transparency, 50 %, alpha, lighten
// and shadow), four byte channels a pixel, many pixels at a time.
#pragma once

#include "draw/simd/kernel_registry.h"
