// Copy runs of paletted banks: the palette expanded with vector selects.
#pragma once

#include "draw/simd/kernel_registry.h"
