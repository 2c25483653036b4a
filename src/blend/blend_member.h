// A blended drawing routine: the plain family's placement, clipping and line
// loops with the family's own pixel operations, built per call from its
// arguments (opacity, strengths).
#pragma once

#include <cstdint>

#include "bank/bank_view.h"
#include "draw/sprite_walker.h"
#include "sprdll.h"

namespace sprdll::blend {

template <class Coding, class Source, class Ops>
struct BlendMember {
    using Operations = Ops;
    static std::int32_t draw(const std::uint8_t* record, const TargetSurface& target,
                             const std::uint8_t* palette, std::int32_t x, std::int32_t y,
                             const Ops& ops) {
        draw::SpriteWalker<Coding, Source, Ops>::draw(bank::RecordView(record), target, palette, x,
                                                      y, ops);
        return 1;
    }
};

inline constexpr std::int32_t kRefused = 0;
inline constexpr std::int32_t kHandled = 1;

}  // namespace sprdll::blend
