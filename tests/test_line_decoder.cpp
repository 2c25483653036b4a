// The run stepper and the generic line decoder: worked lines,
// context-dependent control bytes, the checked form's bounds, and the policy
// choice from bank flags.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank/line_decoder.h"
#include "bank/run_stepper.h"
#include "core/bytes.h"
#include "line_recorder.h"

namespace {

using sprdll::bank::ColourSource;
using sprdll::bank::LineCoding;
using sprdll::bank::LineFault;
using sprdll_test::LineRecorder;
using Bytes = std::vector<std::uint8_t>;
using Events = std::vector<std::string>;

// Each word is a coding word combined with a colour source word, as the last test writes them out:
// 0x020 | 0x044 = 0x064, 0x230 | 0x044 = 0x274, 0x030 | 0x100 = 0x130.
constexpr std::uint32_t kTwoPal16 = 0x064;
constexpr std::uint32_t kFourPal16 = 0x074;
constexpr std::uint32_t kHalfPal16 = 0x274;
constexpr std::uint32_t kTwoDirect16 = 0x0A0;
constexpr std::uint32_t kFourDirect32 = 0x130;

// ---- Run stepper ---------------------------------------------------------

const char* kind_name(sprdll::bank::RunKind kind) {
    // Indexed by the enumerator's value, so the order must follow RunKind, and a new kind needs a
    // name here.
    static const char* const kNames[] = {"skip", "copy", "blend", "shade", "end"};
    return kNames[static_cast<int>(kind)];
}

// Steps through a whole line and writes down each run with its level and
// where the control cursor (and a direct line's colour cursor) stands after
// skip_payload; checks that payload_of() told the same size beforehand.
template <class Coding, class Line>
Events step_line(const Bytes& bytes) {
    using Stepper = sprdll::bank::RunStepper<Coding, Line>;
    const std::uint8_t* base = bytes.data();
    Stepper runs(base);
    Events steps;
    for (;;) {
        // Both cursors are noted before next() takes the control byte, which is why the check
        // below adds 1 to the payload size.
        const std::uint8_t* control = runs.line().control_cursor();
        const std::uint8_t* colours = runs.line().colour_cursor();
        // The size is asked for from the peeked run, while the stepper still stands in front of
        // it. The same context must therefore apply to peek() and next().
        const sprdll::bank::RunPayload payload = Stepper::payload_of(runs.peek());
        const sprdll::bank::DecodedRun run = runs.next();
        // The end code has no payload and is not written down as a step. Leaving here keeps the
        // stepper just behind it, where next_line() is asked for.
        if (run.is_end()) break;
        runs.skip_payload(run);
        EXPECT_EQ(runs.line().control_cursor(), control + 1 + payload.control) << steps.size();
        // Only direct lines hold their colours in a stream of their own. In an indexed line the
        // indices lie among the control bytes and are already counted in payload.control.
        if constexpr (Line::kDirect) {
            EXPECT_EQ(runs.line().colour_cursor(), colours + payload.colours) << steps.size();
        }
        std::string step = std::string(kind_name(run.kind)) + " " + std::to_string(run.count) +
                           " level " + std::to_string(run.level) + " control +" +
                           std::to_string(runs.line().control_cursor() - base);
        if constexpr (Line::kDirect) {
            step += " colours +" + std::to_string(runs.line().colour_cursor() - base);
        }
        steps.push_back(step);
    }
    steps.push_back("next line +" + std::to_string(runs.next_line() - base));
    return steps;
}

TEST(RunStepper, FourKindPalettedReadsTheShadeLevelAndStepsOverPairs) {
    using sprdll::bank::FourKind;
    using sprdll::bank::IndexedLine;
    // Traced: 02 blends 1 pixel and takes a level and an index, to +3; 07 copies 2 and takes two
    // indices, to +6; 12 shades 3 with one level for the whole run, to +8; 02 now ends the line,
    // at +9. The blend reports level 0 because its levels belong to single pixels and stay in the
    // payload.
    EXPECT_EQ((step_line<FourKind, IndexedLine>({0x02, 0x10, 0x04, 0x07, 0x05, 0x06, 0x12, 0x0A,
                                                 0x02})),
              (Events{"blend 1 level 0 control +3", "copy 2 level 0 control +6",
                      "shade 3 level 10 control +8", "next line +9"}));
}

TEST(RunStepper, HalfShadeHasNoLevelByte) {
    using sprdll::bank::FourKindHalf;
    using sprdll::bank::IndexedLine;
    // After the shade run, 00 is a copy of 1 with index 09; the same byte after that copy ends the
    // line. Had the shade taken a level byte, the 00 would have been swallowed as one.
    EXPECT_EQ((step_line<FourKindHalf, IndexedLine>({0x16, 0x00, 0x09, 0x00})),
              (Events{"shade 3 level 0 control +1", "copy 1 level 0 control +3",
                      "next line +4"}));
}

TEST(RunStepper, TwoKindPaletted) {
    using sprdll::bank::IndexedLine;
    using sprdll::bank::TwoKind;
    // 05 skips 3 and has no payload, 03 copies 2 and takes the indices 07 and 09, and 00 after a
    // copy ends the line.
    EXPECT_EQ((step_line<TwoKind, IndexedLine>({0x05, 0x03, 0x07, 0x09, 0x00})),
              (Events{"skip 3 level 0 control +1", "copy 2 level 0 control +4",
                      "next line +5"}));
}

// Direct lines: levels advance the control stream, colours the pixel stream.
TEST(RunStepper, FourKindDirect16KeepsTwoCursors) {
    using sprdll::bank::DirectLine;
    using sprdll::bank::FourKind;
    // The first four bytes are a little-endian offset from the line start to the control stream,
    // here 8. The colours begin right behind them, at +4.
    const Bytes line = {0x08, 0x00, 0x00, 0x00, 0xAA, 0xAA, 0xBB, 0xBB,  // offset, 2 colours
                        0x04,                                            // copy 1
                        0x02, 0x07,                                      // shade 1, level 7
                        0x01, 0x1F,                                      // blend 1, level 31
                        0x02};                                           // end
    // A copy moves only the colour cursor by its pixels, a shade only the control cursor by its
    // level, a blend both. The next line starts behind the last colour, at +8, which here is also
    // where this line's control stream begins.
    EXPECT_EQ((step_line<FourKind, DirectLine<2>>(line)),
              (Events{"copy 1 level 0 control +9 colours +6",
                      "shade 1 level 7 control +11 colours +6",
                      "blend 1 level 0 control +13 colours +8", "next line +8"}));
}

TEST(RunStepper, FourKindDirect32StepsFourBytesAColour) {
    using sprdll::bank::DirectLine;
    using sprdll::bank::FourKind;
    const Bytes line = {0x0C, 0x00, 0x00, 0x00, 0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55,
                        0x0A, 0x05, 0x1F, 0x02};
    // Blend 2 takes the levels 05 and 1F, so control goes from 12 to 12 + 1 + 2 = 15, while the
    // two colours of four bytes take the other cursor from 4 to 12.
    EXPECT_EQ((step_line<FourKind, DirectLine<4>>(line)),
              (Events{"blend 2 level 0 control +15 colours +12", "next line +12"}));
}

// ---- Line decoder ----------------------------------------------------------

struct LineCase {
    // Becomes part of the test's name, so it must be unique within the table and consist of
    // letters, digits and underscores.
    const char* name;
    std::uint32_t flags;
    Bytes bytes;
    Events events;
    std::size_t length;  // where the next line starts, from the line start
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class DecodeLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(DecodeLineTest, EventsAndLength) {
    const LineCase& c = GetParam();
    LineRecorder recorder;
    // This form is given no end, so each case must carry its own end code or the decoder would
    // read on past the vector.
    const std::uint8_t* next = sprdll::bank::decode_bank_line(c.flags, c.bytes.data(), recorder);
    EXPECT_EQ(recorder.events, c.events);
    EXPECT_EQ(static_cast<std::size_t>(next - c.bytes.data()), c.length);
}

// The checked form agrees when its end is the end of the bytes.
TEST_P(DecodeLineTest, CheckedFormAgrees) {
    const LineCase& c = GetParam();
    LineRecorder recorder;
    const auto result = sprdll::bank::decode_bank_line_checked(
        c.flags, c.bytes.data(), c.bytes.data() + c.bytes.size(), recorder);
    // Asserted, not just expected: after a fault, the events and the next pointer below have
    // nothing to be compared with.
    ASSERT_TRUE(result.ok()) << describe(result.fault);
    EXPECT_EQ(recorder.events, c.events);
    EXPECT_EQ(static_cast<std::size_t>(result.next - c.bytes.data()), c.length);
}

// Any shorter end stops the checked form with a fault, whatever byte it cuts.
TEST_P(DecodeLineTest, CheckedFormStopsAtEveryShorterEnd) {
    const LineCase& c = GetParam();
    for (std::size_t end = 0; end < c.bytes.size(); ++end) {
        // The prefix is copied into a vector of its own, so a read past the end leaves the buffer
        // instead of quietly finding the rest of the line. For end 0 the vector is empty and its
        // data() may be null.
        const Bytes cut(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(end));
        LineRecorder recorder;
        const auto result = sprdll::bank::decode_bank_line_checked(c.flags, cut.data(),
                                                                   cut.data() + end, recorder);
        EXPECT_FALSE(result.ok()) << "end " << end;
    }
}

// A copy or blend run gives one event for each pixel, a skip or shade run one for the whole run.
// Adjacent skips are not merged: the 200 pixels arrive as 128 from FF and 72 from 8E. For direct
// lines the length stops behind the colours, so TwoKindDirect16 expects 8 although its control
// stream runs on to byte 11.
INSTANTIATE_TEST_SUITE_P(
    Lines, DecodeLineTest,
    ::testing::Values(
        LineCase{"TwoKindPaletted", kTwoPal16, {0x05, 0x03, 0x07, 0x09, 0x00},
                 {"skip 3", "copy 0x7", "copy 0x9"}, 5},
        LineCase{"FourKindLevelShadePaletted",
                 kFourPal16,
                 {0x02, 0x10, 0x04, 0x07, 0x05, 0x06, 0x12, 0x0A, 0x02},
                 {"blend 16 0x4", "copy 0x5", "copy 0x6", "shade 3 level 10"},
                 9},
        LineCase{"TwoKindDirect16",
                 kTwoDirect16,
                 {0x08, 0x00, 0x00, 0x00, 0x34, 0x12, 0x78, 0x56, 0x03, 0x03, 0x00},
                 {"skip 2", "copy 0x1234", "copy 0x5678"},
                 8},
        LineCase{"TwoHundredSkippedThenCopy", kTwoPal16, {0xFF, 0x8E, 0x01, 0x05, 0x00},
                 {"skip 128", "skip 72", "copy 0x5"}, 5},
        LineCase{"TwoKindSkipAfterCopy",
                 kTwoPal16,
                 {0x06, 0x07, 0x08, 0x02, 0x01, 0x09, 0x00},
                 {"copy 0x7", "copy 0x8", "skip 1", "copy 0x9"},
                 7},
        // After a skip no byte ends the line: 00 is one more skipped pixel.
        LineCase{"ZeroAfterSkipIsASkip", kTwoPal16, {0x05, 0x00, 0x01, 0x09, 0x00},
                 {"skip 3", "skip 1", "copy 0x9"}, 5},
        LineCase{"Byte02IsBlendAtLineStartAndEndAfterBlend", kFourPal16,
                 {0x02, 0x10, 0x04, 0x02}, {"blend 16 0x4"}, 4},
        LineCase{"Byte02IsShadeAfterCopyAndEndAfterShade", kFourPal16,
                 {0x04, 0x09, 0x02, 0x0A, 0x02}, {"copy 0x9", "shade 1 level 10"}, 5},
        LineCase{"FourKindCopyAfterSkipIsZeroCode", kFourPal16,
                 {0xFF, 0x0C, 0x00, 0x09, 0x00}, {"skip 128", "skip 2", "copy 0x9"}, 5},
        LineCase{"HalfShadeCarriesNoLevel", kHalfPal16, {0x16, 0x00, 0x09, 0x00},
                 {"half 3", "copy 0x9"}, 4},
        LineCase{"LoneEndCodePaletted", kTwoPal16, {0x00}, {}, 1},
        LineCase{"LoneEndCodeFourKind", kFourPal16, {0x00}, {}, 1},
        LineCase{"LoneEndCodeDirect", kTwoDirect16, {0x04, 0x00, 0x00, 0x00, 0x00}, {}, 4},
        LineCase{"FourKindDirect32Blend",
                 kFourDirect32,
                 {0x0C, 0x00, 0x00, 0x00, 0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55, 0x0A,
                  0x05, 0x1F, 0x02},
                 {"blend 5 0x11223344", "blend 31 0x55667788"},
                 12}),
    [](const auto& info) { return std::string(info.param.name); });

// Pal16 and Pal32 sources look each index up in the palette.
TEST(DecodeLine, PaletteSourcesResolveIndices) {
    // Room for 256 entries of four bytes, the larger of the two forms. The 16-bit entry 7 fills
    // bytes 14 and 15, the 32-bit entry 9 bytes 36 to 39.
    Bytes palette(1024, 0);
    sprdll::store_u16(&palette[2 * 7], 0x1234);
    sprdll::store_u32(&palette[4 * 9], 0xAB005678);
    const Bytes line = {0x05, 0x03, 0x07, 0x09, 0x00};

    LineRecorder pal16;
    sprdll::bank::decode_line<sprdll::bank::TwoKind, sprdll::bank::Pal16>(line.data(), pal16,
                                                                          palette.data());
    // Index 9 reads bytes 18 and 19 here, which are still zero; below, index 7 reads bytes 28 to
    // 31, zero as well. A source using the wrong entry width would miss its one filled entry.
    EXPECT_EQ(pal16.events, (Events{"skip 3", "copy 0x1234", "copy 0x0"}));

    LineRecorder pal32;
    sprdll::bank::decode_line<sprdll::bank::TwoKind, sprdll::bank::Pal32>(line.data(), pal32,
                                                                          palette.data());
    EXPECT_EQ(pal32.events, (Events{"skip 3", "copy 0x0", "copy 0xAB005678"}));
}

// Lines follow each other: the returned pointer starts the next one.
TEST(DecodeLine, ConsecutiveLines) {
    // Three lines: skip 3 and copy 2; a lone end code, which is one byte and gives no event; copy
    // 1 of index 04. Each call must start from the line-start context, since 02 copies there but
    // skips 1 pixel after a copy.
    const Bytes lines = {0x05, 0x03, 0x07, 0x09, 0x00, 0x00, 0x02, 0x04, 0x00};
    LineRecorder recorder;
    const std::uint8_t* p = lines.data();
    for (int i = 0; i < 3; ++i) p = sprdll::bank::decode_bank_line(kTwoPal16, p, recorder);
    // The cursor must land exactly on the end; a line measured one byte short or long would shift
    // those behind it.
    EXPECT_EQ(p, lines.data() + lines.size());
    EXPECT_EQ(recorder.events, (Events{"skip 3", "copy 0x7", "copy 0x9", "copy 0x4"}));
}

struct FaultCase {
    const char* name;
    std::uint32_t flags;
    Bytes bytes;  // the end is the end of these bytes
    LineFault fault;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class CheckedFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Only the kind of fault is compared here. What the visitor saw before it is the subject of the
// test further down.
TEST_P(CheckedFaultTest, Fault) {
    const FaultCase& c = GetParam();
    LineRecorder recorder;
    const auto result = sprdll::bank::decode_bank_line_checked(
        c.flags, c.bytes.data(), c.bytes.data() + c.bytes.size(), recorder);
    EXPECT_EQ(result.fault, c.fault) << describe(result.fault);
}

// In ColoursCut the offset 4 puts the control stream where the colours should be: 03 skips 2, the
// next 03 copies 2 and needs four colour bytes from +4, but only three are left. NoEndCode and
// ControlStreamCut break off after a complete skip, so there the missing byte is the next control
// byte, not payload.
INSTANTIATE_TEST_SUITE_P(
    Faults, CheckedFaultTest,
    ::testing::Values(
        FaultCase{"NoEndCode", kTwoPal16, {0x05}, LineFault::kControlTruncated},
        FaultCase{"IndicesCut", kTwoPal16, {0x05, 0x03, 0x07}, LineFault::kPayloadTruncated},
        FaultCase{"BlendPairCut", kFourPal16, {0x02, 0x10}, LineFault::kPayloadTruncated},
        FaultCase{"ShadeLevelCut", kFourPal16, {0x06}, LineFault::kPayloadTruncated},
        FaultCase{"NoRoomForControlOffset", kTwoDirect16, {0x08, 0x00, 0x00},
                  LineFault::kLineOutOfRange},
        FaultCase{"ControlOffsetPastEnd", kTwoDirect16, {0xFF, 0x00, 0x00, 0x00, 0x34, 0x12},
                  LineFault::kControlOutOfRange},
        FaultCase{"ControlStreamCut", kTwoDirect16, {0x04, 0x00, 0x00, 0x00, 0x03},
                  LineFault::kControlTruncated},
        FaultCase{"ColoursCut", kTwoDirect16, {0x04, 0x00, 0x00, 0x00, 0x03, 0x03, 0x00},
                  LineFault::kPayloadTruncated}),
    [](const auto& info) { return std::string(info.param.name); });

// The visitor has seen the runs before the fault.
TEST(CheckedDecode, ReportsRunsBeforeTheFault) {
    const Bytes line = {0x05, 0x03, 0x07};
    LineRecorder recorder;
    sprdll::bank::decode_bank_line_checked(kTwoPal16, line.data(), line.data() + line.size(),
                                           recorder);
    // The 03 announces two indices and only 07 is there. No copy is reported, not even for the
    // index that is present, so a run's payload is checked as a whole before the visitor gets any
    // of its pixels.
    EXPECT_EQ(recorder.events, (Events{"skip 3"}));
}

struct FormatCase {
    std::uint32_t flags;
    LineCoding coding;
    ColourSource colour;
};

TEST(LineFormat, ChosenFromFlags) {
    // 0x1B0 carries both direct bits, 0x080 and 0x100, and the 32-bit one decides. 0x280 has
    // neither 0x020 nor 0x010 set, yet bit 0x200 alone selects the half-shade coding.
    const FormatCase cases[] = {
        {0x064, LineCoding::kTwoKind, ColourSource::kPal16},
        {0x074, LineCoding::kFourKind, ColourSource::kPal16},
        {0x274, LineCoding::kFourKindHalf, ColourSource::kPal16},
        {0x068, LineCoding::kTwoKind, ColourSource::kPal32},
        {0x0A0, LineCoding::kTwoKind, ColourSource::kDirect16},
        {0x130, LineCoding::kFourKind, ColourSource::kDirect32},
        {0x1B0, LineCoding::kFourKind, ColourSource::kDirect32},  // 32-bit colours win
        {0x280, LineCoding::kFourKindHalf, ColourSource::kDirect16},  // half shades win
    };
    for (const FormatCase& c : cases) {
        const auto format = sprdll::bank::line_format(c.flags);
        EXPECT_EQ(format.coding, c.coding) << std::hex << c.flags;
        EXPECT_EQ(format.colour, c.colour) << std::hex << c.flags;
    }
}

// The flag words every format description derives from the two enums,
// written out as a bank stores them.
TEST(LineFormat, FlagWordsOfEveryCodingAndSource) {
    using sprdll::bank::flags_of;
    // The values are spelled out as numbers instead of being built from named flags, so a changed
    // flag constant fails here rather than moving both sides together. The half coding's word
    // includes the four-kind bits, 0x030 | 0x200, although line_format() accepts 0x200 without
    // them.
    EXPECT_EQ(flags_of(LineCoding::kTwoKind), 0x020u);
    EXPECT_EQ(flags_of(LineCoding::kFourKind), 0x030u);
    EXPECT_EQ(flags_of(LineCoding::kFourKindHalf), 0x230u);
    EXPECT_EQ(flags_of(ColourSource::kPal16), 0x044u);
    EXPECT_EQ(flags_of(ColourSource::kPal32), 0x048u);
    EXPECT_EQ(flags_of(ColourSource::kDirect16), 0x080u);
    EXPECT_EQ(flags_of(ColourSource::kDirect32), 0x100u);
}

}  // namespace
