// Where the lighten and shadow tables come from. The host build uses the C
// heap, the Windows DLL the process heap; tests swap in an allocator that
// fails on demand.
#pragma once

#include <cstddef>

namespace sprdll::core {

struct EffectHeap {
    void* (*allocate)(std::size_t bytes);  // nullptr on failure
    void (*release)(void* block);
};

// The platform's heap, as linked in.
EffectHeap platform_effect_heap();

// The heap in use; starts as the platform's.
EffectHeap& effect_heap();

}  // namespace sprdll::core
