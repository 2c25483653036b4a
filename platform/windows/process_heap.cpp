// The process heap of 32-bit Windows for the lighten and shadow tables.
// The three kernel32 calls are declared here rather than through a system
// header: the library needs nothing else from the platform.
#include <cstddef>

#include "core/effect_heap.h"

extern "C" {
__declspec(dllimport) void* __stdcall GetProcessHeap();
__declspec(dllimport) void* __stdcall HeapAlloc(void* heap, unsigned long flags,
                                                std::size_t bytes);
__declspec(dllimport) int __stdcall HeapFree(void* heap, unsigned long flags, void* block);
}

namespace sprdll::core {

namespace {

// No flags: HeapAlloc reports failure with a null pointer, never an exception.
constexpr unsigned long kNoHeapFlags = 0;

void* allocate_from_process_heap(std::size_t bytes) {
    return HeapAlloc(GetProcessHeap(), kNoHeapFlags, bytes);
}

void release_to_process_heap(void* block) {
    HeapFree(GetProcessHeap(), kNoHeapFlags, block);
}

}  // namespace

EffectHeap platform_effect_heap() {
    return {allocate_from_process_heap, release_to_process_heap};
}

}  // namespace sprdll::core
