// Start-up, re-initialisation, the effect tables' life and the heap seam.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/effect_heap.h"
#include "core/lifecycle.h"
#include "core/state.h"
#include "test_support.h"

namespace {

using sprdll::core::EffectKind;
using sprdll::core::g_state;
using sprdll::core::table_index;

// Counts the heap's calls and fails allocations on demand.
struct CountingHeap {
    // These are static because the heap seam is a pair of plain function pointers with no context
    // argument. They outlive a single test, so SetUp must clear them.
    static inline int allocations = 0;
    static inline int releases = 0;
    static inline bool fail = false;

    static void* allocate(std::size_t bytes) {
        // A refused request returns before the count, so allocations holds only the calls that
        // went on to malloc.
        if (fail) return nullptr;
        ++allocations;
        return std::malloc(bytes);
    }
    static void release(void* block) {
        ++releases;
        std::free(block);
    }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the counters are cleared, so nothing it does shows in a test's
        // counts.
        sprdll::core::reset_state_for_tests();
        saved_ = sprdll::core::effect_heap();
        sprdll::core::effect_heap() = {&CountingHeap::allocate, &CountingHeap::release};
        CountingHeap::allocations = CountingHeap::releases = 0;
        CountingHeap::fail = false;
    }
    void TearDown() override {
        // The state is reset while the counting heap is still installed, so any block given back
        // here goes to the pair that allocated it. The saved heap must not return before that.
        sprdll::core::reset_state_for_tests();
        sprdll::core::effect_heap() = saved_;
    }

    // Builds the seven option bytes from the 5:5:5 set for mode 1 and from the 5:6:5 set for every
    // other mode, then puts the mode in byte 0. The result is that of SprDll_Init: 0 when the
    // processor name is taken, 1 when it is refused.
    static std::int32_t init(std::uint8_t mode, const char* name = "Pentium") {
        std::uint8_t options[7];
        const std::uint8_t* base = mode == 1 ? sprdll_test::kOptions555 : sprdll_test::kOptions565;
        for (int i = 0; i < 7; ++i) options[i] = base[i];
        options[0] = mode;
        return SprDll_Init(name, options);
    }

private:
    sprdll::core::EffectHeap saved_{};
};

TEST_F(Lifecycle, RefusedProcessorNamesChangeNothing) {
    for (const char* name : {"PentiumII", "PentiumPro"}) {
        EXPECT_EQ(init(0, name), 1) << name;
        EXPECT_EQ(g_state.cpu_mode, 0);
        EXPECT_EQ(g_state.halve_mask, 0u);
        EXPECT_EQ(g_state.fade_high[table_index(0, 0xFF)], 0u);
        EXPECT_EQ(g_state.position[sprdll::core::kRed], 0u);
    }
    // A working mode 1 set-up comes first so that the refused call has something to spoil: mode 2
    // would have changed the mask from 0x7BDE to 0x00FEFEFE.
    ASSERT_EQ(init(1), 0);
    EXPECT_EQ(init(2, "PentiumPro"), 1);
    EXPECT_EQ(g_state.cpu_mode, 1);  // the earlier configuration stands
    EXPECT_EQ(g_state.halve_mask, 0x7BDEu);
}

TEST_F(Lifecycle, OtherNamesConfigure) {
    // Only an exact match is refused. A different case, a longer name, a trailing blank and the
    // empty name all configure.
    for (const char* name : {"pentiumpro", "Pentium", "PentiumIII", "PentiumPro ", ""}) {
        EXPECT_EQ(init(0, name), 0) << '"' << name << '"';
    }
}

TEST_F(Lifecycle, OptionBytesAreStoredInOrder) {
    // The 16 at offset 1 must reach red's position and the 8 at offset 3 green's, so exchanging
    // the two would show.
    const std::uint8_t options[7] = {3, 16, 0, 8, 0, 0, 0};
    ASSERT_EQ(SprDll_Init("Pentium", options), 0);
    EXPECT_EQ(g_state.cpu_mode, 3);
    EXPECT_EQ(g_state.position[sprdll::core::kRed], 16);
    EXPECT_EQ(g_state.position[sprdll::core::kGreen], 8);
    EXPECT_EQ(g_state.position[sprdll::core::kBlue], 0);
    EXPECT_EQ(g_state.loss[sprdll::core::kRed], 0);
}

