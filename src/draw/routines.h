// Signatures of the plain and scaled drawing routines, the null routine,
// and the template every member of the two families is an instance of.
#pragma once

#include <cstdint>

#include "bank/bank_flags.h"
#include "bank/bank_view.h"
#include "draw/sprite_walker.h"
#include "draw/zoom_walker.h"
#include "sprdll.h"

namespace sprdll::draw {

// (record header, target, palette address, x, y) -> 1
using PlainRoutine = std::int32_t (*)(const std::uint8_t* record, const TargetSurface& target,
                                      const std::uint8_t* palette, std::int32_t x, std::int32_t y);
// (..., drawn width, drawn height) -> 1
using ZoomRoutine = std::int32_t (*)(const std::uint8_t* record, const TargetSurface& target,
                                     const std::uint8_t* palette, std::int32_t x, std::int32_t y,
                                     std::uint32_t drawn_width, std::uint32_t drawn_height);

// Entry of every format without a routine: draws nothing.
std::int32_t NullRoutine(const std::uint8_t*, const TargetSurface&, const std::uint8_t*,
                         std::int32_t, std::int32_t);
std::int32_t NullZoomRoutine(const std::uint8_t*, const TargetSurface&, const std::uint8_t*,
                             std::int32_t, std::int32_t, std::uint32_t, std::uint32_t);

// The format index a (coding, colour source) pair is drawn under.
template <class Coding, class Source>
inline constexpr std::uint32_t kFormatIndexOf = bank::format_index(Coding::kFlags | Source::kFlags);

// A plain drawing routine: one line coding, one colour source, one pixel
// operation set.
template <class Coding, class Source, class Ops>
struct PlainMember {
    static constexpr std::uint32_t kFormatIndex = kFormatIndexOf<Coding, Source>;
    static std::int32_t draw(const std::uint8_t* record, const TargetSurface& target,
                             const std::uint8_t* palette, std::int32_t x, std::int32_t y) {
        SpriteWalker<Coding, Source, Ops>::draw(bank::RecordView(record), target, palette, x, y,
                                                Ops{});
        return 1;
    }
};

// A scaled drawing routine, over the same policies.
template <class Coding, class Source, class Ops>
struct ZoomMember {
    static constexpr std::uint32_t kFormatIndex = kFormatIndexOf<Coding, Source>;
    static std::int32_t draw(const std::uint8_t* record, const TargetSurface& target,
                             const std::uint8_t* palette, std::int32_t x, std::int32_t y,
                             std::uint32_t drawn_width, std::uint32_t drawn_height) {
        ZoomWalker<Coding, Source, Ops>::draw(bank::RecordView(record), target, palette, x, y,
                                              drawn_width, drawn_height, Ops{});
        return 1;
    }
};

}  // namespace sprdll::draw
