// Byte-channel arithmetic of the 32-bit set against a per-byte reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "draw/byte_channels.h"

namespace {

using namespace sprdll::draw;

// Recomputes packed 32-bit pixels one byte lane at a time, so that a carry or borrow leaking
// between lanes in the packed versions shows up as a mismatch. The random test takes its
// saturating references from the helper here and builds mix and scale inline, because those also
// need a weight.
std::uint32_t per_byte(std::uint32_t a, std::uint32_t b,
                       std::uint32_t (*f)(std::uint32_t, std::uint32_t)) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        out |= (f((a >> shift) & 0xFF, (b >> shift) & 0xFF) & 0xFF) << shift;
    }
    return out;
}

TEST(ByteChannels, MatchPerByteArithmeticOnRandomPixels) {
    // The fixed seed repeats the same pixels on every run, so a failure can be reproduced.
    std::mt19937 rng(1234);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t p = rng();
        const std::uint32_t q = rng();
        // Weights run from 0 to 31; 32, which would give the second pixel in full, is not tested.
        const std::uint32_t w = rng() % 32;
        ASSERT_EQ(add_saturate_channels(p, q),
                  per_byte(p, q, [](std::uint32_t a, std::uint32_t b) { return a + b > 255 ? 255u : a + b; }))
            << std::hex << p << " " << q;
        ASSERT_EQ(sub_saturate_channels(p, q),
                  per_byte(p, q, [](std::uint32_t a, std::uint32_t b) { return a > b ? a - b : 0u; }))
            << std::hex << p << " " << q;
        std::uint32_t mixed = 0;
        std::uint32_t scaled = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t a = (p >> shift) & 0xFF;
            const std::uint32_t b = (q >> shift) & 0xFF;
            // The weights sum to 32, so a lane peaks at 255 * 32 >> 5 = 255 and needs no mask. The
            // shift truncates.
            mixed |= ((a * (32 - w) + b * w) >> 5) << shift;
            scaled |= ((a * w) >> 5) << shift;
        }
        ASSERT_EQ(mix_channels(p, q, w), mixed) << std::hex << p << " " << q << " " << w;
        ASSERT_EQ(scale_channels(p, w), scaled) << std::hex << p << " " << w;
    }
}

TEST(ByteChannels, SaturationEdges) {
    EXPECT_EQ(add_saturate_channels(0xFFFFFFFF, 0x01010101), 0xFFFFFFFFu);
    // From the low byte: 80+80 clamps, 7F+80 reaches FF exactly, FF+01 clamps, and the top byte
    // stays 0 with no carry into it.
    EXPECT_EQ(add_saturate_channels(0x00FF7F80, 0x00018080), 0x00FFFFFFu);
    EXPECT_EQ(sub_saturate_channels(0x00000000, 0xFFFFFFFF), 0u);
    EXPECT_EQ(sub_saturate_channels(0x80FF0180, 0x80FE0281), 0x00010000u);
    EXPECT_EQ(mix_channels(0xFFFFFFFF, 0x00000000, 0), 0xFFFFFFFFu);  // weight 0 keeps the target
    // 255 * 31 >> 5 = 247, or F7: the top weight falls short of the full source.
    EXPECT_EQ(mix_channels(0x00000000, 0xFFFFFFFF, 31), 0xF7F7F7F7u);
}

}  // namespace
