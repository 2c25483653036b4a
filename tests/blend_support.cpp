/*
 * Runs one blended sprite line through the library and checks every pixel of a small target
 * against the expected result. A case names its call, flags, palette colour and line bytes; from
 * these a one-record bank is built, the target row is preset, and the call is dispatched by its
 * kind. The pixel type follows the mode, which is set first. Small helpers supply the encoded
 * lines and the call arguments.
 */
#include "blend_support.h"

#include <gtest/gtest.h>

#include "target_fixture.h"
#include "test_support.h"

namespace sprdll_test {

BlendArgs trs(std::uint32_t opacity) { return {BlendCall::kTrs, opacity}; }
BlendArgs trs50() { return {BlendCall::kTrs50}; }
BlendArgs alpha() { return {BlendCall::kAlpha}; }
BlendArgs lighten(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return {BlendCall::kLighten, r, g, b};
}
BlendArgs shadow(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return {BlendCall::kShadow, r, g, b};
}

const char* call_name(BlendCall call) {
    switch (call) {
    case BlendCall::kTrs: return "trs";
    case BlendCall::kTrs50: return "trs50";
    case BlendCall::kAlpha: return "alpha";
    case BlendCall::kLighten: return "lighten";
    case BlendCall::kShadow: return "shadow";
    }
    return "?";
}

std::int32_t blend_draw(const BlendArgs& args, const void* bank, const TargetSurface* target,
                        std::int32_t x, std::int32_t y, std::uint32_t index) {
    switch (args.call) {
    case BlendCall::kTrs: return AFF_SPRTRS(bank, target, x, y, index, args.a);
    case BlendCall::kTrs50: return AFF_SPRTRS50(bank, target, x, y, index);
    case BlendCall::kAlpha: return AFF_SPRALPHA(bank, target, x, y, index);
    case BlendCall::kLighten: return AFF_SPRECL(bank, target, x, y, index, args.a, args.b, args.c);
    case BlendCall::kShadow: return AFF_SPROMB(bank, target, x, y, index, args.a, args.b, args.c);
    }
    // Reached only for a value outside the enum; expect_row requires 1, so such a case fails.
    return -1;
}

// The 32-bit flag is tested first, so with both palette flags set the block has 32-bit entries.
// For 16-bit entries the colours are cut to their low 16 bits.
Bytes palette_for_flags(std::uint32_t flags, std::uint32_t colour, std::uint32_t other) {
    if (flags & SPRF_PAL32) {
        std::vector<std::uint32_t> entries(256, other);
        entries[1] = colour;
        return palette32(entries);
    }
    if (flags & SPRF_PAL16) {
        std::vector<std::uint16_t> entries(256, static_cast<std::uint16_t>(other));
        entries[1] = static_cast<std::uint16_t>(colour);
        return palette16(entries);
    }
    return {};
}

// SPRF_INDEXED wins: a bank that also has a direct-colour flag still counts as paletted.
bool is_direct(std::uint32_t flags) {
    return (flags & (SPRF_DIRECT16 | SPRF_DIRECT32)) != 0 && (flags & SPRF_INDEXED) == 0;
}

Bytes pixel_stream(std::uint32_t flags, std::size_t n) {
    const std::size_t bytes = (flags & SPRF_DIRECT32) ? 4 : 2;
    return Bytes(n * bytes, 0xEE);
}

Bytes copy_line(std::uint8_t n) {
    // Every byte starts as 1, the palette index of the run; only the code in front and the end
    // code behind are replaced.
    Bytes b(std::size_t{n} + 2, 1);
    // For n = 3 this is (2 << 3) | 4 = 0x14. At n = 32 it is 0xFC; a larger n no longer fits the
    // byte.
    b.front() = static_cast<std::uint8_t>(((n - 1) << 3) | 4);
    b.back() = 0x00;
    return b;
}

Bytes blend_line(std::uint8_t level) { return {0x02, level, 1, 0x02}; }
Bytes shade_line(std::uint8_t level) { return {0x0E, level, 0x02}; }
Bytes half_shade_line() { return {0x0E, 0x02}; }
Bytes mixed_line(std::uint8_t blend_level, std::uint8_t shade_level) {
    return {0x04, 1, 0x01, blend_level, 1, 0x00, shade_level, 0x02};
}

std::ostream& operator<<(std::ostream& os, const RowCase& c) { return os << c.name; }

namespace {

constexpr std::int32_t kWidth = 12;
constexpr std::int32_t kRow = 1;
constexpr std::int32_t kColumn = 1;

// Every palette entry but 1: a misread index shows in the result.
constexpr std::uint32_t kOtherColour = 0x3C3C3C3C;

template <class Pixel>
constexpr Pixel guard_value() {
    // A 16-bit target keeps the low half, 0x5AA5.
    return static_cast<Pixel>(0x5AA55AA5u);
}

template <class Pixel>
void expect_row_of(const RowCase& c) {
    FixtureRecord r;
    // The sprite is as wide as the expected row, so `expected` must list every pixel of the line,
    // including those the call leaves alone.
    r.width = static_cast<std::uint16_t>(c.expected.size());
    if (is_direct(c.flags)) {
        r.direct = {{pixel_stream(c.flags, c.colours), c.line}};
    } else {
        r.lines = {c.line};
    }
    const Bytes bank = fixture_bank(c.flags, palette_for_flags(c.flags, c.colour, kOtherColour), {r});
    TargetFixture<Pixel> t(kWidth, 3, kColumn, kRow, kWidth - 1, kRow + 1, guard_value<Pixel>());
    for (std::size_t i = 0; i < c.under.size(); ++i) {
        t.at(kColumn + static_cast<std::int32_t>(i), kRow) = static_cast<Pixel>(c.under[i]);
    }
    // Taken after the pixels under the sprite are set and before the call, so whatever the case
    // doesn't list is expected to stay as it was.
    const std::vector<Pixel> before = t.pixels();
    ASSERT_EQ(blend_draw(c.args, bank.data(), t.surface(), kColumn, kRow, 0), 1);
    std::vector<Pixel> want = before;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        // Row 1, column 1 of a 12-wide target: the first expected pixel is at index 13.
        want[kRow * kWidth + kColumn + i] = static_cast<Pixel>(c.expected[i]);
    }
    // Covers the whole target, so a stray write into the rows above or below, or beside the
    // sprite, fails too.
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(t.pixels()[i], want[i]) << "column " << i % kWidth << " row " << i / kWidth;
    }
}

}  // namespace

void expect_row(const RowCase& c) {
    init_mode(c.mode);
    // Modes 0 and 1 have 16-bit pixels; from 2 on they are 32-bit.
    if (c.mode >= 2) {
        expect_row_of<std::uint32_t>(c);
    } else {
        expect_row_of<std::uint16_t>(c);
    }
}

}  // namespace sprdll_test
