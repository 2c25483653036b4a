// A small bank that every drawing call accepts in every mode: flags 0x078
// (32-bit palette, palette indices in the lines, four-kind lines with level
// shades). Two index slots: sprite 0, then an empty slot. Sprite 0 is 8 x 3
// pixels with its hot spot at (1, 1) and every run kind:
//   line 0: blend 2, copy 2, shade 3
//   line 1: skip 1, copy 3
//   line 2: shade 2, blend 1, skip 2, copy 1
// Indices, levels and palette entries come from the seed.
#pragma once

#include <cstdint>
#include <vector>

#include "bank_bytes.h"
#include "random.h"

namespace conformance {

inline constexpr std::uint32_t kProbeBankFlags = 0x078;
inline constexpr std::uint32_t kProbeBankSprites = 2;
inline constexpr std::uint32_t kProbeSpriteWidth = 8;
inline constexpr std::uint32_t kProbeSpriteHeight = 3;
inline constexpr std::int32_t kProbeHotX = 1;
inline constexpr std::int32_t kProbeHotY = 1;

namespace probe_detail {

// Four-kind control bytes: the run length minus one above a 1- to 3-bit code.
inline std::vector<std::vector<std::uint8_t>> probe_lines(Random& r) {
    return {
        {0x0A, r.level(), r.byte(), r.level(), r.byte(),  // blend 2 (line start .....010)
         0x07, r.byte(), r.byte(),                        // copy 2 (after blend ......11)
         0x12, r.level(),                                 // shade 3 (after copy .....010)
         0x02},                                           // end (after shade ......10)
        {0x01,                                            // skip 1 (line start .......1)
         0x10, r.byte(), r.byte(), r.byte(),              // copy 3 (after skip .....000)
         0x00},                                           // end (after copy .....000)
        {0x0E, r.level(),                                 // shade 2 (line start .....110)
         0x01, r.level(), r.byte(),                       // blend 1 (after shade ......01)
         0x05,                                            // skip 2 (after blend ......01)
         0x00, r.byte(),                                  // copy 1 (after skip .....000)
         0x00},                                           // end (after copy .....000)
    };
}

}  // namespace probe_detail

inline std::vector<std::uint8_t> make_probe_bank(std::uint32_t seed) {
    Random r(seed);
    std::vector<std::uint8_t> bank;
    put_u32(bank, kProbeBankFlags);
    for (int i = 0; i < 256; ++i) put_u32(bank, r.next() & 0x00FFFFFFu);  // 0x00RRGGBB
    put_u32(bank, kProbeBankSprites);
    put_u32(bank, 4 * kProbeBankSprites);  // sprite 0 right after the index
    put_u32(bank, 0);                      // empty slot

    const auto lines = probe_detail::probe_lines(r);
    put_u16(bank, kProbeSpriteWidth);
    put_u16(bank, kProbeSpriteHeight);
    put_u16(bank, static_cast<std::uint32_t>(kProbeHotX));
    put_u16(bank, static_cast<std::uint32_t>(kProbeHotY));
    std::uint32_t offset = 0;
    for (const auto& line : lines) {
        put_u32(bank, offset);
        offset += static_cast<std::uint32_t>(line.size());
    }
    for (const auto& line : lines) bank.insert(bank.end(), line.begin(), line.end());
    return bank;
}

}  // namespace conformance
