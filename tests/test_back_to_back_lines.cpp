// A line drawn to its end code is followed by the bytes right after it,
// whatever the line offset table says: the vector sets start a direct line
// from the table's entry and compare, and must still draw a bank whose
// table disagrees with its lines exactly as its lines say.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "blend_support.h"
#include "core/isa.h"
#include "fixture_bank.h"
#include "isa_support.h"
#include "sprdll.h"
#include "target_fixture.h"
#include "test_support.h"

namespace {

using sprdll::core::Isa;
using sprdll_test::DirectLineBytes;
using sprdll_test::FixtureRecord;

// Line 0 stores three colours but codes one copy pixel: read back to back,
// the next line starts at its second colour (0x0012, 0x0000: a control
// offset of 18, which lands on line 1's control stream, copy 1 and end) and
// draws the low half of line 1's stored control offset (14); the line after
// that starts at 00 00 00 00 (offset 0: an end at once). Read by the table,
// rows 1 and 2 would show 0x0000 and 0x4321. `copy_one`: the coding's
// control byte of a copy of one pixel.
FixtureRecord disagreeing_record(std::uint8_t copy_one) {
    FixtureRecord r;
    r.width = 1;
    r.direct = {DirectLineBytes{{0x34, 0x12, 0x12, 0x00, 0x00, 0x00}, {copy_one, 0x00}},
                DirectLineBytes{{0x00, 0x00}, {copy_one, 0x00}},
                DirectLineBytes{{0x21, 0x43}, {copy_one, 0x00}}};
    return r;
}

using BackToBackLines = sprdll_test::IsaForcingTest;

// Two-kind and four-kind lines: the narrow sprites of the 32-bit builds'
// AVX-512 set take a row loop of their own that reads the next line's start
// from the table early, and must fall back on the line's end as the others.
TEST_F(BackToBackLines, UnclippedDrawingFollowsTheLinesNotTheTable) {
    struct Kind {
        const char* name;
        std::uint32_t flags;
        std::uint8_t copy_one;
    };
    const Kind kinds[] = {{"two-kind", sprdll_test::bank_kinds::kTwoDirect16, 0x02},
                          {"four-kind", sprdll_test::bank_kinds::kFourDirect16, 0x04}};
    const std::vector<Isa> isas = sprdll_test::every_isa();
    constexpr std::uint16_t kFill = 0x5A5A;
    for (const Kind& kind : kinds) {
        const std::vector<std::uint8_t> bank =
            sprdll_test::fixture_bank(kind.flags, {}, {disagreeing_record(kind.copy_one)});
        for (const Isa isa : isas) {
            sprdll_test::set_environment("SPRDLL_ISA", sprdll::core::isa_name(isa));
            sprdll_test::init_mode(0);
            sprdll_test::TargetFixture<std::uint16_t> t(4, 3, 0, 0, 4, 3, kFill);
            ASSERT_EQ(AFF_SPR(bank.data(), t.surface(), 1, 0, 0), 1);
            const std::vector<std::uint16_t> want = {kFill, 0x1234, kFill, kFill,  //
                                                     kFill, 0x000E, kFill, kFill,  //
                                                     kFill, kFill,  kFill, kFill};
            EXPECT_EQ(t.pixels(), want) << kind.name << " " << sprdll::core::isa_name(isa);
        }
    }
}

// Paletted lines whose first line is only an end code yet stores three
// more bytes (a copy of index 7 and an end): read back to back they are the
// second line, and the table's second line (indices 5 and 9) the third.
// A line of only its end code is one byte long, whatever the table says.
struct BareFirstLine {
    const char* name;
    std::uint32_t flags;
    sprdll_test::Bytes line0, line1;
};

TEST_F(BackToBackLines, LinesOfOnlyAnEndCodeAreFollowedByTheNextByte) {
    const BareFirstLine kinds[] = {
        {"two-kind", sprdll_test::bank_kinds::kTwoPal16, {0x00, 0x02, 0x07, 0x00}, {0x06, 0x05, 0x09, 0x00}},
        {"four-kind", sprdll_test::bank_kinds::kFourPal16, {0x00, 0x04, 0x07, 0x00}, {0x0C, 0x05, 0x09, 0x00}},
    };
    std::vector<std::uint16_t> entries(256);
    for (int i = 0; i < 256; ++i) entries[i] = static_cast<std::uint16_t>(0x0100 + i);
    const sprdll_test::Bytes palette = sprdll_test::palette16(entries);
    const std::vector<Isa> isas = sprdll_test::every_isa();
    constexpr std::uint16_t F = 0x5A5A;
    for (const BareFirstLine& kind : kinds) {
        FixtureRecord r;
        r.width = 2;
        r.lines = {kind.line0, kind.line1, {0x00}};
        const std::vector<std::uint8_t> bank = sprdll_test::fixture_bank(kind.flags, palette, {r});
        for (const Isa isa : isas) {
            sprdll_test::set_environment("SPRDLL_ISA", sprdll::core::isa_name(isa));
            sprdll_test::init_mode(0);
            sprdll_test::TargetFixture<std::uint16_t> whole(2, 3, 0, 0, 2, 3, F);
            ASSERT_EQ(AFF_SPR(bank.data(), whole.surface(), 0, 0, 0), 1);
            EXPECT_EQ(whole.pixels(), (std::vector<std::uint16_t>{F, F, 0x0107, F, 0x0105, 0x0109}))
                << kind.name << " " << sprdll::core::isa_name(isa);
            // Cut at the right, each next line is found through the table.
            sprdll_test::TargetFixture<std::uint16_t> cut(2, 3, 0, 0, 1, 3, F);
            ASSERT_EQ(AFF_SPR(bank.data(), cut.surface(), 0, 0, 0), 1);
            EXPECT_EQ(cut.pixels(), (std::vector<std::uint16_t>{F, F, 0x0105, F, F, F}))
                << kind.name << " " << sprdll::core::isa_name(isa);
        }
    }
}

// The blends step over lines of only an end code in a loop of their own:
// the same four-kind lines drawn by each of them must match a bank whose
// lines are laid out as they are read: back to back unclipped and cut at
// the left, through the table cut at the right.
TEST_F(BackToBackLines, BlendsFollowLinesOfOnlyAnEndCodeAsTheyAreRead) {
    const sprdll_test::Bytes bare_then_more = {0x00, 0x04, 0x07, 0x00};
    const sprdll_test::Bytes more = {0x04, 0x07, 0x00};
    const sprdll_test::Bytes second = {0x0C, 0x05, 0x09, 0x00};
    std::vector<std::uint16_t> entries(256);
    for (int i = 0; i < 256; ++i) entries[i] = static_cast<std::uint16_t>(0x2100 + 0x0123 * i);
    const sprdll_test::Bytes palette = sprdll_test::palette16(entries);
    const auto bank_of = [&](std::vector<sprdll_test::Bytes> lines) {
        FixtureRecord r;
        r.width = 2;
        r.lines = std::move(lines);
        return sprdll_test::fixture_bank(sprdll_test::bank_kinds::kFourPal16, palette, {r});
    };
    const std::vector<std::uint8_t> odd = bank_of({bare_then_more, second, {0x00}});
    const std::vector<std::uint8_t> as_followed = bank_of({{0x00}, more, second});
    const std::vector<std::uint8_t> as_listed = bank_of({{0x00}, second, {0x00}});
    struct Clip {
        const char* name;
        std::int32_t left, right;  // clip columns [left, right)
        const std::vector<std::uint8_t>* reference;
    };
    const Clip clips[] = {{"unclipped", 0, 2, &as_followed},
                          {"cut at the left", 1, 2, &as_followed},
                          {"cut at the right", 0, 1, &as_listed}};
    const sprdll_test::BlendArgs calls[] = {sprdll_test::trs(19), sprdll_test::trs50(),
                                            sprdll_test::alpha(), sprdll_test::lighten(9, 17, 25),
                                            sprdll_test::shadow(25, 17, 9)};
    constexpr std::uint16_t F = 0x5A5A;
    for (const Isa isa : sprdll_test::every_isa()) {
        sprdll_test::set_environment("SPRDLL_ISA", sprdll::core::isa_name(isa));
        sprdll_test::init_mode(0);
        for (const sprdll_test::BlendArgs& call : calls) {
            for (const Clip& clip : clips) {
                sprdll_test::TargetFixture<std::uint16_t> got(2, 3, clip.left, 0, clip.right, 3, F);
                sprdll_test::TargetFixture<std::uint16_t> want(2, 3, clip.left, 0, clip.right, 3, F);
                ASSERT_EQ(sprdll_test::blend_draw(call, odd.data(), got.surface(), 0, 0, 0), 1);
                ASSERT_EQ(sprdll_test::blend_draw(call, clip.reference->data(), want.surface(), 0, 0, 0), 1);
                EXPECT_EQ(got.pixels(), want.pixels())
                    << sprdll_test::call_name(call.call) << ", " << clip.name << ", "
                    << sprdll::core::isa_name(isa);
                // The reference draws something in row 1 or 2, or the case shows nothing.
                EXPECT_NE(want.pixels(), std::vector<std::uint16_t>(6, F))
                    << sprdll_test::call_name(call.call) << ", " << clip.name;
            }
        }
    }
}

}  // namespace
