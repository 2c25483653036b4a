// C heap for the effect tables on hosts without a process heap of their own.
#include <cstdlib>

#include "core/effect_heap.h"

namespace sprdll::core {

EffectHeap platform_effect_heap() {
    return {[](std::size_t bytes) { return std::malloc(bytes); },
            [](void* block) { std::free(block); }};
}

}  // namespace sprdll::core
