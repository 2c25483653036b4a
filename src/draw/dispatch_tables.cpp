#include "draw/dispatch_tables.h"

#include "draw/plain_family.h"
#include "draw/zoom_family.h"

namespace sprdll::draw {

std::int32_t NullRoutine(const std::uint8_t*, const TargetSurface&, const std::uint8_t*,
                         std::int32_t, std::int32_t) {
    return 0;
}

std::int32_t NullZoomRoutine(const std::uint8_t*, const TargetSurface&, const std::uint8_t*,
                             std::int32_t, std::int32_t, std::uint32_t, std::uint32_t) {
    return 0;
}

namespace {

// Every entry the null routine, then each member at its own format index.
template <class Routine, Routine kNull, class... Members>
constexpr std::array<Routine, bank::kFormatCount> make_table() {
    std::array<Routine, bank::kFormatCount> table{};
    for (auto& entry : table) entry = kNull;
    ((table[Members::kFormatIndex] = &Members::draw), ...);
    return table;
}

}  // namespace

extern const PlainTable kPlainRoutines16 =
    make_table<PlainRoutine, &NullRoutine, PlainTwoPal16, PlainTwoPal32, PlainTwoDirect16,
               PlainFourPal16, PlainFourPal32, PlainFourDirect16, PlainHalfPal16, PlainHalfPal32,
               PlainHalfDirect16>();

extern const PlainTable kPlainRoutinesMmx =
    make_table<PlainRoutine, &NullRoutine, PlainTwoPal32Mmx, PlainTwoDirect32Mmx,
               PlainFourPal32Mmx, PlainFourDirect32Mmx, PlainHalfPal32Mmx, PlainHalfDirect32Mmx>();

extern const ZoomTable kZoomRoutines16 =
    make_table<ZoomRoutine, &NullZoomRoutine, ZoomTwoPal16, ZoomTwoPal32, ZoomTwoDirect16,
               ZoomFourPal16, ZoomFourPal32, ZoomFourDirect16, ZoomHalfPal16, ZoomHalfPal32,
               ZoomHalfDirect16>();

extern const ZoomTable kZoomRoutinesMmx =
    make_table<ZoomRoutine, &NullZoomRoutine, ZoomTwoPal32Mmx, ZoomFourPal32Mmx,
               ZoomHalfPal32Mmx>();

}  // namespace sprdll::draw
