// Where each source column's samples start on a scaled row: a worked
// enlargement, and every form of the build against its definition.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "draw/zoom_walker.h"

namespace {

using sprdll::draw::ColumnStarts;

// 1.5x: samples at 0x8000 + j * 0xAAAA fall in columns 0 1 1 2 3 3.
TEST(ColumnStarts, WorkedEnlargement) {
    ColumnStarts s;
    ASSERT_TRUE(s.build(0x8000, 0xAAAA, 6));
    EXPECT_EQ(s.end, 5u);
    const std::uint32_t first[] = {0, 1, 3, 4, 6, 6};
    const std::uint32_t offset[] = {0x8000, 0x2AAA, 0x7FFE, 0x2AA8, 0x7FFC, 0xFFFF7FFC};
    for (int c = 0; c <= 5; ++c) {
        EXPECT_EQ(s.first[c], first[c]) << "column " << c;
        EXPECT_EQ(s.offset[c], offset[c]) << "column " << c;
    }
}

// first[c]: samples before column c's left edge; offset[c]: from that edge
// to the next sample (modulo 2^32, also past the row's last sample).
struct Case {
    std::uint32_t sample, step, columns;
};

TEST(ColumnStarts, EveryColumnAsDefined) {
    const Case cases[] = {
        {0, 0x10000, 1},        {0, 0x10000, 300},     {0x8000, 0x8000, 9},
        {0x8000, 0xAAAA, 384},  {0, 0xFFFF, 200},      {0x31234, 0x5555, 100},
        {0x2FFFF, 1, 5},        {0xFFFF, 0x10000, 17}, {0x9000, 0xC000, 3},
        {0x1234, 0x18000, 40},  {0x50000, 0x30000, 7}, {0, 0x10001, 64},
        {0x7FFF, 0xF000, 1},    {0x4000, 0x20000, 1},
    };
    for (const Case& k : cases) {
        ColumnStarts s;
        ASSERT_TRUE(s.build(k.sample, k.step, k.columns)) << k.sample << " " << k.step;
        const std::uint64_t stop = k.sample + std::uint64_t{k.columns} * k.step;
        ASSERT_EQ(s.end, ((stop - 1) >> 16) + 1);
        for (std::uint32_t c = 0; c <= s.end; ++c) {
            std::uint32_t j = 0;
            while (j < k.columns && k.sample + std::uint64_t{j} * k.step < (std::uint64_t{c} << 16)) ++j;
            const auto off = static_cast<std::uint32_t>(k.sample + std::uint64_t{j} * k.step -
                                                        (std::uint64_t{c} << 16));
            EXPECT_EQ(s.first[c], j) << "sample " << k.sample << " step " << k.step << " column " << c;
            EXPECT_EQ(s.offset[c], off) << "sample " << k.sample << " step " << k.step << " column " << c;
        }
    }
}

TEST(ColumnStarts, RefusesRowsOfTooManyColumns) {
    ColumnStarts s;
    EXPECT_FALSE(s.build(0, 0x10000, ColumnStarts::kMaxColumns + 1));
    EXPECT_TRUE(s.build(0, 0x10000, ColumnStarts::kMaxColumns));
}

}  // namespace
