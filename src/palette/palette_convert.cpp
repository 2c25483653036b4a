// Conversion of a bank's palette from its stored form into the host's
// 16-bit pixel layout. Shift counts are taken modulo 32.
#include "palette/palette_area.h"
#include "palette/palette_services.h"
#include "palette/pixel_layout.h"

namespace sprdll::palette {

namespace {

// Blue is formed in 8 bits: a blue position that moves bits above bit 7
// loses them. Green and red are shifted on 32 bits.
std::uint32_t rgb888_pixel(std::uint32_t entry, const PixelLayout& l) {
    const std::uint32_t b = entry & 0xFFu;
    const std::uint32_t g = (entry >> 8) & 0xFFu;
    const std::uint32_t r = (entry >> 16) & 0xFFu;
    const std::uint32_t blue = low8(shl32(shr32(b, l.blue.loss), l.blue.position));
    const std::uint32_t green = shl32(shr32(g, l.green.loss), l.green.position);
    const std::uint32_t red = shl32(shr32(r, l.red.loss), l.red.position);
    return blue | green | red;
}

// A 5-bit field (6-bit for red) widened to 8 - loss bits, in 8 bits: a loss
// of 3 keeps it, 2 adds a low 0 bit, above 3 the count wraps and empties it.
std::uint32_t widen(std::uint32_t field, std::uint32_t loss) {
    return low8(shl32(field, 3u - loss));
}

// Red is joined to green's bits above bit 7 before its shift; that only
// shows when the red position is 1 to 7.
std::uint32_t rgb555_pixel(std::uint32_t e, const PixelLayout& l) {
    const std::uint32_t blue = low8(shl32(widen(e & 31u, l.blue.loss), l.blue.position));
    const std::uint32_t green = shl32(widen((e >> 5) & 31u, l.green.loss), l.green.position);
    const std::uint32_t red_field = widen((e >> 10) & 63u, l.red.loss);
    const std::uint32_t red = shl32((green & ~0xFFu) | red_field, l.red.position);
    return (blue | green | red) & 0xFFFFu;
}

}  // namespace

void convert_rgb888_palette(void* bank) {
    PaletteArea area(bank);
    // Only a 32-bit palette in its stored form: converting twice would
    // read pixels as colours, and a smaller area would spill over the index.
    if (!area.has(bank::kPal32) || area.has(bank::kPalConv)) return;
    const PixelLayout layout = current_layout();
    std::uint8_t* p = area.entries();
    for (std::size_t i = 0; i < kEntries; ++i, p += 4) {
        const std::uint32_t v = rgb888_pixel(load_u32(p), layout);
        store_u32(p, v | (v << 16));  // working and base colour alike
    }
    area.set_flags(area.flags() | bank::kPalConv);
}

void convert_rgb555_palette(void* bank) {
    PaletteArea area(bank);
    // Only a 16-bit palette: 512 bytes of 2-byte entries.
    if ((area.flags() & kPaletteBits) != bank::kPal16) return;
    const PixelLayout layout = current_layout();
    std::uint8_t* p = area.entries();
    for (std::size_t i = 0; i < kEntries; ++i, p += 2) {
        store_u16(p, static_cast<std::uint16_t>(rgb555_pixel(load_u16(p), layout)));
    }
}

}  // namespace sprdll::palette
