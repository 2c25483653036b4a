// The bank encoder: flags, control codes, the bytes of chosen lines and
// records, bank layout, and the errors of invalid input.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bank/bank_view.h"
#include "bank/line_coding.h"
#include "sprdll/encoder/bank_encoder.h"
#include "encoder/control_codes.h"
#include "encoder/offsets.h"

namespace {

using namespace sprdll::encoder;
using sprdll::bank::BankView;
using sprdll::bank::RunContext;
using sprdll::bank::RunKind;
using Bytes = std::vector<std::uint8_t>;

// ---- Flags -------------------------------------------------------------

struct FlagsCase {
    // The tests fill this by position: line coding, colour source, default positions, two-level
    // index. The trailing members may be left out, as the shorter layouts further down do.
    BankLayout layout;
    std::uint32_t flags;
};

TEST(BankFlags, PerLayout) {
    // Each property adds its own bits. The seventh row, 0xAB0, is 0x020 present in every row,
    // 0x010 for four-kind lines, 0x200 for half shades, 0x080 for direct 16-bit colours and 0x800
    // for default positions. The paletted rows also carry 0x040, with 0x004 or 0x008 for the entry
    // width, and the two-level row adds 0x001.
    const FlagsCase cases[] = {
        {{LineCoding::kTwoKind, ColourSource::kPal16, false, false}, 0x064},
        {{LineCoding::kFourKind, ColourSource::kPal16, false, false}, 0x074},
        {{LineCoding::kFourKindHalf, ColourSource::kPal32, false, false}, 0x278},
        {{LineCoding::kTwoKind, ColourSource::kPal32, false, false}, 0x068},
        {{LineCoding::kTwoKind, ColourSource::kDirect16, false, false}, 0x0A0},
        {{LineCoding::kFourKind, ColourSource::kDirect32, false, false}, 0x130},
        {{LineCoding::kFourKindHalf, ColourSource::kDirect16, true, false}, 0xAB0},
        {{LineCoding::kFourKind, ColourSource::kPal16, false, true}, 0x075},
    };
    for (const FlagsCase& c : cases) {
        EXPECT_EQ(bank_flags(c.layout), c.flags) << std::hex << c.flags;
    }
}

// ---- Control codes -----------------------------------------------------

struct CodeCase {
    // Must point at one of the two global tables: the decode test compares this address to pick
    // the matching decoder.
    const CodeTable* codes;
    // What came before the code on its line. The same byte means different runs in different
    // contexts, so a code is identified by context and kind together.
    RunContext context;
    RunKind kind;
    std::uint32_t max_count;  // 0: no such code
};

// The count field widths of the two coding tables.
const CodeCase kCodeCases[] = {
    {&kTwoKindCodes, RunContext::kLineStart, RunKind::kSkip, 128},
    {&kTwoKindCodes, RunContext::kLineStart, RunKind::kCopy, 64},
    {&kTwoKindCodes, RunContext::kAfterSkip, RunKind::kSkip, 128},
    {&kTwoKindCodes, RunContext::kAfterSkip, RunKind::kCopy, 128},
    {&kTwoKindCodes, RunContext::kAfterSkip, RunKind::kEnd, 0},
    {&kTwoKindCodes, RunContext::kAfterCopy, RunKind::kCopy, 128},
    {&kTwoKindCodes, RunContext::kAfterCopy, RunKind::kSkip, 64},
    {&kFourKindCodes, RunContext::kLineStart, RunKind::kSkip, 128},
    {&kFourKindCodes, RunContext::kLineStart, RunKind::kBlend, 32},
    {&kFourKindCodes, RunContext::kLineStart, RunKind::kShade, 32},
    {&kFourKindCodes, RunContext::kLineStart, RunKind::kCopy, 32},
    {&kFourKindCodes, RunContext::kAfterSkip, RunKind::kBlend, 128},
    {&kFourKindCodes, RunContext::kAfterSkip, RunKind::kShade, 64},
    {&kFourKindCodes, RunContext::kAfterSkip, RunKind::kSkip, 32},
    {&kFourKindCodes, RunContext::kAfterSkip, RunKind::kCopy, 32},
    {&kFourKindCodes, RunContext::kAfterSkip, RunKind::kEnd, 0},
    {&kFourKindCodes, RunContext::kAfterCopy, RunKind::kBlend, 128},
    {&kFourKindCodes, RunContext::kAfterCopy, RunKind::kCopy, 32},
    {&kFourKindCodes, RunContext::kAfterCopy, RunKind::kShade, 32},
    {&kFourKindCodes, RunContext::kAfterCopy, RunKind::kSkip, 32},
    {&kFourKindCodes, RunContext::kAfterBlend, RunKind::kSkip, 64},
    {&kFourKindCodes, RunContext::kAfterBlend, RunKind::kCopy, 64},
    {&kFourKindCodes, RunContext::kAfterBlend, RunKind::kBlend, 32},
    {&kFourKindCodes, RunContext::kAfterBlend, RunKind::kShade, 32},
    {&kFourKindCodes, RunContext::kAfterShade, RunKind::kBlend, 64},
    {&kFourKindCodes, RunContext::kAfterShade, RunKind::kSkip, 64},
    {&kFourKindCodes, RunContext::kAfterShade, RunKind::kShade, 32},
    {&kFourKindCodes, RunContext::kAfterShade, RunKind::kCopy, 32},
};

TEST(ControlCodes, CountFieldWidths) {
    for (const CodeCase& c : kCodeCases) {
        const ControlCode& code = code_for(*c.codes, c.context, c.kind);
        const std::string where = "context " + std::to_string(int(c.context)) + " kind " +
                                  std::to_string(int(c.kind));
        // An end after a skip is expected not to exist in either table: a skip just before the end
        // would draw nothing, and the encoder drops it. ASSERT leaves the test here, so the width
        // is read only after existence has been settled.
        ASSERT_EQ(code.exists, c.max_count != 0) << where;
        if (code.exists) {
            EXPECT_EQ(code.max_count(), c.max_count) << where;
        }
    }
}

// Every count of every code reads back as that run.
TEST(ControlCodes, EveryCountDecodesBack) {
    for (const CodeCase& c : kCodeCases) {
        if (c.max_count == 0) continue;
        const ControlCode& code = code_for(*c.codes, c.context, c.kind);
        // Counts run from 1 to the maximum inclusive because the field holds the count less one. A
        // copy at the start of a two-kind line is (n - 1) << 2 | 2, so n = 1 gives 0x02 and n = 64
        // gives 0xFE, the last that fits a byte.
        for (std::uint32_t n = 1; n <= c.max_count; ++n) {
            const auto run = c.codes == &kTwoKindCodes
                                 ? sprdll::bank::decode_two_kind(c.context, code.byte(n))
                                 : sprdll::bank::decode_four_kind(c.context, code.byte(n));
            // The kind is settled first, since a count taken from the wrong kind of run would say
            // nothing useful.
            ASSERT_EQ(run.kind, c.kind) << "n " << n;
            ASSERT_EQ(run.count(), n);
        }
    }
}

// End is a fixed byte without a count, so whole patterns are compared. In four-kind lines it can't
// be 0x00 after a blend or a shade, where that byte already stands for a run: shade 1 after a
// blend, copy 1 after a shade. Hence 0x02 in those two contexts.
TEST(ControlCodes, EndCodes) {
    EXPECT_EQ(code_for(kTwoKindCodes, RunContext::kLineStart, RunKind::kEnd).pattern, 0x00);
    EXPECT_EQ(code_for(kTwoKindCodes, RunContext::kAfterCopy, RunKind::kEnd).pattern, 0x00);
    EXPECT_EQ(code_for(kFourKindCodes, RunContext::kLineStart, RunKind::kEnd).pattern, 0x00);
    EXPECT_EQ(code_for(kFourKindCodes, RunContext::kAfterCopy, RunKind::kEnd).pattern, 0x00);
    EXPECT_EQ(code_for(kFourKindCodes, RunContext::kAfterBlend, RunKind::kEnd).pattern, 0x02);
    EXPECT_EQ(code_for(kFourKindCodes, RunContext::kAfterShade, RunKind::kEnd).pattern, 0x02);
}

// ---- Lines of one-line paletted sprites --------------------------------

// A row written as characters: '.' transparent, 'o' opaque index 9,
// 'e' edge level 16 index 4, 's' shade level 10, 'S' shade level 3,
// 'h' half shade, digits opaque with that index.
Pixel legend(char c) {
    switch (c) {
    case '.': return Pixel::transparent();
    case 'o': return Pixel::opaque(9);
    case 'e': return Pixel::edge(16, 4);
    case 's': return Pixel::shade(10);
    case 'S': return Pixel::shade(3);
    case 'h': return Pixel::half_shade();
    // Any character without a case of its own lands here and is taken as a digit, so '7' becomes
    // index 7. A new letter in a row needs its own case above.
    default: return Pixel::opaque(static_cast<std::uint32_t>(c - '0'));
    }
}

// The row's characters are passed by pointer, which stays valid because the string outlives the
// call.
Sprite row_sprite(const std::string& row) { return Sprite::from_rows({row.c_str()}, legend); }

// The bytes of the single line of a one-sprite bank.
Bytes line_bytes(const Bytes& bank) {
    const BankView view(bank.data());
    const auto record = sprdll::bank::record_at(view, view.entry(0)).record;
    // Runs to the end of the bank, which equals the line only while the bank holds one record with
    // one line. With more lines the result is the data of all of them, and with more records it
    // would take in those as well.
    return Bytes(record.line_data(), bank.data() + bank.size());
}

// A fresh encoder for each call, so the sprite is number 0 in any error text. No palette is set,
// so paletted callers should look only at the line data.
Bytes encode_one(const BankLayout& layout, const Sprite& sprite) {
    BankEncoder encoder(layout);
    encoder.add_sprite(sprite);
    return encoder.build();
}

struct RowCase {
    const char* name;
    LineCoding coding;
    std::string row;
    // The complete line, from its first control code to its end code, with indices and levels
    // interleaved as paletted lines store them.
    Bytes line;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of dumping the struct's bytes. It has to stay in the namespace of RowCase to be found.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class EncodeRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(EncodeRowTest, LineBytes) {
    const RowCase& c = GetParam();
    // Stored colours: these are the worked bytes of the line coding.
    const Bytes bank = encode_one({c.coding, ColourSource::kPal16, false, false,
                                   BlendColours::kStored},
                                  row_sprite(c.row));
    // Context decides how a byte reads. In SkipAfterCopy, "7.8" starts with 0x02 for copy 1 and
    // index 07; the next 0x02, now after a copy, is skip 1; 0x01 after that skip is copy 1 with
    // index 08, and 0x00 ends the line.
    EXPECT_EQ(line_bytes(bank), c.line);
}

Bytes repeat(std::size_t n, std::uint8_t byte) { return Bytes(n, byte); }

// n level-index pairs of the legend's edge pixel.
Bytes edge_pairs(std::size_t n) {
    Bytes pairs;
    // Level 16 comes first, then index 4: in a paletted line each blended pixel carries its own
    // level directly before its index.
    for (std::size_t i = 0; i < n; ++i) pairs.insert(pairs.end(), {0x10, 0x04});
    return pairs;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Runs longer than their code's maximum are split, and each later piece uses the code of the new
// context. 200 opaque pixels become 64 (0xFE), 128 (0xFF) and 8 (0x0F, 7 << 1 | 1); 200
// transparent ones become 128 (0xFF) and 72 (0x8E, 71 << 1). Forty shaded pixels split into 32 and
// 8, and the level byte is repeated after the second code because each shade run has its own. Half
// shades have no level byte: "hhho" is 0x16, then 0x00 for copy 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, EncodeRowTest,
    ::testing::Values(
        RowCase{"WorkedTwoKind", LineCoding::kTwoKind, "...79", {0x05, 0x03, 0x07, 0x09, 0x00}},
        RowCase{"WorkedFourKind",
                LineCoding::kFourKind,
                "e56sss",
                {0x02, 0x10, 0x04, 0x07, 0x05, 0x06, 0x12, 0x0A, 0x02}},
        RowCase{"TwoHundredTransparentThenCopy", LineCoding::kTwoKind,
                std::string(200, '.') + "5", {0xFF, 0x8E, 0x01, 0x05, 0x00}},
        RowCase{"TrailingTransparencyDropped", LineCoding::kTwoKind, "1.....", {0x02, 0x01, 0x00}},
        RowCase{"AllTransparentTwoKind", LineCoding::kTwoKind, ".....", {0x00}},
        RowCase{"AllTransparentFourKind", LineCoding::kFourKind, "...", {0x00}},
        RowCase{"SkipAfterCopy", LineCoding::kTwoKind, "7.8",
                {0x02, 0x07, 0x02, 0x01, 0x08, 0x00}},
        RowCase{"CopySplitAt64Then128", LineCoding::kTwoKind, std::string(200, 'o'),
                concat({{0xFE}, repeat(64, 9), {0xFF}, repeat(128, 9), {0x0F}, repeat(8, 9),
                        {0x00}})},
        RowCase{"ShadeLevelChangeStartsARun", LineCoding::kFourKind, "SSs",
                {0x0E, 0x03, 0x04, 0x0A, 0x02}},
        RowCase{"ShadeSplitAt32", LineCoding::kFourKind, std::string(40, 's'),
                {0xFE, 0x0A, 0x3C, 0x0A, 0x02}},
        RowCase{"BlendSplitAt32", LineCoding::kFourKind, std::string(33, 'e'),
                concat({{0xFA}, edge_pairs(32), {0x04, 0x10, 0x04, 0x02}})},
        RowCase{"SkipSplitAfterSkipAt32", LineCoding::kFourKind, std::string(130, '.') + "o",
                {0xFF, 0x0C, 0x00, 0x09, 0x00}},
        RowCase{"SkipAfterBlend", LineCoding::kFourKind, "e..3",
                {0x02, 0x10, 0x04, 0x05, 0x00, 0x03, 0x00}},
        RowCase{"HalfShadeThenCopy", LineCoding::kFourKindHalf, "hhho",
                {0x16, 0x00, 0x09, 0x00}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Whole banks -------------------------------------------------------

// Two transparent pixels, then the colours 0x1234 and 0x5678.
Sprite worked_direct_sprite() {
    Sprite sprite = Sprite::blank(4, 1);
    sprite.at(2, 0) = Pixel::opaque(0x1234);
    sprite.at(3, 0) = Pixel::opaque(0x5678);
    return sprite;
}

TEST(EncodeBank, WorkedDirect16Bank) {
    const Bytes bank =
        encode_one({LineCoding::kTwoKind, ColourSource::kDirect16}, worked_direct_sprite());
    // Entry 0 counts from the start of the index at byte 8, so 4 puts the record at byte 12. The
    // line's leading 0x08 counts from the line itself: 4 bytes of offset plus two 2-byte colours.
    // The control bytes there are 0x03 for skip 2, 0x03 again for copy 2 after a skip, and 0x00
    // for the end.
    const Bytes expected = {
        0xA0, 0x00, 0x00, 0x00,  // flags
        0x01, 0x00, 0x00, 0x00,  // count
        0x04, 0x00, 0x00, 0x00,  // entry 0
        0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,  // 4 x 1, hot spot (0, 0)
        0x00, 0x00, 0x00, 0x00,                          // line offset table
        0x08, 0x00, 0x00, 0x00, 0x34, 0x12, 0x78, 0x56, 0x03, 0x03, 0x00,
    };
    EXPECT_EQ(bank, expected);
}

// Control streams go after the last line's colours, in line order.
TEST(EncodeBank, DirectControlStreamsFollowTheLastLine) {
    Sprite sprite = Sprite::blank(3, 2);
    sprite.at(0, 0) = Pixel::opaque(0x1111);
    sprite.at(1, 1) = Pixel::opaque(0x2222);
    sprite.at(2, 1) = Pixel::opaque(0x3333);
    const Bytes bank = encode_one({LineCoding::kTwoKind, ColourSource::kDirect16}, sprite);
    const Bytes expected_data = {
        0x0E, 0x00, 0x00, 0x00, 0x11, 0x11,              // line 0
        0x0A, 0x00, 0x00, 0x00, 0x22, 0x22, 0x33, 0x33,  // line 1
        0x02, 0x00,                                      // control stream of line 0
        0x01, 0x03, 0x00,                                // control stream of line 1
    };
    const BankView view(bank.data());
    const auto record = sprdll::bank::record_at(view, view.entry(0)).record;
    EXPECT_EQ(record.line_offset(0), 0u);
    EXPECT_EQ(record.line_offset(1), 6u);
    EXPECT_EQ(Bytes(record.line_data(), bank.data() + bank.size()), expected_data);
}

// An all-transparent direct line is a control offset alone.
TEST(EncodeBank, DirectEmptyLineIsFourBytes) {
    Sprite sprite = Sprite::blank(1, 2);
    sprite.at(0, 1) = Pixel::opaque(0x1111);
    const Bytes bank = encode_one({LineCoding::kTwoKind, ColourSource::kDirect16}, sprite);
    const BankView view(bank.data());
    const auto record = sprdll::bank::record_at(view, view.entry(0)).record;
    EXPECT_EQ(record.line_offset(1), 4u);
    const Bytes expected_data = {0x0A, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00,
                                 0x00, 0x11, 0x11, 0x00, 0x02, 0x00};
    EXPECT_EQ(Bytes(record.line_data(), bank.data() + bank.size()), expected_data);
}

TEST(EncodeBank, Direct32Colours) {
    Sprite sprite = Sprite::blank(2, 1);
    sprite.at(0, 0) = Pixel::opaque(0xAABBCCDD);
    // In direct banks the level goes into the control stream after its code, while the colour
    // joins the other colours. Two 4-byte colours after the 4-byte offset put that stream at 0x0C.
    sprite.at(1, 0) = Pixel::edge(7, 0x01020304);
    const Bytes bank = encode_one({LineCoding::kFourKind, ColourSource::kDirect32}, sprite);
    // copy 1 at line start (04), blend 1 after copy (01) with level 7, end (02)
    const Bytes expected = {0x0C, 0x00, 0x00, 0x00, 0xDD, 0xCC, 0xBB, 0xAA,
                            0x04, 0x03, 0x02, 0x01, 0x04, 0x01, 0x07, 0x02};
    EXPECT_EQ(line_bytes(bank), expected);
}

TEST(EncodeBank, DefaultPositionPrecedesTheRecord) {
    Sprite sprite = worked_direct_sprite();
    sprite.hot_x = -3;
    sprite.hot_y = 2;
    sprite.default_x = 0x1234;
    sprite.default_y = 0x0056;
    const Bytes bank = encode_one({LineCoding::kTwoKind, ColourSource::kDirect16, true}, sprite);
    // The index entry stays 4 and now leads to the default position at byte 12, which moves the
    // header to byte 16. Hot spots are signed 16-bit values, so -3 is stored as 0xFFFD, low byte
    // first.
    const Bytes expected_head = {
        0xA0, 0x08, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,
        0x34, 0x12, 0x56, 0x00,                          // default position
        0x04, 0x00, 0x01, 0x00, 0xFD, 0xFF, 0x02, 0x00,  // 4 x 1, hot spot (-3, 2)
    };
    // Has to come before the next check, which builds a range from the first 24 bytes and would
    // run past the end of a shorter bank. The 24 are 12 bytes up to the index end, 4 of default
    // position and 8 of header.
    ASSERT_GE(bank.size(), expected_head.size());
    EXPECT_EQ(Bytes(bank.begin(), bank.begin() + 24), expected_head);

    const BankView view(bank.data());
    const auto indexed = sprdll::bank::record_at(view, view.entry(0));
    // A reader must step over the 4 bytes of default position to reach the header; record_at does
    // this when the flags call for it.
    EXPECT_EQ(indexed.record.header(), view.at(view.entry(0)) + 4);
    EXPECT_EQ(indexed.default_x, 0x1234);
    EXPECT_EQ(indexed.default_y, 0x0056);
    EXPECT_EQ(indexed.record.hot_x(), -3);
}

TEST(EncodeBank, PalettesAndCountOffset) {
    std::array<std::uint16_t, 256> pal16{};
    pal16[1] = 0xBEEF;
    BankEncoder enc16({LineCoding::kTwoKind, ColourSource::kPal16});
    enc16.set_palette16(pal16);
    enc16.add_empty_slot();
    const Bytes bank16 = enc16.build();
    // Flags, 256 two-byte palette entries, the count and one index entry; the empty slot adds no
    // record. Palette entry 1 therefore sits at 4 + 1 * 2 = 6 and the count at 4 + 512 = 516.
    ASSERT_EQ(bank16.size(), 4u + 512 + 4 + 4);
    EXPECT_EQ(bank16[6], 0xEF);
    EXPECT_EQ(bank16[7], 0xBE);
    EXPECT_EQ(BankView(bank16.data()).count(), 1u);
    EXPECT_EQ(bank16[516], 1);

    std::array<std::uint32_t, 256> pal32{};
    pal32[255] = 0x11223344;
    BankEncoder enc32({LineCoding::kTwoKind, ColourSource::kPal32});
    enc32.set_palette32(pal32);
    enc32.add_empty_slot();
    enc32.add_empty_slot();
    const Bytes bank32 = enc32.build();
    ASSERT_EQ(bank32.size(), 4u + 1024 + 4 + 8);
    // Entry 255 is the last: 4 + 255 * 4 = 1024. The count follows directly at 1028, so an entry
    // size off by even one byte would show in both checks.
    EXPECT_EQ(Bytes(bank32.begin() + 1024, bank32.begin() + 1028),
              (Bytes{0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(bank32[1028], 2);
    EXPECT_EQ(BankView(bank32.data()).count(), 2u);
}

TEST(EncodeBank, EmptySlotsAreZeroEntries) {
    BankEncoder encoder({LineCoding::kTwoKind, ColourSource::kDirect16});
    encoder.add_empty_slot();
    encoder.add_sprite(worked_direct_sprite());
    encoder.add_empty_slot();
    const Bytes bank = encoder.build();
    const BankView view(bank.data());
    ASSERT_EQ(view.count(), 3u);
    // Zero can mark an empty slot because a real record never has that offset: offsets count from
    // the index, and records come after its entries.
    EXPECT_EQ(view.entry(0), 0u);
    EXPECT_EQ(view.entry(1), 12u);  // right after the three entries
    EXPECT_EQ(view.entry(2), 0u);
}

TEST(EncodeBank, TwoLevelLayout) {
    Sprite one = Sprite::blank(1, 1);
    one.pixels[0] = Pixel::opaque(0x1111);
    BankEncoder encoder({LineCoding::kTwoKind, ColourSource::kDirect16, false, true});
    encoder.add_group({one, std::nullopt});
    encoder.add_group({});
    // Group offsets count from the group table at byte 8, element offsets from their own group's
    // table. Group 0 is at 8 + 8 = 16 and its record at 16 + 8 = 24. That record takes 20 bytes,
    // 12 of header and line table and 8 of line data, and so ends at 44. Group 1 has no elements
    // and points there: 44 - 8 = 36, or 0x24, which is also the end of the bank.
    const Bytes expected = {
        0xA1, 0x00, 0x00, 0x00,  // flags
        0x02, 0x00, 0x00, 0x00,  // two groups
        0x08, 0x00, 0x00, 0x00,  // group 0
        0x24, 0x00, 0x00, 0x00,  // group 1: after group 0's record, no elements
        0x08, 0x00, 0x00, 0x00,  // group 0 element 0
        0x00, 0x00, 0x00, 0x00,  // group 0 element 1: empty
        0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 1 x 1
        0x06, 0x00, 0x00, 0x00, 0x11, 0x11, 0x02, 0x00,
    };
    EXPECT_EQ(encoder.build(), expected);
}

// ---- Offsets -----------------------------------------------------------

TEST(Offsets, LargestOffsetFits) {
    EXPECT_EQ(to_offset(0xFFFFFFFFu, "sprite 7"), 0xFFFFFFFFu);
}

TEST(Offsets, BeyondFourGiBThrows) {
    // Where size_t has 32 bits no such offset can be expressed, and the test passes without
    // checking anything.
    if constexpr (sizeof(std::size_t) > 4) {
        const std::size_t too_far = std::size_t{1} << 32;
        try {
            to_offset(too_far, "sprite 7");
            // Reached only if to_offset returns. FAIL records the failure and leaves the test; it
            // isn't an EncodeError, so the handler below doesn't swallow it.
            FAIL() << "no error";
        } catch (const EncodeError& e) {
            EXPECT_STREQ(e.what(), "sprite 7: offset 4294967296 does not fit 32 bits"
                                   " (bank larger than 4 GiB)");
        }
    }
}

// ---- Errors ------------------------------------------------------------

template <class F>
std::string error_of(F&& f) {
    // Turns the outcome into text, so that accepted and refused input are checked by the same
    // comparison. Only EncodeError is caught; any other exception goes on to GoogleTest and fails
    // the test.
    try {
        f();
    } catch (const EncodeError& e) {
        return e.what();
    }
    return "no error";
}

TEST(EncodeErrors, PixelKindsTheCodingCannotHold) {
    // The pixel under test is at (1, 1) and the rest of the sprite is blank, so a message naming
    // that position shows that the check reports the offending pixel and not simply the first one.
    const auto add = [](LineCoding coding, Pixel pixel) {
        return error_of([&] {
            Sprite sprite = Sprite::blank(3, 2);
            sprite.at(1, 1) = pixel;
            encode_one({coding, ColourSource::kPal16}, sprite);
        });
    };
    EXPECT_EQ(add(LineCoding::kTwoKind, Pixel::edge(3, 1)),
              "sprite 0: pixel (1, 1): two-kind lines have no run for edge pixels");
    EXPECT_EQ(add(LineCoding::kTwoKind, Pixel::shade(3)),
              "sprite 0: pixel (1, 1): two-kind lines have no run for shade pixels");
    EXPECT_EQ(add(LineCoding::kFourKindHalf, Pixel::shade(3)),
              "sprite 0: pixel (1, 1): half-shade lines have no run for shade pixels");
    EXPECT_EQ(add(LineCoding::kFourKind, Pixel::half_shade()),
              "sprite 0: pixel (1, 1): level-shade lines have no run for half-shade pixels");
    EXPECT_EQ(add(LineCoding::kFourKind, Pixel::edge(32, 1)),
              "sprite 0: pixel (1, 1): level 32 above 31");
    EXPECT_EQ(add(LineCoding::kFourKind, Pixel::shade(255)),
              "sprite 0: pixel (1, 1): level 255 above 31");
    EXPECT_EQ(add(LineCoding::kTwoKind, Pixel::opaque(0x100)),
              "sprite 0: pixel (1, 1): colour 0x100 wider than a palette index");
    // The largest level and the largest palette index together are still accepted; the cases above
    // with level 32 and colour 0x100 are the first values beyond each limit.
    EXPECT_EQ(add(LineCoding::kFourKind, Pixel::edge(31, 255)), "no error");
}

TEST(EncodeErrors, SpriteShape) {
    BankEncoder encoder({LineCoding::kTwoKind, ColourSource::kDirect16});
    // An empty slot uses up a number, so the next sprite is number 1. Refused sprites use none:
    // the three add_sprite calls below all fail and all report sprite 1.
    encoder.add_empty_slot();
    EXPECT_EQ(error_of([&] { encoder.add_sprite(Sprite::blank(0, 3)); }),
              "sprite 1: empty sprite (0 x 3); use an empty slot instead");
    Sprite short_one = Sprite::blank(2, 3);
    short_one.pixels.pop_back();
    EXPECT_EQ(error_of([&] { encoder.add_sprite(short_one); }),
              "sprite 1: 5 pixels given for a 2 x 3 sprite (6 expected)");
    Sprite wide = Sprite::blank(1, 1);
    wide.pixels[0] = Pixel::opaque(0x10000);
    EXPECT_EQ(error_of([&] { encoder.add_sprite(wide); }),
              "sprite 1: pixel (0, 0): colour 0x10000 wider than a 16-bit colour");
    // Rows of unequal length: a short row would be read past its end.
    const auto legend = [](char) { return Pixel::opaque(1); };
    EXPECT_EQ(error_of([&] { Sprite::from_rows({"abc", "a"}, legend); }),
              "sprite rows: row 1 is not 3 characters long");
    // Row 0 sets the length for the others, and a longer row is refused just as a shorter one is.
    EXPECT_EQ(error_of([&] { Sprite::from_rows({"ab", "ab", "abc"}, legend); }),
              "sprite rows: row 2 is not 2 characters long");
}

TEST(EncodeErrors, GroupElementsAreNamed) {
    BankEncoder encoder({LineCoding::kTwoKind, ColourSource::kPal16, false, true});
    encoder.add_group({Sprite::blank(1, 1)});
    EXPECT_EQ(error_of([&] {
                  // Empty elements count towards the numbering, so the bad sprite is element 2
                  // although it's the only sprite in the group. The valid group added before it
                  // makes this group 1.
                  encoder.add_group({std::nullopt, std::nullopt, Sprite::blank(2, 0)});
              }),
              "group 1 element 2: empty sprite (2 x 0); use an empty slot instead");
}

TEST(EncodeErrors, LayoutMisuse) {
    // This combination is refused by the constructor itself, before any sprite is added.
    EXPECT_EQ(error_of([] {
                  BankEncoder({LineCoding::kTwoKind, ColourSource::kPal16, true, true});
              }),
              "bank layout: default positions in a two-level bank");
    BankEncoder single({LineCoding::kTwoKind, ColourSource::kPal16});
    // The layout decides, not the content: even a group without elements is refused in a
    // single-level bank.
    EXPECT_EQ(error_of([&] { single.add_group({}); }),
              "add_group: not for a single-level bank");
    BankEncoder two({LineCoding::kTwoKind, ColourSource::kPal16, false, true});
    EXPECT_EQ(error_of([&] { two.add_sprite(Sprite::blank(1, 1)); }),
              "add_sprite: not for a two-level bank");
    EXPECT_EQ(error_of([&] { two.add_empty_slot(); }), "add_empty_slot: not for a two-level bank");
}

TEST(EncodeErrors, PaletteWidth) {
    BankEncoder pal16({LineCoding::kTwoKind, ColourSource::kPal16});
    // Only the setter runs inside error_of, so the mismatch has to be reported at that call and
    // not left until build. A bank with the other entry width and a bank without a palette get
    // different messages.
    EXPECT_EQ(error_of([&] { pal16.set_palette32({}); }),
              "palette: 32-bit entries for a bank with the other palette width");
    BankEncoder direct({LineCoding::kTwoKind, ColourSource::kDirect32});
    EXPECT_EQ(error_of([&] { direct.set_palette16({}); }),
              "palette: 16-bit entries for a bank without a palette");
}

}  // namespace
