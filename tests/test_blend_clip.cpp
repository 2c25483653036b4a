// Clipping in every blended family: the same sprite layouts, cut at each
// edge of the clip, drawn by every member of every family. A layout says
// which pixel kind (copy, blend, shade) lands on each column; a family says
// what each kind writes over its fill. Shade level bytes must be consumed
// also where the shade run is hidden, or the runs after it fall out of step.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "blend_support.h"
#include "fixture_bank.h"
#include "target_fixture.h"
#include "test_support.h"

namespace {

using sprdll_test::BlendArgs;
using sprdll_test::Bytes;
using sprdll_test::FixtureRecord;

constexpr std::uint8_t Lb = 20;  // every blend pixel's level
constexpr std::uint8_t Ls = 18;  // every shade run's level; after a shade
                                 // run 0x12 would read as an end code

// One line in the four encodings: paletted with level shades, paletted with
// half shades, and the control streams of the direct-colour twins.
struct LayoutLine {
    Bytes four;
    Bytes half;
    Bytes four_control;
    Bytes half_control;
    std::size_t colours;  // copy and blend pixels: the pixel stream's length
};

// skip 1, shade 2, copy 3
const LayoutLine kSkipShadeCopy{{0x01, 0x06, Ls, 0x10, 1, 1, 1, 0x00},
                                {0x01, 0x06, 0x10, 1, 1, 1, 0x00},
                                {0x01, 0x06, Ls, 0x10, 0x00},
                                {0x01, 0x06, 0x10, 0x00},
                                3};
// shade 2, skip 1, copy 3
const LayoutLine kShadeSkipCopy{{0x0E, Ls, 0x03, 0x10, 1, 1, 1, 0x00},
                                {0x0E, 0x03, 0x10, 1, 1, 1, 0x00},
                                {0x0E, Ls, 0x03, 0x10, 0x00},
                                {0x0E, 0x03, 0x10, 0x00},
                                3};
// copy 3, blend 3, shade 3, blend 3
const LayoutLine kWide0{
    {0x14, 1, 1, 1, 0x05, Lb, 1, Lb, 1, Lb, 1, 0x10, Ls, 0x09, Lb, 1, Lb, 1, Lb, 1, 0x02},
    {0x14, 1, 1, 1, 0x05, Lb, 1, Lb, 1, Lb, 1, 0x10, 0x09, Lb, 1, Lb, 1, Lb, 1, 0x02},
    {0x14, 0x05, Lb, Lb, Lb, 0x10, Ls, 0x09, Lb, Lb, Lb, 0x02},
    {0x14, 0x05, Lb, Lb, Lb, 0x10, 0x09, Lb, Lb, Lb, 0x02},
    9};
// shade 3, copy 4, skip 1, blend 2, copy 2
const LayoutLine kWide1{{0x16, Ls, 0x18, 1, 1, 1, 1, 0x04, 0x03, Lb, 1, Lb, 1, 0x07, 1, 1, 0x00},
                        {0x16, 0x18, 1, 1, 1, 1, 0x04, 0x03, Lb, 1, Lb, 1, 0x07, 1, 1, 0x00},
                        {0x16, Ls, 0x18, 0x04, 0x03, Lb, Lb, 0x07, 0x00},
                        {0x16, 0x18, 0x04, 0x03, Lb, Lb, 0x07, 0x00},
                        8};
// skip 1, copy 2, blend 2: ends in a blend run
const LayoutLine kEndsInBlend{{0x01, 0x08, 1, 1, 0x03, Lb, 1, Lb, 1, 0x02},
                              {0x01, 0x08, 1, 1, 0x03, Lb, 1, Lb, 1, 0x02},
                              {0x01, 0x08, 0x03, Lb, Lb, 0x02},
                              {0x01, 0x08, 0x03, Lb, Lb, 0x02},
                              4};
// shade 3, copy 2, blend 1
const LayoutLine kShadeCopyBlend{{0x16, Ls, 0x08, 1, 1, 0x01, Lb, 1, 0x02},
                                 {0x16, 0x08, 1, 1, 0x01, Lb, 1, 0x02},
                                 {0x16, Ls, 0x08, 0x01, Lb, 0x02},
                                 {0x16, 0x08, 0x01, Lb, 0x02},
                                 3};
// blend 2, shade 3, copy 1
const LayoutLine kBlendShadeCopy{{0x0A, Lb, 1, Lb, 1, 0x10, Ls, 0x00, 1, 0x00},
                                 {0x0A, Lb, 1, Lb, 1, 0x10, 0x00, 1, 0x00},
                                 {0x0A, Lb, Lb, 0x10, Ls, 0x00, 0x00},
                                 {0x0A, Lb, Lb, 0x10, 0x00, 0x00},
                                 3};
// shade 1, copy 5
const LayoutLine kShadeCopy5{{0x06, Ls, 0x20, 1, 1, 1, 1, 1, 0x00},
                             {0x06, 0x20, 1, 1, 1, 1, 1, 0x00},
                             {0x06, Ls, 0x20, 0x00},
                             {0x06, 0x20, 0x00},
                             5};
// shade 2, blend 1, copy 12
const LayoutLine kShadeBlendCopy12{
    {0x0E, Ls, 0x01, Lb, 1, 0x2F, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0x00},
    {0x0E, 0x01, Lb, 1, 0x2F, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0x00},
    {0x0E, Ls, 0x01, Lb, 0x2F, 0x00},
    {0x0E, 0x01, Lb, 0x2F, 0x00},
    13};
// copy 2, skip 3, copy 1
const LayoutLine kCopySkipCopy{{0x0C, 1, 1, 0x14, 0x00, 1, 0x00},
                               {0x0C, 1, 1, 0x14, 0x00, 1, 0x00},
                               {0x0C, 0x14, 0x00, 0x00},
                               {0x0C, 0x14, 0x00, 0x00},
                               3};
// shade 1, skip 3, copy 2
const LayoutLine kShadeSkipCopy2{{0x06, Ls, 0x0B, 0x08, 1, 1, 0x00},
                                 {0x06, 0x0B, 0x08, 1, 1, 0x00},
                                 {0x06, Ls, 0x0B, 0x08, 0x00},
                                 {0x06, 0x0B, 0x08, 0x00},
                                 2};
// copy 6, blend 2
const LayoutLine kCopy6Blend2{{0x2C, 1, 1, 1, 1, 1, 1, 0x03, Lb, 1, Lb, 1, 0x02},
                              {0x2C, 1, 1, 1, 1, 1, 1, 0x03, Lb, 1, Lb, 1, 0x02},
                              {0x2C, 0x03, Lb, Lb, 0x02},
                              {0x2C, 0x03, Lb, Lb, 0x02},
                              8};
// blend 2, copy 4, shade 2
const LayoutLine kBlend2Copy4Shade{{0x0A, Lb, 1, Lb, 1, 0x0F, 1, 1, 1, 1, 0x0A, Ls, 0x02},
                                   {0x0A, Lb, 1, Lb, 1, 0x0F, 1, 1, 1, 1, 0x0A, 0x02},
                                   {0x0A, Lb, Lb, 0x0F, 0x0A, Ls, 0x02},
                                   {0x0A, Lb, Lb, 0x0F, 0x0A, 0x02},
                                   6};
// copy 3, blend 3, shade 2
const LayoutLine kCopyBlendShade{{0x14, 1, 1, 1, 0x05, Lb, 1, Lb, 1, Lb, 1, 0x08, Ls, 0x02},
                                 {0x14, 1, 1, 1, 0x05, Lb, 1, Lb, 1, Lb, 1, 0x08, 0x02},
                                 {0x14, 0x05, Lb, Lb, Lb, 0x08, Ls, 0x02},
                                 {0x14, 0x05, Lb, Lb, Lb, 0x08, 0x02},
                                 6};

// The target is 16 x 4 pixels, clipped to columns [4, 12) and rows [1, 3).
// rows[i] is target row 1 + i: '.' keeps the fill, C, B and S take the
// family's copy, blend and shade results.
struct Layout {
    const char* name;
    std::uint16_t width;
    std::int32_t x;
    std::int32_t y;
    std::vector<LayoutLine> lines;
    std::string rows[2];
};

const Layout kLayouts[] = {
    // Columns 1..6: the skip and the whole shade run hide left of the edge,
    // the shade ending on it.
    {"shade_ends_on_left_edge", 6, 1, 1, {kSkipShadeCopy, kSkipShadeCopy},
     {"....CCC.........", "....CCC........."}},
    // Columns 2..7: the shade run crosses the edge.
    {"shade_crossing_left_edge", 6, 2, 1, {kSkipShadeCopy, kSkipShadeCopy},
     {"....SCCC........", "....SCCC........"}},
    // Columns 0..5: shade and skip hidden, then a copy run crossing the edge.
    {"shade_wholly_left_then_copy_crosses", 6, 0, 1, {kShadeSkipCopy, kShadeSkipCopy},
     {"....CC..........", "....CC.........."}},
    // Columns 0..15: shade and blend hidden, the copy run cut on both sides.
    {"shade_wholly_left_both_edges", 16, 0, 1, {kShadeBlendCopy12, kShadeBlendCopy12},
     {"....CCCCCCCC....", "....CCCCCCCC...."}},
    // Columns 2..13: cut on both sides.
    {"both_edges", 12, 2, 1, {kWide0, kWide1}, {"....CBBBSSSB....", "....SCCCC.BB...."}},
    // Columns 1..8: line 0 ends in a blend run, line 1 hides a whole shade.
    {"left_cut_after_blend_ending", 8, 1, 1, {kEndsInBlend, kShadeCopyBlend},
     {"....BB..........", "....CCB........."}},
    // Columns 8..13: runs cut at clip right, the next line found by offset.
    {"right_edge", 6, 8, 1, {kBlendShadeCopy, kShadeCopy5},
     {"........BBSS....", "........SCCC...."}},
    // Columns 8..13: skip runs reaching clip right end the line.
    {"skip_crosses_right_edge", 6, 8, 1, {kCopySkipCopy, kShadeSkipCopy2},
     {"........CC......", "........S......."}},
    // Columns 6..13: a drawing run ending exactly on clip right ends the line.
    {"run_ends_on_right_edge", 8, 6, 1, {kCopy6Blend2, kBlend2Copy4Shade},
     {"......CCCCCC....", "......BBCCCC...."}},
    // Columns 4..11: exactly the clip, nothing cut.
    {"unclipped", 8, 4, 1, {kCopyBlendShade, kSkipShadeCopy},
     {"....CCCBBBSS....", ".....SSCCC......"}},
    // Rows 0..3: line 0 above clip top, line 3 at clip bottom.
    {"top_and_bottom", 8, 4, 0, {kCopyBlendShade, kSkipShadeCopy, kCopyBlendShade, kCopyBlendShade},
     {".....SSCCC......", "....CCCBBBSS...."}},
    // Top cut and left cut together.
    {"top_and_left", 8, 1, 0, {kEndsInBlend, kShadeCopyBlend, kSkipShadeCopy},
     {"....CCB.........", "....CCC........."}},
};

// What one member writes over `fill` for a copy pixel of palette entry 1,
// a blend pixel of level Lb and a shade pixel of level Ls (or a half shade).
struct Family {
    const char* name;
    int mode;
    BlendArgs args;
    std::uint32_t flags;
    std::uint32_t colour;
    std::uint32_t fill;
    std::uint32_t copy;
    std::uint32_t blend;
    std::uint32_t shade;
};

using sprdll_test::alpha;
using sprdll_test::lighten;
using sprdll_test::shadow;
using sprdll_test::trs;
using sprdll_test::trs50;

// 16-bit set, 5:6:5, colour q = 0x4208 (8, 16, 8) over 0xFFFF.
//   trs O = 16: copy fade(15, q) + fade(16, p) = 0x2104 + 0x73AE;
//     blend fade(15, q) + fade(s(16, 20) = 10, p) = 0x2104 + 0xA534;
//     shade fade(s(16, 18) = 9, p) = (21, 43, 21); half fade(s(16, 15) = 7, p).
//   trs50: copy half(q) + half(p) = 0x2104 + 0x7BEF; blend half(q) +
//     fade(10, p); shade fade(9, p); half h + half(h), h = half(p).
//   alpha: copy 0; blend fade(20, p) = (10, 21, 10); shade fade(18, p) =
//     (12, 25, 12); half half(p).
// Over 0x1234 (2, 17, 20) at strengths (5, 10, 20), level 20 scaling them
// to (3, 6, 12): lighten copy (7, 37, 31), blend (5, 29, 31); shadow copy
// (1, 11, 7), blend (2 x 29 / 32, 17 x 52 / 64, 20 x 20 / 32) = (1, 13, 12).
// 32-bit set, colour 0x40404040 over 0xFFFFFFFF, per byte:
//   trs O = 16: copy mix(16) = (255 x 16 + 64 x 16) >> 5 = 159; blend
//     mix(10) = (255 x 22 + 64 x 10) >> 5 = 195; shade scale(31 - 9) = 175;
//     half scale(31 - 7) = 191.
//   trs50: copy half(q) + half(p) = 0x00202020 + 0x007F7F7F; blend mix(10);
//     shade scale(31 - 18) = 103; half 0x007F7F7F.
//   alpha: copy 0; blend scale(11) = 87; shade scale(13) = 103.
// Over 0x40404040 at (31, 20, 10), level 20 scaling them to (20, 12, 6):
// lighten copy + 0x00F8A050, blend + 0x00A06030; shadow copy - 0x00F8A050,
// blend - 0x00A06030, saturating.
const Family kFamilies[] = {
    {"TrsFourPal16", 0, trs(16), 0x074, 0x4208, 0xFFFF, 0x94B2, 0xC638, 0xAD75},
    {"TrsFourPal32", 0, trs(16), 0x078, 0xABCD4208, 0xFFFF, 0x94B2, 0xC638, 0xAD75},
    {"TrsHalfPal16", 0, trs(16), 0x274, 0x4208, 0xFFFF, 0x94B2, 0xC638, 0xBDF7},
    {"TrsHalfPal32", 0, trs(16), 0x278, 0xABCD4208, 0xFFFF, 0x94B2, 0xC638, 0xBDF7},
    {"TrsFourPal32Mmx", 2, trs(16), 0x078, 0x40404040, 0xFFFFFFFF, 0x9F9F9F9F, 0xC3C3C3C3,
     0xAFAFAFAF},
    {"TrsHalfPal32Mmx", 2, trs(16), 0x278, 0x40404040, 0xFFFFFFFF, 0x9F9F9F9F, 0xC3C3C3C3,
     0xBFBFBFBF},
    {"Trs50FourPal16", 0, trs50(), 0x074, 0x4208, 0xFFFF, 0x9CF3, 0xC638, 0xAD75},
    {"Trs50FourPal32", 0, trs50(), 0x078, 0xABCD4208, 0xFFFF, 0x9CF3, 0xC638, 0xAD75},
    {"Trs50HalfPal16", 0, trs50(), 0x274, 0x4208, 0xFFFF, 0x9CF3, 0xC638, 0xB5D6},
    {"Trs50HalfPal32", 0, trs50(), 0x278, 0xABCD4208, 0xFFFF, 0x9CF3, 0xC638, 0xB5D6},
    {"Trs50FourPal32Mmx", 2, trs50(), 0x078, 0x40404040, 0xFFFFFFFF, 0x009F9F9F, 0xC3C3C3C3,
     0x67676767},
    {"Trs50HalfPal32Mmx", 2, trs50(), 0x278, 0x40404040, 0xFFFFFFFF, 0x009F9F9F, 0xC3C3C3C3,
     0x007F7F7F},
    {"AlphaFourIndexed", 0, alpha(), 0x074, 0x4208, 0xFFFF, 0, 0x52AA, 0x632C},
    {"AlphaHalfIndexed", 0, alpha(), 0x278, 0x4208, 0xFFFF, 0, 0x52AA, 0x7BEF},
    {"AlphaFourDirect16", 0, alpha(), 0x0B0, 0, 0xFFFF, 0, 0x52AA, 0x632C},
    {"AlphaHalfDirect16", 0, alpha(), 0x2B0, 0, 0xFFFF, 0, 0x52AA, 0x7BEF},
    {"AlphaFourIndexedMmx", 2, alpha(), 0x078, 0x40404040, 0xFFFFFFFF, 0, 0x57575757,
     0x67676767},
    {"AlphaHalfIndexedMmx", 2, alpha(), 0x274, 0x40404040, 0xFFFFFFFF, 0, 0x57575757,
     0x007F7F7F},
    {"AlphaFourDirect32Mmx", 2, alpha(), 0x130, 0, 0xFFFFFFFF, 0, 0x57575757, 0x67676767},
    {"AlphaHalfDirect32Mmx", 2, alpha(), 0x330, 0, 0xFFFFFFFF, 0, 0x57575757, 0x007F7F7F},
    {"LightenFourIndexed", 0, lighten(5, 10, 20), 0x074, 0, 0x1234, 0x3CBF, 0x2BBF, 0x1234},
    {"LightenHalfIndexed", 0, lighten(5, 10, 20), 0x278, 0, 0x1234, 0x3CBF, 0x2BBF, 0x1234},
    {"LightenFourDirect16", 0, lighten(5, 10, 20), 0x0B0, 0, 0x1234, 0x3CBF, 0x2BBF, 0x1234},
    {"LightenHalfDirect16", 0, lighten(5, 10, 20), 0x2B0, 0, 0x1234, 0x3CBF, 0x2BBF, 0x1234},
    {"ShadowFourIndexed", 0, shadow(5, 10, 20), 0x078, 0, 0x1234, 0x0967, 0x09AC, 0x1234},
    {"ShadowHalfIndexed", 0, shadow(5, 10, 20), 0x274, 0, 0x1234, 0x0967, 0x09AC, 0x1234},
    {"ShadowFourDirect16", 0, shadow(5, 10, 20), 0x0B0, 0, 0x1234, 0x0967, 0x09AC, 0x1234},
    {"ShadowHalfDirect16", 0, shadow(5, 10, 20), 0x2B0, 0, 0x1234, 0x0967, 0x09AC, 0x1234},
    {"LightenFourIndexedMmx", 2, lighten(31, 20, 10), 0x078, 0, 0x40404040, 0x40FFE090,
     0x40E0A070, 0x40404040},
    {"LightenHalfIndexedMmx", 2, lighten(31, 20, 10), 0x274, 0, 0x40404040, 0x40FFE090,
     0x40E0A070, 0x40404040},
    {"LightenFourDirect32Mmx", 2, lighten(31, 20, 10), 0x130, 0, 0x40404040, 0x40FFE090,
     0x40E0A070, 0x40404040},
    {"LightenHalfDirect32Mmx", 2, lighten(31, 20, 10), 0x330, 0, 0x40404040, 0x40FFE090,
     0x40E0A070, 0x40404040},
    {"ShadowFourIndexedMmx", 2, shadow(31, 20, 10), 0x078, 0, 0x40404040, 0x40000000,
     0x40000010, 0x40404040},
    {"ShadowHalfIndexedMmx", 2, shadow(31, 20, 10), 0x278, 0, 0x40404040, 0x40000000,
     0x40000010, 0x40404040},
    {"ShadowFourDirect32Mmx", 2, shadow(31, 20, 10), 0x130, 0, 0x40404040, 0x40000000,
     0x40000010, 0x40404040},
    {"ShadowHalfDirect32Mmx", 2, shadow(31, 20, 10), 0x330, 0, 0x40404040, 0x40000000,
     0x40000010, 0x40404040},
};

FixtureRecord record_for(const Family& f, const Layout& l) {
    const bool half = (f.flags & SPRF_HALFSHADE) != 0;
    FixtureRecord r;
    r.width = l.width;
    for (const LayoutLine& line : l.lines) {
        if (sprdll_test::is_direct(f.flags)) {
            r.direct.push_back({sprdll_test::pixel_stream(f.flags, line.colours),
                                half ? line.half_control : line.four_control});
        } else {
            r.lines.push_back(half ? line.half : line.four);
        }
    }
    return r;
}

std::uint32_t pixel_of(const Family& f, char kind) {
    switch (kind) {
    case 'C': return f.copy;
    case 'B': return f.blend;
    case 'S': return f.shade;
    default: return f.fill;
    }
}

template <class Pixel>
void draw_and_compare(const Family& f, const Layout& l) {
    const Bytes bank =
        sprdll_test::fixture_bank(f.flags, sprdll_test::palette_for_flags(f.flags, f.colour, 0x3C3C3C3C),
                                  {record_for(f, l)});
    sprdll_test::TargetFixture<Pixel> t(16, 4, 4, 1, 12, 3, static_cast<Pixel>(f.fill));
    ASSERT_EQ(sprdll_test::blend_draw(f.args, bank.data(), t.surface(), l.x, l.y, 0), 1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char kind = (y == 1 || y == 2) ? l.rows[y - 1][static_cast<std::size_t>(x)] : '.';
            EXPECT_EQ(t.at(x, y), static_cast<Pixel>(pixel_of(f, kind)))
                << "column " << x << " row " << y << " ('" << kind << "')";
        }
    }
}

class BlendClip : public ::testing::TestWithParam<std::tuple<Family, Layout>> {};

TEST_P(BlendClip, EveryMemberCutsAtEveryEdge) {
    const auto& [family, layout] = GetParam();
    sprdll_test::init_mode(family.mode);
    if (family.mode >= 2) {
        draw_and_compare<std::uint32_t>(family, layout);
    } else {
        draw_and_compare<std::uint16_t>(family, layout);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FamiliesByLayout, BlendClip,
    ::testing::Combine(::testing::ValuesIn(kFamilies), ::testing::ValuesIn(kLayouts)),
    [](const ::testing::TestParamInfo<std::tuple<Family, Layout>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
