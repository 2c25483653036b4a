/*
 * Supplies the routine that fills table slots no member claims, so a drawing call can index its
 * table and call the entry without testing it first. The template body is defined only here, so
 * each signature in use needs an explicit instantiation below; a routine type with other extra
 * arguments would not link until one is added.
 */
#include "draw/dispatch_tables.h"

#include "blend/blend_routines.h"

namespace sprdll::draw {

template <class... Args>
std::int32_t NullRoutine(const std::uint8_t*, const TargetSurface&, const std::uint8_t*,
                         std::int32_t, std::int32_t, const core::Tables&, Args...) {
    // draw_element passes this 0 on to its caller, while draw_sprite and draw_zoomed discard it.
    return 0;
}

// One null routine per routine signature, shared by every routine set.
template std::int32_t NullRoutine<>(const std::uint8_t*, const TargetSurface&, const std::uint8_t*,
                                    std::int32_t, std::int32_t, const core::Tables&);
template std::int32_t NullRoutine<std::uint32_t, std::uint32_t>(
    const std::uint8_t*, const TargetSurface&, const std::uint8_t*, std::int32_t, std::int32_t,
    const core::Tables&, std::uint32_t, std::uint32_t);
template std::int32_t NullRoutine<std::uint32_t>(const std::uint8_t*, const TargetSurface&,
                                                 const std::uint8_t*, std::int32_t, std::int32_t,
                                                 const core::Tables&, std::uint32_t);
template std::int32_t NullRoutine<blend::Strengths>(const std::uint8_t*, const TargetSurface&,
                                                    const std::uint8_t*, std::int32_t,
                                                    std::int32_t, const core::Tables&,
                                                    blend::Strengths);

}  // namespace sprdll::draw
