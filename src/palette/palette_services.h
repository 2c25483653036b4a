// Palette conversion, save and restore, recolouring and darkening. Every
// service writes inside the bank's palette area (and the flags word) only.
#pragma once

#include <cstdint>

namespace sprdll::palette {

// 32-bit blue, green, red entries to 16-bit pixels in the host's layout,
// held in both halves of each entry; marks the palette converted.
void convert_rgb888_palette(void* bank);
// 16-bit 5:5:5 entries to 16-bit pixels in the host's layout.
void convert_rgb555_palette(void* bank);

// Palette into a save area: 512 bytes for a 16-bit palette, 1024 for a
// 32-bit one (base colours zero-extended once converted).
void save_palette(const void* bank, void* save_area);
// Save area (or, with a null source, the bank's own base colours) back into
// the palette.
void restore_palette(void* bank, const void* source);

// Tints the last `count` entries with (red, green, blue), keeping each
// entry's brightness.
void tint_palette(void* bank, const void* source, std::uint32_t count, std::uint32_t red,
                  std::uint32_t green, std::uint32_t blue);
// Darkens all entries by a level through the fade tables.
void shade_palette(void* bank, std::uint32_t level, const void* source);

}  // namespace sprdll::palette
