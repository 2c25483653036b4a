// The lighten and shadow tables' life: built from the heap at the first
// draw in a 16-bit mode (before the bank is looked at), 7 when the heap has
// no block and a retry on the next call, released by SprDll_Free and built
// anew afterwards, never allocated in the 32-bit modes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "blend_support.h"
#include "core/effect_heap.h"
#include "core/state.h"
#include "fixture_bank.h"
#include "target_fixture.h"
#include "test_support.h"

namespace {

using sprdll::core::EffectHeap;
using sprdll::core::g_state;
using sprdll_test::Bytes;
using sprdll_test::FixtureRecord;

// Stands in for the heap while alive: counts calls, fails on demand and
// otherwise hands on to the heap it replaced.
class HeapProbe {
public:
    HeapProbe() : saved_(sprdll::core::effect_heap()) {
        inner_ = saved_;
        allocations_ = 0;
        releases_ = 0;
        last_size_ = 0;
        fail_ = false;
        sprdll::core::effect_heap() = {&allocate, &release};
    }
    ~HeapProbe() { sprdll::core::effect_heap() = saved_; }
    HeapProbe(const HeapProbe&) = delete;
    HeapProbe& operator=(const HeapProbe&) = delete;

    void fail(bool on) { fail_ = on; }
    int allocations() const { return allocations_; }
    int releases() const { return releases_; }
    std::size_t last_size() const { return last_size_; }

private:
    static void* allocate(std::size_t bytes) {
        ++allocations_;
        last_size_ = bytes;
        return fail_ ? nullptr : inner_.allocate(bytes);
    }
    static void release(void* block) {
        ++releases_;
        inner_.release(block);
    }

