// Signatures of the drawing routines, the null routine, and the templates
// every member of the plain and scaled families (and of the blended
// families, which reuse the plain walk) is an instance of.
#pragma once

#include <cstdint>

#include "bank/bank_flags.h"
#include "bank/bank_view.h"
#include "core/state.h"
#include "draw/sprite_walker.h"
#include "draw/zoom_walker.h"
#include "sprdll.h"

namespace sprdll::draw {

// (record header, target, palette address, x, y, tables, the call's own
// arguments) -> 1. The tables are all a routine reads besides its arguments.
template <class... Args>
using DrawRoutine = std::int32_t (*)(const std::uint8_t* record, const TargetSurface& target,
                                     const std::uint8_t* palette, std::int32_t x, std::int32_t y,
                                     const core::Tables& tables, Args... args);

using PlainRoutine = DrawRoutine<>;
// (..., drawn width, drawn height)
using ZoomRoutine = DrawRoutine<std::uint32_t, std::uint32_t>;

// Entry of every slot without a member: draws nothing, returns 0.
template <class... Args>
std::int32_t NullRoutine(const std::uint8_t*, const TargetSurface&, const std::uint8_t*,
                         std::int32_t, std::int32_t, const core::Tables&, Args...);

// The format index a (coding, colour source) pair is drawn under.
template <class Coding, class Source>
inline constexpr std::uint32_t kFormatIndexOf = bank::format_index(Coding::kFlags | Source::kFlags);

// A routine that draws at natural size: one line coding, one colour source,
// one pixel operation set, one routine set's run kernels. The pixel
// operations are built from the tables and the call's own arguments
// (opacity, strengths).
template <class Coding, class Source, class Ops, class Runs>
struct PlainMember {
    static constexpr std::uint32_t kFlags = Coding::kFlags | Source::kFlags;
    static constexpr std::uint32_t kFormatIndex = kFormatIndexOf<Coding, Source>;
    template <class... Args>
    static std::int32_t draw(const std::uint8_t* record, const TargetSurface& target,
                             const std::uint8_t* palette, std::int32_t x, std::int32_t y,
                             const core::Tables& tables, Args... args) {
        using Prepared = typename Runs::template PreparedPalette<Source, Ops>;
        if constexpr (Prepared::kExists) {
            const bank::RecordView view(record);
            if (Prepared::pays(view.width(), view.height())) {
                draw_prepared<Prepared>(view, target, palette, x, y, Ops(tables, args...));
                return 1;
            }
        }
        SpriteWalker<Coding, Source, Ops, Runs>::draw(bank::RecordView(record), target, palette, x,
                                                      y, Ops(tables, args...));
        return 1;
    }

private:
    // Out of line: its palette on the stack stays out of the other path's
    // frame.
    template <class Prepared>
    [[gnu::noinline]] static void draw_prepared(const bank::RecordView& view, const TargetSurface& target,
                                                const std::uint8_t* palette, std::int32_t x, std::int32_t y,
                                                const Ops& ops) {
        alignas(16) std::uint8_t made[Prepared::kBytes];
        const typename Prepared::Op op(ops);
        Prepared::make(palette, ops, made);
        SpriteWalker<Coding, typename Prepared::Source, typename Prepared::Op, Runs>::draw(view, target, made, x,
                                                                                         y, op);
    }
};

// A scaled drawing routine, over the same policies.
template <class Coding, class Source, class Ops, class Runs>
struct ZoomMember {
    static constexpr std::uint32_t kFlags = Coding::kFlags | Source::kFlags;
    static constexpr std::uint32_t kFormatIndex = kFormatIndexOf<Coding, Source>;
    template <class... Args>
    static std::int32_t draw(const std::uint8_t* record, const TargetSurface& target,
                             const std::uint8_t* palette, std::int32_t x, std::int32_t y,
                             const core::Tables& tables, std::uint32_t drawn_width,
                             std::uint32_t drawn_height) {
        ZoomWalker<Coding, Source, Ops, Runs>::draw(bank::RecordView(record), target, palette, x,
                                                    y, drawn_width, drawn_height, Ops(tables));
        return 1;
    }
};

}  // namespace sprdll::draw
