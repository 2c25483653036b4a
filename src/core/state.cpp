/*
 * Defines the single global state and the replaceable heap that effect tables use.
 */
#include "core/state.h"

#include "core/effect_heap.h"
#include "core/lifecycle.h"

namespace sprdll::core {

GlobalState g_state;

EffectHeap& effect_heap() {
    static EffectHeap heap = platform_effect_heap();
    return heap;
}

void reset_state_for_tests() {
    // Must precede the reset, which would lose the only owning pointers.
    release_effect_tables();
    g_state = GlobalState{};
}

}  // namespace sprdll::core
