// Banks in each palette form for the palette scenarios, and the host
// buffers those calls read and write: save areas and source palettes,
// seeded and guarded.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "digest.h"
#include "exports.h"
#include "random.h"
#include "test_bank.h"

namespace conformance {

enum class PaletteForm {
    kPal16,           // 5:5:5 entries as stored
    kPal16Converted,  // after SPR_CONVPAL32
    kPal32,           // 8-bit channels as stored
    kPal32Converted,  // after SPR_CONVPAL16: working and base colours
    kBothBits,        // a 32-bit palette whose flags carry the 16-bit bit too
    kNone,            // direct colours, no palette area
};

inline constexpr std::array<PaletteForm, 6> kPaletteForms{
    PaletteForm::kPal16, PaletteForm::kPal16Converted, PaletteForm::kPal32,
    PaletteForm::kPal32Converted, PaletteForm::kBothBits, PaletteForm::kNone,
};

// A one-level bank of four-kind lines with its palette in that form; the
// converted forms are made by the library's own conversion calls, so
// scenarios using them need SPR_CONVPAL16 and SPR_CONVPAL32.
TestBank palette_bank(const Api& api, Random& r, PaletteForm form);

// 1024 bytes, room for any palette, between two guards; all seeded.
class PaletteBuffer {
public:
    explicit PaletteBuffer(Random& r);
    std::uint8_t* data() { return bytes_.data() + kGuardBytes; }
    void add_to(Digest& d) const { d.add_bytes(bytes_); }

private:
    static constexpr std::size_t kGuardBytes = 32;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace conformance