    EffectHeap saved_;
    static inline EffectHeap inner_{};
    static inline int allocations_ = 0;
    static inline int releases_ = 0;
    static inline std::size_t last_size_ = 0;
    static inline bool fail_ = false;
};

constexpr std::size_t kTableBytes = 98304;

// One copy pixel (FourKind, paletted), in a bank with a single entry.
Bytes copy_bank(std::uint32_t flags = 0x074) {
    FixtureRecord r;
    r.lines = {{0x04, 1, 0x00}};
    return sprdll_test::fixture_bank(flags, sprdll_test::palette_for_flags(flags, 0, 0), {r});
}

using Target16 = sprdll_test::TargetFixture<std::uint16_t>;
using Target32 = sprdll_test::TargetFixture<std::uint32_t>;

// 0x1234 is (2, 17, 20) in 5:6:5: lighten (5, 10, 20) gives 0x3CBF, shadow
// 0x0967.
constexpr std::uint16_t kUnder = 0x1234;
constexpr std::uint16_t kLightened = 0x3CBF;
constexpr std::uint16_t kShadowed = 0x0967;

std::int32_t lighten_at(const Bytes& bank, Target16& t, std::uint32_t index = 0) {
    return AFF_SPRECL(bank.data(), t.surface(), 0, 0, index, 5, 10, 20);
}
std::int32_t shadow_at(const Bytes& bank, Target16& t, std::uint32_t index = 0) {
    return AFF_SPROMB(bank.data(), t.surface(), 0, 0, index, 5, 10, 20);
}

class EffectTables : public ::testing::Test {
protected:
    void SetUp() override { sprdll_test::init_mode(0); }
};

TEST_F(EffectTables, FirstDrawBuildsItsTableEvenWhenTheBankIsRefused) {
    HeapProbe heap;
    const Bytes bank = copy_bank();
    Target16 t(1, 1, 0, 0, 1, 1, kUnder);
    EXPECT_EQ(lighten_at(bank, t, 1), 0);  // index equal to the count
    EXPECT_EQ(heap.allocations(), 1);
    EXPECT_EQ(heap.last_size(), kTableBytes);
    EXPECT_TRUE(g_state.lighten.built);
    EXPECT_EQ(g_state.current_effect, g_state.lighten.entries);
    EXPECT_FALSE(g_state.shadow.built);

    const Bytes two_kind = copy_bank(0x064);
    EXPECT_EQ(shadow_at(two_kind, t), 0);  // no blend lines
    EXPECT_EQ(heap.allocations(), 2);
    EXPECT_TRUE(g_state.shadow.built);
    EXPECT_EQ(g_state.current_effect, g_state.shadow.entries);
    EXPECT_EQ(t.at(0, 0), kUnder);

    // Built once: later draws allocate nothing and use the tables.
    EXPECT_EQ(lighten_at(bank, t), 1);
    EXPECT_EQ(t.at(0, 0), kLightened);
    EXPECT_EQ(heap.allocations(), 2);
}

TEST_F(EffectTables, TwoLevelBankStillBuildsTheTable) {
    HeapProbe heap;
    const Bytes spw = copy_bank(0x075);
    Target16 t(1, 1, 0, 0, 1, 1, kUnder);
    EXPECT_EQ(shadow_at(spw, t), 0);
    EXPECT_EQ(heap.allocations(), 1);
    EXPECT_TRUE(g_state.shadow.built);
}

TEST_F(EffectTables, HeapFailureReturns7AndTheNextCallRetries) {
    HeapProbe heap;
    const Bytes bank = copy_bank();
    Target16 t(1, 1, 0, 0, 1, 1, kUnder);
    heap.fail(true);
    EXPECT_EQ(lighten_at(bank, t), 7);
    EXPECT_EQ(lighten_at(bank, t, 5), 7);  // before the bank is looked at
    EXPECT_EQ(shadow_at(bank, t), 7);
    EXPECT_EQ(heap.allocations(), 3);
    EXPECT_FALSE(g_state.lighten.built);
    EXPECT_FALSE(g_state.shadow.built);
    EXPECT_EQ(t.at(0, 0), kUnder);  // nothing drawn

    heap.fail(false);
    EXPECT_EQ(lighten_at(bank, t), 1);
    EXPECT_EQ(t.at(0, 0), kLightened);
    t.at(0, 0) = kUnder;
    EXPECT_EQ(shadow_at(bank, t), 1);
    EXPECT_EQ(t.at(0, 0), kShadowed);
    EXPECT_EQ(heap.allocations(), 5);
}

TEST_F(EffectTables, FailureOfOneTableLeavesTheOtherInUse) {
    HeapProbe heap;
    const Bytes bank = copy_bank();
    Target16 t(1, 1, 0, 0, 1, 1, kUnder);
    ASSERT_EQ(lighten_at(bank, t), 1);
    heap.fail(true);
    EXPECT_EQ(shadow_at(bank, t), 7);
    EXPECT_EQ(t.at(0, 0), kLightened);
    t.at(0, 0) = kUnder;
    EXPECT_EQ(lighten_at(bank, t), 1);  // built: no allocation needed
    EXPECT_EQ(t.at(0, 0), kLightened);
    EXPECT_EQ(heap.allocations(), 2);
}

TEST_F(EffectTables, FreeReleasesBothAndLaterDrawsBuildThemAnew) {
    HeapProbe heap;
    SprDll_Free();  // nothing built yet: nothing released
    EXPECT_EQ(heap.releases(), 0);

    const Bytes bank = copy_bank();
    Target16 t(1, 1, 0, 0, 1, 1, kUnder);
    ASSERT_EQ(lighten_at(bank, t), 1);
    ASSERT_EQ(shadow_at(bank, t), 1);
    SprDll_Free();
    EXPECT_EQ(heap.releases(), 2);
    EXPECT_FALSE(g_state.lighten.built);
    EXPECT_FALSE(g_state.shadow.built);
    EXPECT_EQ(g_state.current_effect, nullptr);

    t.at(0, 0) = kUnder;
    EXPECT_EQ(shadow_at(bank, t), 1);
    EXPECT_EQ(t.at(0, 0), kShadowed);
    t.at(0, 0) = kUnder;
    EXPECT_EQ(lighten_at(bank, t), 1);
    EXPECT_EQ(t.at(0, 0), kLightened);
    EXPECT_EQ(heap.allocations(), 4);
    SprDll_Free();
    EXPECT_EQ(heap.releases(), 4);
}

TEST_F(EffectTables, InterleavedCallsEachUseTheirOwnTable) {
    const Bytes bank = copy_bank();
    Target16 t(1, 1, 0, 0, 1, 1, kUnder);
    for (int round = 0; round < 2; ++round) {
        t.at(0, 0) = kUnder;
        ASSERT_EQ(lighten_at(bank, t), 1);
        EXPECT_EQ(t.at(0, 0), kLightened);
        t.at(0, 0) = kUnder;
        ASSERT_EQ(shadow_at(bank, t), 1);
        EXPECT_EQ(t.at(0, 0), kShadowed);
    }
}

constexpr std::uint8_t kOptions32[7] = {2, 11, 3, 5, 2, 0, 3};

TEST_F(EffectTables, ThirtyTwoBitModesAllocateNothingAndKeepTheCurrentTable) {
    HeapProbe heap;
    const Bytes bank16 = copy_bank();
    Target16 t16(1, 1, 0, 0, 1, 1, kUnder);
    ASSERT_EQ(lighten_at(bank16, t16), 1);
    const std::uint32_t* lighten_table = g_state.lighten.entries;
    ASSERT_EQ(g_state.current_effect, lighten_table);

    ASSERT_EQ(SprDll_Init("Pentium", kOptions32), 0);
    const Bytes bank32 = copy_bank(0x078);
    // 0x40404040 at (31, 20, 10): Pack = 0x00F8A050, shadow 0x40000000 and
    // lighten 0x40FFE090.
    Target32 t(1, 1, 0, 0, 1, 1, 0x40404040);
    EXPECT_EQ(AFF_SPROMB(bank32.data(), t.surface(), 0, 0, 0, 31, 20, 10), 1);
    EXPECT_EQ(t.at(0, 0), 0x40000000u);
    t.at(0, 0) = 0x40404040;
    EXPECT_EQ(AFF_SPRECL(bank32.data(), t.surface(), 0, 0, 0, 31, 20, 10), 1);
    EXPECT_EQ(t.at(0, 0), 0x40FFE090u);
    EXPECT_EQ(heap.allocations(), 1);
    EXPECT_FALSE(g_state.shadow.built);
    EXPECT_EQ(g_state.current_effect, lighten_table);
}

TEST(EffectTablesFromStart, ThirtyTwoBitModesNeverBuildATable) {
    sprdll_test::init_mode(3);
    HeapProbe heap;
    const Bytes bank = copy_bank(0x078);
    Target32 t(1, 1, 0, 0, 1, 1, 0x40404040);
    EXPECT_EQ(AFF_SPROMB(bank.data(), t.surface(), 0, 0, 0, 31, 20, 10), 1);
    EXPECT_EQ(AFF_SPRECL(bank.data(), t.surface(), 0, 0, 5, 31, 20, 10), 0);
    EXPECT_EQ(heap.allocations(), 0);
    EXPECT_EQ(g_state.current_effect, nullptr);
}

TEST_F(EffectTables, TableKeepsTheLayoutItWasBuiltFor) {
    // Built in 5:6:5, the lighten table still rebuilds 0xFFFF at strength 0
    // as red 31 << 11, green 63 << 5, blue 31 after a switch to 5:5:5; a
    // 5:5:5 table would give 0x7FFF.
    const Bytes bank = copy_bank();
    Target16 t(1, 1, 0, 0, 1, 1, 0xFFFF);
    ASSERT_EQ(AFF_SPRECL(bank.data(), t.surface(), 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(t.at(0, 0), 0xFFFF);
    ASSERT_EQ(SprDll_Init("Pentium", sprdll_test::kOptions555), 0);
    ASSERT_EQ(AFF_SPRECL(bank.data(), t.surface(), 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(t.at(0, 0), 0xFFFF);
    // The shadow table, first built now, has the 5:5:5 layout.
    ASSERT_EQ(AFF_SPROMB(bank.data(), t.surface(), 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(t.at(0, 0), 0x7FFF);
}

}  // namespace
