// Plain, scaled and two-level drawing: results of the entry points and the
// routine tables built from the format index rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bank/bank_flags.h"
#include "draw/dispatch_tables.h"
#include "draw/member_table.h"
#include "draw/routine_set.h"
#include "fixture_bank.h"
#include "target_fixture.h"
#include "test_support.h"

namespace {

using namespace sprdll::draw;
using sprdll_test::Bytes;
using sprdll_test::FixtureRecord;

TEST(FormatIndex, RuleForEveryFlagCombination) {
    EXPECT_EQ(sprdll::bank::format_index(0x074), 38u);
    EXPECT_EQ(sprdll::bank::format_index(0x038), 39u);
    EXPECT_EQ(sprdll::bank::format_index(0x024), 26u);
    EXPECT_EQ(sprdll::bank::format_index(0x2B0), 52u);
    EXPECT_EQ(sprdll::bank::format_index(0x130), 44u);
    EXPECT_EQ(sprdll::bank::format_index(0x002), 1u);
    EXPECT_EQ(sprdll::bank::format_index(0x010), 12u);
    // Both direct-colour bits: 32-bit colours win, as the line readers
    // take them (0x1B0 is 0x130's index, not 0x0B0's 40).
    EXPECT_EQ(sprdll::bank::format_index(0x1B0), 44u);
    // 0x001, 0x040 and bits above 0x200 take no part.
    EXPECT_EQ(sprdll::bank::format_index(0xC75), 38u);
    for (std::uint32_t i = 0; i < 512; ++i) {
        ASSERT_LT(kFormatDecodeTable[i], sprdll::bank::kFormatCount);
    }
}

// The member counts of every routine set's tables; where each member sits
// is checked at compile time beside the tables (draw/routine_parts.h).
TEST(RoutineTables, EverySetHoldsEveryMember) {
    using sprdll::core::Isa;
    for (const Isa isa : {Isa::kScalar, Isa::kSse2, Isa::kAvx2, Isa::kAvx512}) {
        const RoutineSet& set = routine_set(isa);
        SCOPED_TRACE(sprdll::core::isa_name(isa));
        EXPECT_EQ(set.isa, isa);
        EXPECT_EQ(members_in(set.plain[0]), 9u);
        EXPECT_EQ(members_in(set.plain[1]), 6u);
        EXPECT_EQ(members_in(set.zoom[0]), 9u);
        EXPECT_EQ(members_in(set.zoom[1]), 3u);
        EXPECT_EQ(members_in(set.trs[0]), 4u);
        EXPECT_EQ(members_in(set.trs[1]), 2u);
        EXPECT_EQ(members_in(set.trs50[0]), 4u);
        EXPECT_EQ(members_in(set.trs50[1]), 2u);
        EXPECT_EQ(members_in(set.alpha[0]), 4u);
        EXPECT_EQ(members_in(set.alpha[1]), 4u);
        EXPECT_EQ(members_in(set.effect16), 4u);
        EXPECT_EQ(members_in(set.lighten32), 4u);
        EXPECT_EQ(members_in(set.shadow32), 4u);
        EXPECT_EQ(set.plain[1][26], &NullRoutine<>);  // no 16-bit palette in the 32-bit set
        EXPECT_EQ(set.zoom[1][32], (&NullRoutine<std::uint32_t, std::uint32_t>));
        EXPECT_EQ(set.trs[1][0], &NullRoutine<std::uint32_t>);  // nor in 32-bit transparency
    }
    // Each set is its own code, not the scalar set under another name.
    EXPECT_NE(routine_set(Isa::kAvx2).plain[0][38], routine_set(Isa::kScalar).plain[0][38]);
    EXPECT_NE(routine_set(Isa::kAvx512).plain[1][44], routine_set(Isa::kAvx2).plain[1][44]);
}

Bytes copy_bank(std::uint32_t flags, std::uint32_t colour, bool with_empty_slot) {
    FixtureRecord r;
    r.width = 1;
    r.lines = {{static_cast<std::uint8_t>((flags & 0x010) ? 0x04 : 0x02), 1, 0x00}};
    std::vector<FixtureRecord> records = {r};
    if (with_empty_slot) {
        FixtureRecord empty;
        empty.empty = true;
        records.push_back(empty);
    }
    const Bytes palette = (flags & SPRF_PAL32) ? sprdll_test::palette32({0, colour})
                                               : sprdll_test::palette16({0, static_cast<std::uint16_t>(colour)});
    return sprdll_test::fixture_bank(flags, palette, records);
}

TEST(DrawEntry, ResultsOfThePlainAndScaledCalls) {
    sprdll_test::init_mode(0);
    const Bytes bank = copy_bank(0x074, 0x1234, true);
    sprdll_test::TargetFixture<std::uint16_t> t(4, 4, 0, 0, 4, 4, 0);
    EXPECT_EQ(AFF_SPR(bank.data(), t.surface(), 0, 0, 2), 0);      // index = count
    EXPECT_EQ(AFF_SPR(bank.data(), t.surface(), 0, 0, 1), 1);      // empty slot
    EXPECT_EQ(AFF_SPRZOOM(bank.data(), t.surface(), 0, 0, 1, 1, 2), 0);
    EXPECT_EQ(AFF_SPRZOOM(bank.data(), t.surface(), 0, 0, 1, 1, 1), 1);
    EXPECT_EQ(t.pixels(), std::vector<std::uint16_t>(16, 0));
    EXPECT_EQ(AFF_SPW(bank.data(), t.surface(), 0, 0), 0);  // not a two-level bank
    EXPECT_EQ(AFF_SPR(bank.data(), t.surface(), 1, 2, 0), 1);
    EXPECT_EQ(t.at(1, 2), 0x1234);
    EXPECT_EQ(AFF_SPRZOOM(bank.data(), t.surface(), 0, 0, 0, 3, 0), 1);  // drawn width 0
}

TEST(DrawEntry, FormatWithoutRoutineDrawsNothingAndReturns1) {
    sprdll_test::init_mode(2);
    const Bytes bank = copy_bank(0x064, 0x1234, false);  // TwoKind, 16-bit palette
    sprdll_test::TargetFixture<std::uint32_t> t(2, 2, 0, 0, 2, 2, 7);
    EXPECT_EQ(AFF_SPR(bank.data(), t.surface(), 0, 0, 0), 1);
    EXPECT_EQ(AFF_SPRZOOM(bank.data(), t.surface(), 0, 0, 2, 2, 0), 1);
    EXPECT_EQ(t.pixels(), std::vector<std::uint32_t>(4, 7));
}

TEST(DrawEntry, Flags038ReachEntry39InBothSets) {
    const Bytes bank = copy_bank(0x038, 0xAABB1234, false);
    sprdll_test::init_mode(0);
    sprdll_test::TargetFixture<std::uint16_t> t16(1, 1, 0, 0, 1, 1, 0);
    EXPECT_EQ(AFF_SPR(bank.data(), t16.surface(), 0, 0, 0), 1);
    EXPECT_EQ(t16.at(0, 0), 0x1234);
    sprdll_test::init_mode(3);
    sprdll_test::TargetFixture<std::uint32_t> t32(1, 1, 0, 0, 1, 1, 0);
    EXPECT_EQ(AFF_SPR(bank.data(), t32.surface(), 0, 0, 0), 1);
    EXPECT_EQ(t32.at(0, 0), 0xAABB1234u);
}

Bytes spw_bank(std::uint32_t flags) {
    FixtureRecord element;
    element.width = 2;
    element.hot_x = -20;
    element.hot_y = -10;
    element.lines = {{0x0C, 1, 1, 0x00}};
    FixtureRecord empty;
    empty.empty = true;
    return sprdll_test::fixture_spw_bank(flags, sprdll_test::palette16({0, 0x4321}),
                                         {{empty}, {element, empty}});
}

TEST(DrawEntry, TwoLevelElementsArePlacedByTheirHotSpot) {
    sprdll_test::init_mode(0);
    const Bytes bank = spw_bank(0x075);
    sprdll_test::TargetFixture<std::uint16_t> t(24, 12, 0, 0, 24, 12, 0);
    EXPECT_EQ(AFF_SPW(bank.data(), t.surface(), 1, 0), 1);
    EXPECT_EQ(t.at(20, 10), 0x4321);
    EXPECT_EQ(t.at(21, 10), 0x4321);
    EXPECT_EQ(t.at(19, 10), 0);
    EXPECT_EQ(AFF_SPW(bank.data(), t.surface(), 1, 1), 0);  // empty element
    EXPECT_EQ(AFF_SPW(bank.data(), t.surface(), 2, 0), 0);  // group = count
    EXPECT_EQ(AFF_SPR(bank.data(), t.surface(), 0, 0, 1), 0);  // two-level bank
    const Bytes half = spw_bank(0x275);
    EXPECT_EQ(AFF_SPW(half.data(), t.surface(), 1, 0), 0);
    // A format without a routine: nothing ran.
    sprdll_test::init_mode(2);
    sprdll_test::TargetFixture<std::uint32_t> t32(24, 12, 0, 0, 24, 12, 0);
    EXPECT_EQ(AFF_SPW(bank.data(), t32.surface(), 1, 0), 0);
}

}  // namespace
