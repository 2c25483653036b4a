#include "placement.h"

#include <algorithm>

namespace conformance {

namespace {

enum class Spot {
    kInside,
    kOnLowEdge,
    kCutLow,
    kEndsOnLowEdge,
    kEndsOnHighEdge,
    kCutHigh,
    kStartsOnHighEdge,
    kCutBoth,
    kFarOutside,
};
inline constexpr std::uint32_t kSpotCount = 9;
// Inside is drawn as often as four of the others together.
inline constexpr std::uint32_t kInsideWeight = 4;

}  // namespace

std::int32_t pick_start(Random& r, std::int32_t n, std::int32_t low, std::int32_t high) {
    const std::int32_t span = high - low;
    const std::int32_t hidden = std::max(1, n - 1);  // pixels a one-sided cut hides
    const std::uint32_t pick = r.below(kSpotCount + kInsideWeight - 1);
    switch (static_cast<Spot>(pick < kInsideWeight ? 0 : pick - kInsideWeight + 1)) {
    case Spot::kInside:
        return n <= span ? r.between(low, high - n) : r.between(high - n, low);
    case Spot::kOnLowEdge: return low;
    case Spot::kCutLow: return low - r.between(1, hidden);
    case Spot::kEndsOnLowEdge: return low - n;
    case Spot::kEndsOnHighEdge: return high - n;
    case Spot::kCutHigh: return high - r.between(1, hidden);
    case Spot::kStartsOnHighEdge: return high;
    case Spot::kCutBoth:
        return n > span + 1 ? r.between(high - n + 1, low - 1) : low - 1;
    case Spot::kFarOutside: break;
    }
    return r.one_in(2) ? low - n - r.between(1, 40) : high + r.between(1, 40);
}

std::int32_t maybe_wrap(Random& r, std::int32_t position) {
    if (!r.one_in(8)) return position;
    // Up to about a quarter of the 32-bit range away, so that scaled
    // drawing still finds every distance to the clip within 32 bits.
    const std::int32_t turns = r.one_in(2) ? r.between(-1, 1) : r.between(-16000, 16000);
    return position + turns * 65536;
}

}  // namespace conformance
