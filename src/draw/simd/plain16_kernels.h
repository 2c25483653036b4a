// Blend and shade runs of the 16-bit plain family in vector arithmetic.
#pragma once

#include "draw/simd/kernel_registry.h"
