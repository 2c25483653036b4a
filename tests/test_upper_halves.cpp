// A drawing routine of a set built for AVX returns with the upper halves
// of the vector registers as clear as it found them: code built without
// AVX that runs next (the caller's own, or the shared placement of the
// next sprite) would otherwise pay for its legacy SSE instructions.
// Sprites with bare lines above and below what they cover (their counts
// once returned with the halves set), at 16 and 32 bpp, plain and scaled,
// drawn by every such set the processor runs.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "bank/bank_view.h"
#include "core/state.h"
#include "draw/dispatch_tables.h"
#include "draw/routine_set.h"
#include "isa_support.h"
#include "sprdll/encoder/bank_encoder.h"
#include "test_support.h"

namespace {

using sprdll::core::Isa;
using sprdll::encoder::BankEncoder;
using sprdll::encoder::BankLayout;
using sprdll::encoder::BlendColours;
using sprdll::encoder::ColourSource;
using sprdll::encoder::LineCoding;
using sprdll::encoder::Pixel;
using sprdll::encoder::Sprite;

#if defined(__x86_64__)
constexpr int kRegisters = 16;
#else
constexpr int kRegisters = 8;
#endif

// Every upper half of ymm0 .. ymm(kRegisters - 1) to zero, as a caller
// built without AVX leaves them; the lower halves keep their values.
void clear_upper_halves() { asm volatile("vzeroupper"); }

// The upper halves of ymm0 .. ymm(kRegisters - 1), 16 bytes each.
std::array<std::uint8_t, 16 * kRegisters> upper_halves() {
    std::array<std::uint8_t, 16 * kRegisters> u{};
    asm volatile(
        "vextracti128 $1, %%ymm0, 0(%0)\n\tvextracti128 $1, %%ymm1, 16(%0)\n\t"
        "vextracti128 $1, %%ymm2, 32(%0)\n\tvextracti128 $1, %%ymm3, 48(%0)\n\t"
        "vextracti128 $1, %%ymm4, 64(%0)\n\tvextracti128 $1, %%ymm5, 80(%0)\n\t"
        "vextracti128 $1, %%ymm6, 96(%0)\n\tvextracti128 $1, %%ymm7, 112(%0)\n\t"
#if defined(__x86_64__)
        "vextracti128 $1, %%ymm8, 128(%0)\n\tvextracti128 $1, %%ymm9, 144(%0)\n\t"
        "vextracti128 $1, %%ymm10, 160(%0)\n\tvextracti128 $1, %%ymm11, 176(%0)\n\t"
        "vextracti128 $1, %%ymm12, 192(%0)\n\tvextracti128 $1, %%ymm13, 208(%0)\n\t"
        "vextracti128 $1, %%ymm14, 224(%0)\n\tvextracti128 $1, %%ymm15, 240(%0)\n\t"
#endif
        :
        : "r"(u.data())
        : "memory");
    return u;
}

// A 40 x 40 sprite of a disc of 12 lines in the middle, 14 bare lines above
// and below.
std::vector<std::uint8_t> banded_bank(ColourSource source) {
    BankEncoder encoder(BankLayout{LineCoding::kTwoKind, source, false, false, BlendColours::kStored});
    if (source == ColourSource::kPal32) {
        std::array<std::uint32_t, 256> palette{};
        for (std::uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010203u;
        encoder.set_palette32(palette);
    }
    Sprite s = Sprite::blank(40, 40);
    for (std::size_t y = 14; y < 26; ++y) {
        for (std::size_t x = 8; x < 32; ++x) s.at(x, y) = Pixel::opaque(static_cast<std::uint32_t>(x * 7 + y) & 0xFFu);
    }
    encoder.add_sprite(s);
    return encoder.build();
}

TEST(UpperHalves, StayClearAcrossAnAvxSetsRoutine) {
    const std::array<std::uint8_t, 16 * kRegisters> clear{};
    struct Case {
        ColourSource source;
        int mode;  // 0: 16-bit pixels, 1: 32-bit
    };
    const Case cases[] = {{ColourSource::kDirect16, 0}, {ColourSource::kDirect32, 1}, {ColourSource::kPal32, 1}};
    bool ran = false;
    for (const Isa isa : sprdll_test::vector_isas()) {
        if (isa == Isa::kSse2) continue;
        ran = true;
        const sprdll::draw::RoutineSet& set = sprdll::draw::routine_set(isa);
        for (const Case& c : cases) {
            sprdll_test::init_mode(c.mode == 0 ? 0 : 2);
            const auto bytes = banded_bank(c.source);
            const sprdll::bank::BankView view(bytes.data());
            const auto record = sprdll::bank::record_at(view, view.entry(0)).record;
            const std::uint32_t format = sprdll::draw::decode_format(view.flags());
            std::vector<std::uint32_t> frame(64 * 64, 0x5A5A5A5Au);
            const TargetSurface target{frame.data(), 64, 0, 64, 0, 64};
            clear_upper_halves();
            set.plain[c.mode][format](record.header(), target, view.palette(), 4, 4, sprdll::core::tables());
            EXPECT_EQ(upper_halves(), clear) << sprdll::core::isa_name(isa) << " plain, source "
                                             << static_cast<int>(c.source);
            if (c.source == ColourSource::kDirect32) continue;  // no scaled member
            clear_upper_halves();
            set.zoom[c.mode][format](record.header(), target, view.palette(), 4, 4, sprdll::core::tables(), 60,
                                     50);
            EXPECT_EQ(upper_halves(), clear) << sprdll::core::isa_name(isa) << " scaled, source "
                                             << static_cast<int>(c.source);
        }
    }
    if (!ran) GTEST_SKIP() << "this processor has no AVX set";
}

}  // namespace
