// Blend and shade runs of the 32-bit plain family, four byte channels a
// pixel, many pixels at a time. Copy runs are moves or palette expansions
// (copy_kernels.h, palette_kernels.h).
#pragma once

#include <cstdint>
#include <type_traits>

#include "draw/plain_ops.h"
#include "draw/scalar_runs.h"
#include "draw/simd/channel_lanes.h"
#include "draw/simd/kernel_registry.h"

namespace sprdll::simd {

template <class Op>
inline constexpr bool kPlain32 = std::is_same_v<Op, draw::PlainOpsMmx>;

// mix(L; p, q)
template <class Isa, class Op, class Source>
struct BlendKernel<Isa, Op, Source, std::enable_if_t<kPlain32<Op>>> {
    static constexpr bool kExists = true;
    using C = ChannelLanes<Isa>;

    template <class Line>
    static void run(const Op& op, const Line& line, std::uint32_t first, std::uint32_t count,
                    std::uint32_t* dst, const std::uint8_t* palette) {
        if (count < kShortBlendRun<Isa>) {
            return draw::ScalarRuns<Isa>::template blend_run<Source>(op, line, first, count, dst, palette);
        }
        blend_pixels<Isa, Source>(line, first, count, dst, palette, [](auto p, auto q, auto level) {
            return C::mix(p, q, C::paired(level & 31u));
        });
    }
};

// scale(31 - L; p), the weight from shade_param
template <class Isa, class Op>
struct ShadeKernel<Isa, Op, std::enable_if_t<kPlain32<Op>>> {
    static constexpr bool kExists = true;
    static void run(const Op&, std::uint32_t keep, std::uint32_t count, std::uint32_t* dst) {
        scale_run<Isa>(keep, count, dst);
    }
};

// (p & HalveMask) >> 1
template <class Isa, class Op>
struct HalfShadeKernel<Isa, Op, std::enable_if_t<kPlain32<Op>>> {
    static constexpr bool kExists = true;
    static void run(const Op& op, std::uint32_t count, std::uint32_t* dst) {
        halve_run<Isa>(op.halve_mask, count, dst);
    }
};

}  // namespace sprdll::simd
