// Bad input: one line naming the file and the fault, a documented exit
// code, and no output file (nor a temporary) left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "png_io.h"
#include "tool_runner.h"

namespace {

using sprtool::Bytes;
using sprtool::Image;
using sprtool_test::ToolFolder;

// Sets alpha alone; the colour bytes stay as the Image constructor leaves them.
Image solid(std::uint32_t w, std::uint32_t h) {
    Image image(w, h);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i + 3] = 255;
    return image;
}

// 300 colours, all opaque.
Image many_colours() {
    // The 300 pixels take 20 red values in steps of 12 and 15 green values in steps of 16, one
    // pair each. Both steps exceed 8, the width of a 5-bit level, so no two colours merge in a
    // 16-bit palette.
    Image image = solid(30, 10);
    for (std::uint32_t i = 0; i < 300; ++i) {
        image.rgba[4 * i] = static_cast<std::uint8_t>(i % 20 * 12);  // distinct in 16 bits too
        image.rgba[4 * i + 1] = static_cast<std::uint8_t>(i / 20 * 16);
    }
    return image;
}

struct ErrorCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* command;
    // In the cases below, 1 stands for an input that cannot be read or encoded, 2 for a bad
    // option, 3 for an invalid bank and 4 for an output that cannot be written.
    int exit_code;
    const char* message;  // the line after "sprtool: ", or how it starts when it ends in '*'
    const char* output;   // must not exist afterwards
};

// GoogleTest finds this by argument lookup and prints the case by name; without it, a failure
// would show the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class SprtoolErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SprtoolErrors, OneLineNamingTheFileAndNoOutput) {
    const ErrorCase& c = GetParam();
    ToolFolder dir;
    dir.write("ok.png", solid(4, 4));
    dir.write("many.png", many_colours());
    dir.write("wide.png", solid(65536, 1));
    dir.write_bytes("text.png", {'h', 'e', 'l', 'l', 'o', '\n'});
    Bytes png = sprtool::encode_png(solid(16, 16));
    // Half of the file still holds the 8-byte PNG signature, so the tool must report damage and
    // not "not a PNG file".
    png.resize(png.size() / 2);
    dir.write_bytes("truncated.png", png);
    ASSERT_EQ(dir.run("encode -o good.spr ok.png").exit_code, 0);
    Bytes bad = sprtool::read_file(dir.path("good.spr"));
    bad[0] = 0x40;  // indexed colours, but no line coding
    dir.write_bytes("bad.spr", bad);
    // Taken once all inputs exist, good.spr included, so that any difference after the run comes
    // from the command under test.
    const auto before = dir.files();

    const auto r = dir.run(c.command);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    std::string want = std::string("sprtool: ") + c.message;
    // The "sprtool: " prefix keeps want from being empty here, whatever the message.
    if (want.back() == '*') {
        want.pop_back();
        EXPECT_EQ(r.err.rfind(want, 0), 0u) << r.err;
        // The first line break must be the last character. Empty output would pass this line, as
        // both sides are then npos, but it fails the prefix check above.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
    } else {
        EXPECT_EQ(r.err, want + "\n");
    }
    EXPECT_FALSE(dir.exists(c.output));
    auto after = dir.files();
    // Catches what the check on c.output cannot: a temporary under another name, or an input that
    // was removed.
    EXPECT_EQ(after, before) << "files appeared or vanished";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SprtoolErrors,
    ::testing::Values(
        ErrorCase{"MissingFile", "encode -o out.spr ok.png missing.png", 1,
                  "missing.png: cannot open: No such file or directory", "out.spr"},
        ErrorCase{"NotPng", "encode -o out.spr text.png", 1, "text.png: not a PNG file",
                  "out.spr"},
        ErrorCase{"TruncatedPng", "encode -o out.spr truncated.png", 1,
                  "truncated.png: damaged or truncated PNG: *", "out.spr"},
        ErrorCase{"TooManyColours", "encode -o out.spr --source pal32 many.png", 1,
                  "many.png: the images have 300 colours, more than a 256-entry palette holds "
                  "(use --quantise or a direct --source)",
                  "out.spr"},
        ErrorCase{"TooWide", "encode -o out.spr wide.png", 1,
                  "wide.png: 65536 x 1 pixels: sprites are at most 65535 x 65535", "out.spr"},
        ErrorCase{"OutputFolderMissing", "encode -o nowhere/out.spr ok.png", 4,
                  "nowhere/out.spr: cannot write: No such file or directory", "nowhere/out.spr"},
        ErrorCase{"OutputIsAFolder", "encode -o . ok.png", 4,
                  ".: cannot write: is a folder", "out.spr"},
        ErrorCase{"InvalidBankInfo", "info bad.spr", 3,
                  "bad.spr: invalid bank: *",
                  "out.spr"},
        ErrorCase{"InvalidBankRender", "render -o out.png bad.spr", 3,
                  "bad.spr: invalid bank: *",
                  "out.png"},
        ErrorCase{"InvalidBankExtract", "extract -o out bad.spr", 3,
                  "bad.spr: invalid bank: *",
                  "out"},
        ErrorCase{"BadOption", "render -o out.png --at 1 good.spr", 2,
                  "--at: expected 2 numbers from -2147483648 to 2147483647 separated by commas, "
                  "got '1'",
                  "out.png"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// A bad file must not stop the run: each file gets its line on standard output, in argument order.
// With an invalid bank and a missing file together, the exit code is 3.
TEST(SprtoolValidate, OneLinePerFileAndExitCode) {
    ToolFolder dir;
    dir.write("ok.png", solid(4, 4));
    ASSERT_EQ(dir.run("encode -o good.spr ok.png").exit_code, 0);
    Bytes bad = sprtool::read_file(dir.path("good.spr"));
    bad[0] = 0x40;
    dir.write_bytes("bad.spr", bad);
    auto r = dir.run("validate good.spr");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "good.spr: valid\n");
    r = dir.run("validate good.spr bad.spr missing.spr");
    EXPECT_EQ(r.exit_code, 3);
    const std::string invalid = "bad.spr: invalid bank: ";
    ASSERT_EQ(r.out.rfind("good.spr: valid\n" + invalid, 0), 0u) << r.out;
    // "good.spr: valid" and its line break take 16 characters, so the search starts inside the
    // second line, after the fixed part. The wording of the fault is skipped, and the rest must be
    // exactly the third line.
    const std::size_t next = r.out.find('\n', 16 + invalid.size());
    EXPECT_EQ(r.out.substr(next + 1), "missing.spr: cannot open: No such file or directory\n");
}

TEST(SprtoolQuantise, FitsManyColoursIntoAPalette) {
    ToolFolder dir;
    dir.write("many.png", many_colours());
    for (const char* source : {"pal32", "pal16"}) {
        const auto r = dir.run(std::string("encode -o q.spr --quantise --source ") + source +
                               " many.png");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::size_t at = r.out.find(" of 300 colours)");
        ASSERT_NE(at, std::string::npos) << r.out;
        // Reads the number between the last "(" before the match and " of 300 colours)"; stoi
        // stops at the space.
        const int kept = std::stoi(r.out.substr(r.out.rfind('(', at) + 1));
        EXPECT_LE(kept, 256) << r.out;
        // The palette size sets the upper limit; this lower one fails a quantiser that merges far
        // more colours than it has to.
        EXPECT_GE(kept, 200) << r.out;
        EXPECT_EQ(dir.run("validate q.spr").exit_code, 0);
    }
}

}  // namespace
