// Banks for the palette tests: a palette of chosen entries, followed by a
// count, an index and one record that no palette service may touch, all
// inside guard bands.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

#include "bank/bank_flags.h"
#include "bank_image_builder.h"
#include "core/bytes.h"
#include "core/state.h"
#include "sprdll.h"
#include "test_support.h"

namespace sprdll_test {

using Options = std::array<std::uint8_t, 7>;

// Start-up with any option bytes, from the load-time state.
inline void init_options(const Options& options) {
    sprdll::core::reset_state_for_tests();
    SprDll_Init("Pentium", options.data());
}

inline Bytes palette16(const std::function<std::uint16_t(std::size_t)>& entry) {
    Bytes out(512);
    for (std::size_t i = 0; i < 256; ++i) sprdll::store_u16(out.data() + 2 * i, entry(i));
    return out;
}

inline Bytes palette32(const std::function<std::uint32_t(std::size_t)>& entry) {
    Bytes out(1024);
    for (std::size_t i = 0; i < 256; ++i) sprdll::store_u32(out.data() + 4 * i, entry(i));
    return out;
}

// Distinct 16-bit values, and distinct 32-bit entries whose halves differ.
inline std::uint16_t varied16(std::size_t i) {
    return static_cast<std::uint16_t>(i * 0x0101u ^ 0x5A3Cu);
}
inline std::uint32_t varied32(std::size_t i) {
    return (static_cast<std::uint32_t>(varied16(i)) << 16) | (varied16(255 - i) ^ 0x0F0Fu);
}

class PaletteBank {
public:
    PaletteBank(std::uint32_t flags, const Bytes& palette)
        : original_(one_level_bank(flags, {blank_sprite(2, 2)}, palette)), image_(original_) {}

    void* data() { return image_.data(); }
    Bytes image() const { return image_.image(); }
    const Bytes& original() const { return original_; }
    std::uint32_t flags() const { return word32(0); }
    std::uint16_t entry16(std::size_t i) const { return sprdll::load_u16(image_.data() + 4 + 2 * i); }
    std::uint32_t entry32(std::size_t i) const { return word32(4 + 4 * i); }
    Bytes palette_bytes(std::size_t size) const { return slice(image(), 4, size); }

    // Everything after the palette area as built, guards included. The
    // flags word is checked by the caller.
    ::testing::AssertionResult outside_palette_intact() const {
        if (!image_.guards_intact()) return ::testing::AssertionFailure() << "guard bytes changed";
        const std::size_t end = sprdll::bank::count_offset(sprdll::load_u32(original_.data()));
        const Bytes now = image();
        return same_bytes(slice(now, end, now.size() - end),
                          slice(original_, end, original_.size() - end));
    }

private:
    std::uint32_t word32(std::size_t at) const { return sprdll::load_u32(image_.data() + at); }

    Bytes original_;
    GuardedImage image_;
};

inline constexpr Options kLayout565{0, 11, 3, 5, 2, 0, 3};
inline constexpr Options kLayout555{1, 10, 3, 5, 3, 0, 3};

}  // namespace sprdll_test