TEST_F(Lifecycle, SecondInitRebuildsOnlyWhatItsModeReads) {
    ASSERT_EQ(init(2), 0);
    EXPECT_EQ(g_state.fade_high[table_index(0, 0xFF)], 0u);  // no fade tables in mode 2
    EXPECT_EQ(g_state.halve_mask, 0x00FEFEFEu);
    ASSERT_EQ(init(0), 0);
    EXPECT_EQ(g_state.fade_high[table_index(0, 0xFF)], 0xF6C0u);
    // 0xF7DE is 11110 111110 11110 in binary, all 5:6:5 bits but the lowest of each channel. Mode
    // 2's 0x00FEFEFE does the same for three bytes.
    EXPECT_EQ(g_state.halve_mask, 0xF7DEu);
    // Back to mode 2: the 5:6:5 fade tables and the byte-form level scale stay.
    ASSERT_EQ(init(2), 0);
    EXPECT_EQ(g_state.fade_high[table_index(0, 0xFF)], 0xF6C0u);
    EXPECT_EQ(g_state.level_scale8[table_index(16, 31)], 16u);
    EXPECT_EQ(g_state.level_scale32[table_index(16, 31)], 16u);
    EXPECT_EQ(g_state.halve_mask, 0x00FEFEFEu);
}

TEST_F(Lifecycle, EffectTableKeepsItsEntriesAcrossALaterInit) {
    ASSERT_EQ(init(0), 0);
    ASSERT_TRUE(sprdll::core::prepare_effect_table(EffectKind::kShadow));
    // A copy of the contents, not the pointer, so that a rebuild in place would be noticed too.
    const std::vector<std::uint32_t> built(g_state.shadow.entries,
                                           g_state.shadow.entries + sprdll::core::kEffectTableEntries);
    ASSERT_EQ(init(1), 0);
    EXPECT_EQ(g_state.fade_high[table_index(0, 0x7F)], 0x7AE0u);  // 5:5:5 fade tables built
    ASSERT_TRUE(sprdll::core::prepare_effect_table(EffectKind::kShadow));
    // Still one allocation: the second prepare only selects the table built under 5:6:5, although
    // the mode is now 5:5:5.
    EXPECT_EQ(CountingHeap::allocations, 1);
    EXPECT_TRUE(std::equal(built.begin(), built.end(), g_state.shadow.entries));
    EXPECT_EQ(g_state.current_effect, g_state.shadow.entries);
}

TEST_F(Lifecycle, AllocationFailureLeavesTheTableUnbuiltAndTheNextCallRetries) {
    ASSERT_EQ(init(0), 0);
    CountingHeap::fail = true;
    EXPECT_FALSE(sprdll::core::prepare_effect_table(EffectKind::kLighten));
    EXPECT_FALSE(g_state.lighten.built);
    EXPECT_EQ(g_state.current_effect, nullptr);
    CountingHeap::fail = false;
    EXPECT_TRUE(sprdll::core::prepare_effect_table(EffectKind::kLighten));
    EXPECT_TRUE(g_state.lighten.built);
    EXPECT_EQ(g_state.current_effect, g_state.lighten.entries);
    // The refused attempt is not counted, so the retry is the only allocation.
    EXPECT_EQ(CountingHeap::allocations, 1);
}

TEST_F(Lifecycle, FreeReleasesBuiltTablesOnlyAndAFreedTableIsBuiltAnew) {
    ASSERT_EQ(init(0), 0);
    SprDll_Free();
    EXPECT_EQ(CountingHeap::releases, 0);  // nothing built yet
    ASSERT_TRUE(sprdll::core::prepare_effect_table(EffectKind::kLighten));
    ASSERT_TRUE(sprdll::core::prepare_effect_table(EffectKind::kShadow));
    SprDll_Free();
    EXPECT_EQ(CountingHeap::releases, 2);
    EXPECT_FALSE(g_state.lighten.built);
    EXPECT_FALSE(g_state.shadow.built);
    // The shadow table, prepared last, was the selected one. Its block is gone, so the selection
    // must be cleared with it.
    EXPECT_EQ(g_state.current_effect, nullptr);
    SprDll_Free();  // a second release frees nothing twice
    EXPECT_EQ(CountingHeap::releases, 2);
    ASSERT_TRUE(sprdll::core::prepare_effect_table(EffectKind::kLighten));
    EXPECT_EQ(CountingHeap::allocations, 3);
    // Built with the options now in force: 5:6:5 lighten of 0x1234 at (5, 10, 20).
    const std::uint32_t* e = g_state.lighten.entries;
    const std::uint32_t p = 0x1234;
    // Each channel is looked up by a byte that contains all its bits: 0x12 for red, 0x91 for
    // green, 0x34 for blue. The three entries add up to the whole pixel, here (7, 37, 31), and the
    // mask keeps its low 16 bits.
    EXPECT_EQ((e[sprdll::core::kEffectRedOffset + table_index(5, p >> 8)] +
               e[sprdll::core::kEffectGreenOffset + table_index(10, (p >> 5) & 0xFF)] +
               e[sprdll::core::kEffectBlueOffset + table_index(20, p & 0xFF)]) & 0xFFFF,
              0x3CBFu);
}

}  // namespace
