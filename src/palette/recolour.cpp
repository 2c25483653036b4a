// Tinting and darkening a palette of 16-bit pixels in the host's layout.
// Both read a source with the palette's own stride, use its low 16 bits per
// entry and write only 16-bit entries or working colours.
#include <algorithm>

#include "core/tables.h"
#include "palette/palette_area.h"
#include "palette/palette_services.h"
#include "palette/pixel_layout.h"

namespace sprdll::palette {

namespace {

using core::kLevelMask;  // a 5-bit channel level

struct Tint {
    std::uint32_t red;
    std::uint32_t green;
    std::uint32_t blue;
    // Largest channel plus one. Formed on 32 bits, so a channel of 255
    // divides by 256 rather than by zero.
    std::uint32_t divisor;
};

Tint make_tint(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    const std::uint32_t r = low8(red), g = low8(green), b = low8(blue);
    return {r, g, b, std::max({r, g, b}) + 1u};
}

// Each channel of the tint scaled by the entry's brightest 5-bit level.
// Blue lands at bit 0 and green at bit pR - pG, whatever pB and pG are.
std::uint32_t tinted_pixel(std::uint32_t v, const Tint& t, const PixelLayout& l) {
    const std::uint32_t green_shift = l.red.position - l.green.position;
    const std::uint32_t lb = shr32(v, l.blue.position) & kLevelMask;
    const std::uint32_t lg = shr32(v, green_shift) & kLevelMask;
    const std::uint32_t lr = shr32(v, l.red.position) & kLevelMask;
    const std::uint32_t i = std::max({lb, lg, lr});
    const std::uint32_t blue = t.blue * i / t.divisor;
    const std::uint32_t green = t.green * i / t.divisor;
    const std::uint32_t red = t.red * i / t.divisor;
    return blue | shl32(green, green_shift) | shl32(red, l.red.position);
}

}  // namespace

void tint_palette(void* bank, const void* source, std::uint32_t count, std::uint32_t red,
                  std::uint32_t green, std::uint32_t blue) {
    const PaletteArea area(bank);
    if (!area.has_palette()) return;
    const std::uint8_t* from = area.source_or_own(source);
    std::uint8_t* entries = area.entries();
    const std::size_t stride = area.has(bank::kPal16) ? 2 : 4;
    // The last `count` entries; more than the palette holds means all.
    const std::size_t first = kEntries - std::min<std::size_t>(count, kEntries);
    const Tint tint = make_tint(red, green, blue);
    const PixelLayout layout = current_layout();
    for (std::size_t i = first; i < kEntries; ++i) {
        const std::uint32_t v = load_u16(from + stride * i);
        store_u16(entries + stride * i, static_cast<std::uint16_t>(tinted_pixel(v, tint, layout)));
    }
}

void shade_palette(void* bank, std::uint32_t level, const void* source) {
    const PaletteArea area(bank);
    if (!area.has_palette()) return;
    const std::uint8_t* from = area.source_or_own(source);
    std::uint8_t* entries = area.entries();
    const std::size_t stride = area.has(bank::kPal32) ? 4 : 2;
    // The fade tables have 32 rows: a level is taken modulo 32.
    const std::uint32_t row = level & kLevelMask;
    for (std::size_t i = 0; i < kEntries; ++i) {
        const std::uint32_t v = load_u16(from + stride * i);
        store_u16(entries + stride * i, static_cast<std::uint16_t>(core::fade(row, v)));
    }
}

}  // namespace sprdll::palette
