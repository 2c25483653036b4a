// Copies of a palette out to a save area and back. A 16-bit palette (also
// when the 32-bit bit is set beside it) is handled as its first 512 bytes.
#include <cstring>

#include "palette/palette_area.h"
#include "palette/palette_services.h"

namespace sprdll::palette {

void save_palette(const void* bank, void* save_area) {
    const auto* base = static_cast<const std::uint8_t*>(bank);
    const std::uint32_t flags = load_u32(base);
    const std::uint8_t* entries = base + bank::kPaletteOffset;
    auto* out = static_cast<std::uint8_t*>(save_area);
    if ((flags & bank::kPal16) != 0) {
        std::memcpy(out, entries, bank::kPalette16Bytes);
    } else if ((flags & bank::kPal32) != 0) {
        if ((flags & bank::kPalConv) == 0) {
            std::memcpy(out, entries, bank::kPalette32Bytes);
            return;
        }
        for (std::size_t i = 0; i < kEntries; ++i) {
            store_u32(out + 4 * i, base_colour(load_u32(entries + 4 * i)));
        }
    }
}

void restore_palette(void* bank, const void* source) {
    const PaletteArea area(bank);
    const std::uint8_t* from = area.source_or_own(source);
    std::uint8_t* entries = area.entries();
    if (area.has(bank::kPal16)) {
        std::memmove(entries, from, bank::kPalette16Bytes);
    } else if (area.has(bank::kPal32)) {
        if (!area.has(bank::kPalConv)) {
            std::memmove(entries, from, bank::kPalette32Bytes);
            return;
        }
        // Working colours only; the base colours stay.
        for (std::size_t i = 0; i < kEntries; ++i) {
            store_u16(entries + 4 * i, load_u16(from + 4 * i));
        }
    }
}

}  // namespace sprdll::palette
