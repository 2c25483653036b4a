// Signatures and selection rules of the blended families. Unlike plain and
// scaled drawing, they choose their member by exact flag tests, each rule
// written once here; its last slot is the refusal (the null routine, 0).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "bank/bank_flags.h"
#include "bank/line_coding.h"
#include "bank/line_layout.h"
#include "draw/routines.h"

namespace sprdll::blend {

// Strength bytes of a lighten or shadow call, each 0 to 31.
struct Strengths {
    std::uint32_t red;
    std::uint32_t green;
    std::uint32_t blue;
};

// Strength bytes of a call, masked to the tables' 32 rows.
constexpr Strengths strengths_of(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return {r & core::kLevelMask, g & core::kLevelMask, b & core::kLevelMask};
}

using TrsRoutine = draw::DrawRoutine<std::uint32_t>;  // (..., opacity)
using Trs50Routine = draw::DrawRoutine<>;
using AlphaRoutine = draw::DrawRoutine<>;
using EffectRoutine = draw::DrawRoutine<Strengths>;  // (..., strengths)

// Transparency, variable and 50 %: paletted four-kind lines with one
// palette bit, and no other bit of 0x3FE (so neither form 1, nor direct
// colours, nor both palettes).
struct TrsRule {
    static constexpr std::uint32_t kKeyBits = 0x3FE;
    static constexpr std::array<std::uint32_t, 4> kKeys = {
        bank::FourKind::kFlags | bank::Pal16::kFlags,
        bank::FourKind::kFlags | bank::Pal32::kFlags,
        bank::FourKindHalf::kFlags | bank::Pal16::kFlags,
        bank::FourKindHalf::kFlags | bank::Pal32::kFlags,
    };
    static constexpr std::size_t kSlots = kKeys.size() + 1;
    static constexpr std::size_t kReservedSlots = 1;
    static constexpr std::size_t slot(std::uint32_t flags) {
        std::size_t i = 0;
        while (i < kKeys.size() && kKeys[i] != (flags & kKeyBits)) ++i;
        return i;
    }
};
static_assert(TrsRule::kKeys[0] == 0x074 && TrsRule::kKeys[3] == 0x278);
static_assert(TrsRule::slot(0x474) == 0 && TrsRule::slot(0x076) == 4 && TrsRule::slot(0x0F4) == 4);

// Alpha, lighten and shadow read coverage only: any four-kind bank, its
// lines of indices (whatever the palette) or of the set's own direct
// colours (16-bit in the 16-bit set, 32-bit in the 32-bit set); level or
// half shades by the half-shade bit.
template <std::uint32_t kDirectBit>
struct CoverageRule {
    static constexpr std::size_t kSlots = 5;
    static constexpr std::size_t kReservedSlots = 1;
    static constexpr std::size_t slot(std::uint32_t flags) {
        const std::size_t half = (flags & bank::kHalfShade) ? 1 : 0;
        if (!(flags & bank::kBlend)) return 4;
        if (flags & bank::kIndexed) return 0 + half;
        if (flags & kDirectBit) return 2 + half;
        return 4;
    }
};
using CoverageRule16 = CoverageRule<bank::kDirect16>;
using CoverageRule32 = CoverageRule<bank::kDirect32>;
static_assert(CoverageRule16::slot(0x270) == 1 && CoverageRule16::slot(0x130) == 4 &&
              CoverageRule32::slot(0x130) == 2 && CoverageRule16::slot(0x064) == 4);

using TrsTable = std::array<TrsRoutine, TrsRule::kSlots>;
using Trs50Table = std::array<Trs50Routine, TrsRule::kSlots>;
using AlphaTable = std::array<AlphaRoutine, 5>;
using EffectTable = std::array<EffectRoutine, 5>;

}  // namespace sprdll::blend
