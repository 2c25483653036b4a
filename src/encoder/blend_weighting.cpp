/*
 * Replaces the straight colour of every edge pixel with its weighted 16-bit value, for layouts
 * that call for it. Direct colours change in place. For a palette, PaletteWeighting first claims
 * the entries of all opaque pixels, then hands out the others as edge pixels ask for them. Pixels
 * and palette change together, so a second call on the same data would weight the colours again.
 */
#include "encoder/blend_weighting.h"

#include <map>
#include <string>

#include "sprdll/encoder/encode_error.h"

namespace sprdll::encoder {
namespace {

template <class F>
void for_each_edge(const std::vector<Sprite*>& sprites, F&& f) {
    for (Sprite* sprite : sprites) {
        for (Pixel& pixel : sprite->pixels) {
            if (pixel.kind == PixelKind::kEdge) f(pixel);
        }
    }
}

class PaletteWeighting {
public:
    // Opaque pixels of the whole sprite list claim their entries before any edge pixel is
    // weighted. Claiming sprite by sprite could let a new value overwrite a colour that a later
    // sprite still shows.
    PaletteWeighting(std::array<std::uint16_t, 256>& palette, const std::vector<Sprite*>& sprites)
        : palette_(palette), straight_(palette) {
        for (const Sprite* sprite : sprites) {
            for (const Pixel& pixel : sprite->pixels) {
                if (pixel.kind == PixelKind::kOpaque) claim(pixel.colour);
            }
        }
        opaque_entries_ = used_;
    }

    // The entry holding `value`, shared when one already does.
    std::uint8_t entry_for(std::uint16_t value) {
        const auto found = entries_.find(value);
        if (found != entries_.end()) return found->second;
        while (next_free_ < 256 && taken_[next_free_]) ++next_free_;
        if (next_free_ == 256) {
            throw EncodeError("palette: edge pixels need more weighted 16-bit colours than the " +
                              std::to_string(256 - opaque_entries_) +
                              " entries opaque pixels leave free");
        }
        // The value goes in first because claim() reads palette_[index] as the key it records.
        palette_[next_free_] = value;
        claim(next_free_);
        return static_cast<std::uint8_t>(next_free_);
    }

    std::uint16_t straight(std::uint32_t index) const { return straight_[index]; }

private:
    void claim(std::uint32_t index) {
        if (taken_[index]) return;
        taken_[index] = true;
        ++used_;
        entries_.emplace(palette_[index], static_cast<std::uint8_t>(index));
    }

    std::array<std::uint16_t, 256>& palette_;
    // Edge pixels look up their colours in this copy, since entry_for() may already have
    // overwritten the entry that a later pixel's index names.
    const std::array<std::uint16_t, 256> straight_;
    std::array<bool, 256> taken_{};
    std::map<std::uint16_t, std::uint8_t> entries_;  // value -> an entry holding it
    std::size_t used_ = 0;
    std::size_t opaque_entries_ = 0;
    std::size_t next_free_ = 0;
};

}  // namespace

void weight_blend_colours(const BankLayout& layout, std::array<std::uint16_t, 256>& palette,
                          const std::vector<Sprite*>& sprites) {
    if (!weights_blend_colours(layout)) return;
    const Format16 format = layout.format16;
    if (layout.source == ColourSource::kDirect16) {
        for_each_edge(sprites, [&](Pixel& pixel) {
            pixel.colour = weight16(static_cast<std::uint16_t>(pixel.colour), pixel.level, format);
        });
        return;
    }
    PaletteWeighting weighting(palette, sprites);
    for_each_edge(sprites, [&](Pixel& pixel) {
        const std::uint16_t weighted = weight16(weighting.straight(pixel.colour), pixel.level, format);
        pixel.colour = weighting.entry_for(weighted);
    });
}

}  // namespace sprdll::encoder
