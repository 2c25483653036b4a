// The heap the platform layer links in (the C heap on Linux, the process
// heap in the Windows DLL) must hand out separate, writable blocks of an
// effect table's size and take them back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/effect_heap.h"
#include "core/lifecycle.h"
#include "core/state.h"
#include "test_support.h"

namespace {

using sprdll::core::kEffectTableBytes;

TEST(PlatformHeap, SuppliesSeparateWritableTableBlocks) {
    const sprdll::core::EffectHeap heap = sprdll::core::platform_effect_heap();
    auto* first = static_cast<std::uint8_t*>(heap.allocate(kEffectTableBytes));
    auto* second = static_cast<std::uint8_t*>(heap.allocate(kEffectTableBytes));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % alignof(std::uint32_t), 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(second) % alignof(std::uint32_t), 0u);

    std::memset(first, 0xA5, kEffectTableBytes);
    std::memset(second, 0x5A, kEffectTableBytes);
    // Neither block overlaps the other.
    EXPECT_EQ(first[0], 0xA5);
    EXPECT_EQ(first[kEffectTableBytes - 1], 0xA5);
    EXPECT_EQ(second[0], 0x5A);
    EXPECT_EQ(second[kEffectTableBytes - 1], 0x5A);
    heap.release(first);
    heap.release(second);
}

TEST(PlatformHeap, EffectTablesAreTakenFromItAndReturned) {
    sprdll_test::init_mode(0);
    auto& state = sprdll::core::g_state;
    ASSERT_TRUE(sprdll::core::prepare_effect_table(sprdll::core::EffectKind::kLighten));
    ASSERT_TRUE(sprdll::core::prepare_effect_table(sprdll::core::EffectKind::kShadow));
    ASSERT_NE(state.lighten.entries, nullptr);
    ASSERT_NE(state.shadow.entries, nullptr);
    EXPECT_NE(state.lighten.entries, state.shadow.entries);
    EXPECT_EQ(state.current_effect, state.shadow.entries);

    SprDll_Free();
    EXPECT_FALSE(state.lighten.built);
    EXPECT_FALSE(state.shadow.built);
    EXPECT_EQ(state.current_effect, nullptr);
    // Built anew after the release.
    ASSERT_TRUE(sprdll::core::prepare_effect_table(sprdll::core::EffectKind::kLighten));
    EXPECT_TRUE(state.lighten.built);
    SprDll_Free();
}

}  // namespace
