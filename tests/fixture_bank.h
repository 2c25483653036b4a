// Banks laid out byte by byte from explicit line bytes, for tests that must
// pin down exact encodings (records as drawing tests describe them, laid
// out by bank_image_builder.h).
#pragma once

#include <cstdint>
#include <vector>

namespace sprdll_test {

using Bytes = std::vector<std::uint8_t>;

// One line of a direct-colour record: its pixel stream and control stream.
struct DirectLineBytes {
    Bytes colours;
    Bytes control;
};

// The record's height is the number of its lines.
struct FixtureRecord {
    std::uint16_t width = 1;
    std::int16_t hot_x = 0;
    std::int16_t hot_y = 0;
    std::uint16_t default_x = 0;  // written when the bank has default positions
    std::uint16_t default_y = 0;
    std::vector<Bytes> lines;                // paletted lines
    std::vector<DirectLineBytes> direct;     // direct-colour lines
    bool empty = false;                      // an empty index slot
};

// flags, palette bytes (512 or 1024 or none) and records in index order.
// Direct-colour records place their control streams after the last line.
Bytes fixture_bank(std::uint32_t flags, const Bytes& palette,
                   const std::vector<FixtureRecord>& records);

// A two-level bank: groups of elements (empty elements as empty records).
Bytes fixture_spw_bank(std::uint32_t flags, const Bytes& palette,
                       const std::vector<std::vector<FixtureRecord>>& groups);

// 256 16-bit or 32-bit entries, little-endian.
Bytes palette16(const std::vector<std::uint16_t>& first_entries);
Bytes palette32(const std::vector<std::uint32_t>& first_entries);

}  // namespace sprdll_test
