/*
 * Gathers the colours of a set of sprites, reduces them to a palette and rewrites the sprites as
 * palette indexes. Each sprite goes through add first, then palette is taken once the counts are
 * complete, and map_to converts the sprites with that result. Counting and matching use the
 * sprites' own colour values, while distances and averages are worked out in 24-bit RGB through
 * the ColourSpace conversions. median_cut works on plain RGB weights and keeps no state.
 */
#include "palette_builder.h"

#include <algorithm>
#include <array>
#include <limits>

namespace sprtool {
namespace {

using sprdll::encoder::Pixel;
using sprdll::encoder::PixelKind;

bool coloured(const Pixel& p) { return p.kind == PixelKind::kOpaque || p.kind == PixelKind::kEdge; }

// c is 0 for red, 1 for green and 2 for blue, giving shifts of 16, 8 and 0: channel 1 of 0x102030
// is 0x20.
unsigned channel(std::uint32_t rgb, int c) { return (rgb >> (16 - 8 * c)) & 0xFFu; }

struct Weighted {
    std::uint32_t rgb;
    std::size_t count;
};

using Box = std::vector<Weighted>;

// The channel with the widest range, and that range.
std::pair<int, unsigned> widest(const Box& box) {
    std::pair<int, unsigned> best{0, 0};
    for (int c = 0; c < 3; ++c) {
        unsigned lo = 255, hi = 0;
        for (const Weighted& w : box) {
            lo = std::min(lo, channel(w.rgb, c));
            hi = std::max(hi, channel(w.rgb, c));
        }
        // The strict comparison keeps the earlier channel on a tie, so red wins over green and
        // green over blue.
        if (hi - lo > best.second || c == 0) best = {c, hi - lo};
    }
    return best;
}

std::uint32_t average(const Box& box) {
    std::array<std::uint64_t, 3> sum{};
    std::uint64_t total = 0;
    for (const Weighted& w : box) {
        for (int c = 0; c < 3; ++c) sum[c] += std::uint64_t{channel(w.rgb, c)} * w.count;
        total += w.count;
    }
    std::uint32_t rgb = 0;
    for (int c = 0; c < 3; ++c) {
        // Adding half the total rounds to nearest. One pixel of 10 and two of 11 give (32 + 1) / 3
        // = 11.
        rgb |= static_cast<std::uint32_t>((sum[c] + total / 2) / total) << (16 - 8 * c);
    }
    return rgb;
}

std::size_t nearest(std::uint32_t rgb, const std::vector<std::uint32_t>& palette_rgb) {
    std::size_t best = 0;
    long best_distance = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < palette_rgb.size(); ++i) {
        long distance = 0;
        for (int c = 0; c < 3; ++c) {
            const long d = long(channel(rgb, c)) - long(channel(palette_rgb[i], c));
            distance += d * d;
        }
        // Equal distances keep the lower index, so the result does not vary between runs.
        if (distance < best_distance) best_distance = distance, best = i;
    }
    return best;
}

}  // namespace

std::vector<std::uint32_t> median_cut(const std::map<std::uint32_t, std::size_t>& counts,
                                      std::size_t size) {
    std::vector<Box> boxes(1);
    for (const auto& [rgb, count] : counts) boxes[0].push_back({rgb, count});
    while (boxes.size() < size) {
        // Split the box with the widest channel range at its weighted median.
        std::size_t pick = 0;
        unsigned range = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            // A box of one colour counts as range 0 and so is never picked for splitting.
            const unsigned r = boxes[b].size() > 1 ? widest(boxes[b]).second : 0;
            if (r > range) range = r, pick = b;
        }
        // Every box is down to one colour, so fewer than size boxes are returned.
        if (range == 0) break;
        Box& box = boxes[pick];
        const int c = widest(box).first;
        std::sort(box.begin(), box.end(), [c](const Weighted& a, const Weighted& b) {
            return channel(a.rgb, c) < channel(b.rgb, c);
        });
        std::size_t total = 0, half = 0, cut = 1;
        for (const Weighted& w : box) total += w.count;
        for (; cut < box.size(); ++cut) {
            half += box[cut - 1].count;
            // The cut falls where the lower part first holds half the pixels. Counts 5, 1, 1, 3
            // total 10, so the cut is after the first colour.
            if (2 * half >= total) break;
        }
        // Keeps the upper box from being empty when the last colour outweighs the rest. Counts 1,
        // 1, 8 run the loop to 3, and the cut is pulled back to 2.
        cut = std::min(cut, box.size() - 1);
        Box upper(box.begin() + static_cast<std::ptrdiff_t>(cut), box.end());
        box.resize(cut);
        // box refers into boxes, and this push may reallocate them, so box must not be used after
        // it.
        boxes.push_back(std::move(upper));
    }
    std::vector<std::uint32_t> out;
    for (const Box& box : boxes) out.push_back(average(box));
    return out;
}

void PaletteBuilder::add(const sprdll::encoder::Sprite& sprite) {
    for (const Pixel& p : sprite.pixels) {
        if (!coloured(p)) continue;
        // A colour enters order_ only on its first count, so order_ and counts_ hold the same
        // colours and distinct() is exact.
        if (counts_[p.colour]++ == 0) order_.push_back(p.colour);
    }
}

std::vector<std::uint32_t> PaletteBuilder::palette(std::size_t size) const {
    if (order_.size() <= size) return order_;
    std::map<std::uint32_t, std::size_t> rgb_counts;
    // Different sprite colours may convert to the same RGB value, so their counts are added
    // together.
    for (const auto& [colour, count] : counts_) rgb_counts[space_.to_rgb(colour)] += count;
    std::vector<std::uint32_t> out;
    for (std::uint32_t rgb : median_cut(rgb_counts, size)) {
        const std::uint32_t colour = space_.from_rgb(rgb);
        // Separate averages can become one colour once converted back, for instance to 16 bits.
        // Dropping repeats means the palette can be shorter than size even after quantising.
        if (std::find(out.begin(), out.end(), colour) == out.end()) out.push_back(colour);
    }
    return out;
}

void PaletteBuilder::map_to(sprdll::encoder::Sprite& sprite,
                            const std::vector<std::uint32_t>& palette) const {
    std::vector<std::uint32_t> palette_rgb;
    for (std::uint32_t colour : palette) palette_rgb.push_back(space_.to_rgb(colour));
    std::map<std::uint32_t, std::uint32_t> index;
    // Runs from the last entry to the first so that a colour listed twice maps to its lowest
    // index.
    for (std::size_t i = palette.size(); i-- > 0;) index[palette[i]] = static_cast<std::uint32_t>(i);
    for (Pixel& p : sprite.pixels) {
        if (!coloured(p)) continue;
        auto found = index.find(p.colour);
        if (found == index.end()) {
            const auto i = static_cast<std::uint32_t>(nearest(space_.to_rgb(p.colour), palette_rgb));
            // The match is remembered, so each missing colour is searched for once per sprite
            // rather than once per pixel.
            found = index.emplace(p.colour, i).first;
        }
        // From here the field holds an index, not a colour, so the sprite must not go through add
        // or map_to again.
        p.colour = found->second;
    }
}

}  // namespace sprtool
