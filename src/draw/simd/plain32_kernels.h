// Blend and shade runs of the 32-bit plain family, four byte channels a pixel, many pixels at a time.
#pragma once

#include "draw/simd/kernel_registry.h"
