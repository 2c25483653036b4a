// Entry of the five blended calls: which banks each accepts in each routine
// set, and the order of its checks (index against count, two-level bank,
// empty slot, line coding, colour source). A refused call writes nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "blend_support.h"
#include "fixture_bank.h"
#include "target_fixture.h"
#include "test_support.h"

namespace {

using sprdll_test::BlendArgs;
using sprdll_test::BlendCall;
using sprdll_test::Bytes;
using sprdll_test::FixtureRecord;

enum class Slot { kRecord, kEmpty };

// Results of AFF_SPRTRS, AFF_SPRTRS50, AFF_SPRALPHA, AFF_SPRECL, AFF_SPROMB.
using Results = std::array<std::int32_t, 5>;

struct EntryCase {
    const char* name;
    int mode;
    std::uint32_t flags;
    Slot slot;
    std::uint32_t index;  // the bank has one entry
    Results expected;
};

std::ostream& operator<<(std::ostream& os, const EntryCase& c) {
    return os << c.name << " in mode " << c.mode;
}

// One entry: a 2-pixel copy run (FourKind), or an empty slot.
Bytes entry_bank(const EntryCase& c) {
    FixtureRecord r;
    r.width = 2;
    r.empty = c.slot == Slot::kEmpty;
    if (sprdll_test::is_direct(c.flags)) {
        r.direct = {{sprdll_test::pixel_stream(c.flags, 2), {0x0C, 0x00}}};
    } else {
        r.lines = {{0x0C, 1, 1, 0x00}};
    }
    return sprdll_test::fixture_bank(c.flags, sprdll_test::palette_for_flags(c.flags, 0x4208, 0),
                                     {r});
}

const BlendArgs kCalls[] = {sprdll_test::trs(16), sprdll_test::trs50(), sprdll_test::alpha(),
                            sprdll_test::lighten(5, 10, 20), sprdll_test::shadow(5, 10, 20)};

template <class Pixel>
void check_calls(const EntryCase& c, Pixel fill) {
    const Bytes bank = entry_bank(c);
    for (std::size_t k = 0; k < 5; ++k) {
        sprdll_test::TargetFixture<Pixel> t(4, 3, 0, 0, 4, 3, fill);
        EXPECT_EQ(sprdll_test::blend_draw(kCalls[k], bank.data(), t.surface(), 1, 1, c.index),
                  c.expected[k])
            << sprdll_test::call_name(kCalls[k].call);
        if (c.expected[k] == 0 || c.slot == Slot::kEmpty) {
            EXPECT_EQ(t.pixels(), std::vector<Pixel>(12, fill))
                << sprdll_test::call_name(kCalls[k].call) << " wrote pixels";
        } else {
            EXPECT_NE(t.at(1, 1), fill) << sprdll_test::call_name(kCalls[k].call) << " drew nothing";
        }
    }
}

class BlendEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(BlendEntry, ResultsOfEveryCall) {
    const EntryCase& c = GetParam();
    sprdll_test::init_mode(c.mode);
    if (c.mode >= 2) {
        check_calls<std::uint32_t>(c, 0x40404040);
    } else {
        check_calls<std::uint16_t>(c, 0x1234);
    }
}

constexpr Results kAll{1, 1, 1, 1, 1};
constexpr Results kNone{0, 0, 0, 0, 0};
constexpr Results kCoverageOnly{0, 0, 1, 1, 1};
// Transparency tests the empty slot before the two-level bank; alpha,
// lighten and shadow refuse the two-level bank first.
constexpr Results kEmptyTwoLevel{1, 1, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    SixteenBit, BlendEntry,
    ::testing::Values(
        EntryCase{"index_equal_to_count", 0, 0x074, Slot::kRecord, 1, kNone},
        EntryCase{"index_far_above_count", 0, 0x074, Slot::kRecord, 0xFFFFFFFF, kNone},
        EntryCase{"empty_slot", 0, 0x074, Slot::kEmpty, 0, kAll},
        EntryCase{"two_level_empty_slot", 0, 0x075, Slot::kEmpty, 0, kEmptyTwoLevel},
        EntryCase{"two_level_half_shade_empty_slot", 1, 0x275, Slot::kEmpty, 0, kEmptyTwoLevel},
        EntryCase{"two_level_record", 0, 0x075, Slot::kRecord, 0, kNone},
        EntryCase{"two_level_index_equal_to_count", 0, 0x075, Slot::kEmpty, 1, kNone},
        EntryCase{"four_pal16", 0, 0x074, Slot::kRecord, 0, kAll},
        EntryCase{"four_pal32", 1, 0x078, Slot::kRecord, 0, kAll},
        EntryCase{"half_pal16", 0, 0x274, Slot::kRecord, 0, kAll},
        EntryCase{"half_pal32", 1, 0x278, Slot::kRecord, 0, kAll},
        // Palette conversion and default position bits are no part of the key.
        EntryCase{"palconv_and_defpos_bits", 0, 0xC74, Slot::kRecord, 0, kAll},
        // TwoKind lines: refused by every call, but an empty slot is found first.
        EntryCase{"two_kind", 0, 0x064, Slot::kRecord, 0, kNone},
        EntryCase{"two_kind_empty_slot", 0, 0x064, Slot::kEmpty, 0, kAll},
        // SPRF_BLEND without SPRF_RUNS: not a transparency key, but coverage
        // families read FourKind lines whenever SPRF_BLEND is set.
        EntryCase{"blend_without_runs", 0, 0x054, Slot::kRecord, 0, kCoverageOnly},
        EntryCase{"both_palette_bits", 0, 0x07C, Slot::kRecord, 0, kCoverageOnly},
        EntryCase{"form1", 0, 0x072, Slot::kRecord, 0, kCoverageOnly},
        EntryCase{"form1_and_pal16", 1, 0x076, Slot::kRecord, 0, kCoverageOnly},
        EntryCase{"no_colour_source", 0, 0x034, Slot::kRecord, 0, kNone},
        EntryCase{"direct16", 0, 0x0B0, Slot::kRecord, 0, kCoverageOnly},
        EntryCase{"direct16_half", 1, 0x2B0, Slot::kRecord, 0, kCoverageOnly},
        EntryCase{"direct32_in_16_bit_set", 0, 0x130, Slot::kRecord, 0, kNone},
        EntryCase{"direct32_half_in_16_bit_set", 1, 0x330, Slot::kRecord, 0, kNone}));

INSTANTIATE_TEST_SUITE_P(
    ThirtyTwoBit, BlendEntry,
    ::testing::Values(
        EntryCase{"index_equal_to_count", 2, 0x078, Slot::kRecord, 1, kNone},
        EntryCase{"empty_slot", 3, 0x074, Slot::kEmpty, 0, kAll},
        EntryCase{"two_level_empty_slot", 2, 0x079, Slot::kEmpty, 0, kEmptyTwoLevel},
        EntryCase{"two_level_record", 3, 0x079, Slot::kRecord, 0, kNone},
        // No 16-bit palette member in the 32-bit transparency families.
        EntryCase{"four_pal16", 2, 0x074, Slot::kRecord, 0, kCoverageOnly},
        EntryCase{"four_pal16_mode3", 3, 0x074, Slot::kRecord, 0, kCoverageOnly},
        EntryCase{"half_pal16", 2, 0x274, Slot::kRecord, 0, kCoverageOnly},
        EntryCase{"half_pal16_mode3", 3, 0x274, Slot::kRecord, 0, kCoverageOnly},
        EntryCase{"four_pal32", 2, 0x078, Slot::kRecord, 0, kAll},
        EntryCase{"half_pal32", 3, 0x278, Slot::kRecord, 0, kAll},
        EntryCase{"two_kind", 2, 0x068, Slot::kRecord, 0, kNone},
        EntryCase{"blend_without_runs", 2, 0x058, Slot::kRecord, 0, kCoverageOnly},
        EntryCase{"direct16_in_32_bit_set", 2, 0x0B0, Slot::kRecord, 0, kNone},
        EntryCase{"direct16_half_in_32_bit_set", 3, 0x2B0, Slot::kRecord, 0, kNone},
        EntryCase{"direct32", 2, 0x130, Slot::kRecord, 0, kCoverageOnly},
        EntryCase{"direct32_half", 3, 0x330, Slot::kRecord, 0, kCoverageOnly}));

}  // namespace
