// The record layouts are part of the ABI: check them where the compiler
// lays them out.
#include <cstddef>

#include "sprdll.h"

static_assert(sizeof(SpriteZone) == 16);
static_assert(offsetof(SpriteZone, height) == 12);
static_assert(sizeof(PixelFormatOptions) == 7);
static_assert(offsetof(PixelFormatOptions, blue_loss) == 6);
static_assert(sizeof(SpriteRecordHeader) == 8);
static_assert(sizeof(SpriteDefaultPosition) == 4);
static_assert(offsetof(TargetSurface, pitch) == sizeof(void*));
static_assert(offsetof(TargetSurface, clip_right) == sizeof(void*) + 16);

#if UINTPTR_MAX == 0xFFFFFFFFu
// 32-bit builds: the layout games were compiled against.
static_assert(sizeof(TargetSurface) == 24);
static_assert(offsetof(TargetSurface, pitch) == 4);
static_assert(offsetof(TargetSurface, clip_top) == 8);
static_assert(offsetof(TargetSurface, clip_bottom) == 12);
static_assert(offsetof(TargetSurface, clip_left) == 16);
static_assert(offsetof(TargetSurface, clip_right) == 20);
#endif
