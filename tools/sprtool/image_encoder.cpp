/*
 * Builds one bank from images in two stages. The images first become sprites while a
 * PaletteBuilder collects their colours, and the totals decide between a palette and direct
 * colours. The sprites are then mapped to the palette and passed to a BankEncoder, a stage that
 * may repeat with fewer colours when quantising. Group structure and empty elements are carried
 * through unchanged, so positions in the input are positions in the bank.
 */
#include "image_encoder.h"

#include <array>
#include <limits>
#include <tuple>

#include "palette_builder.h"
#include "sprdll/encoder/bank_encoder.h"
#include "sprite_image.h"
#include "tool_error.h"

namespace sprtool {
namespace {

using sprdll::encoder::BankEncoder;
using sprdll::encoder::BankLayout;
using sprdll::encoder::EncodeError;
using sprdll::encoder::Sprite;
using Groups = std::vector<std::vector<std::optional<SpriteInput>>>;
using SpriteGroups = std::vector<std::vector<std::optional<Sprite>>>;

constexpr std::size_t kPaletteSize = 256;

template <class F>
void for_each_input(const Groups& groups, F&& f) {
    for (const auto& group : groups) {
        for (const auto& input : group) {
            if (input) f(*input);
        }
    }
}

// One image with partial alpha or one mask is enough to choose four-kind lines for the whole bank,
// as the coding is shared by all its sprites.
LineCoding default_coding(const Groups& groups) {
    bool partial = false;
    bool masked = false;
    for_each_input(groups, [&](const SpriteInput& in) {
        partial = partial || has_partial_alpha(in.image);
        masked = masked || in.mask.has_value();
    });
    return partial || masked ? LineCoding::kFourKind : LineCoding::kTwoKind;
}

bool is_palette(ColourSource source) {
    return source == ColourSource::kPal16 || source == ColourSource::kPal32;
}

// Catches computed hot spots as well as typed ones: the centre of an image 70000 pixels wide is
// 35000, which the 16-bit field cannot hold.
std::int16_t to_i16(std::int32_t value, const std::string& name) {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        throw input_error(name, "hot spot " + std::to_string(value) + " outside -32768 to 32767");
    }
    return static_cast<std::int16_t>(value);
}

Sprite sprite_of(const SpriteInput& in, LineCoding coding, ColourSource source, Format16 format) {
    Sprite sprite = sprite_from_image(in.image, in.name, in.mask ? &*in.mask : nullptr,
                                      in.mask_name, coding, source, format);
    const auto [hx, hy] = in.hot_spot.apply(in.image.width, in.image.height);
    sprite.hot_x = to_i16(hx, in.name);
    sprite.hot_y = to_i16(hy, in.name);
    if (in.position) std::tie(sprite.default_x, sprite.default_y) = *in.position;
    return sprite;
}

}  // namespace

std::pair<std::int32_t, std::int32_t> HotSpotRule::apply(std::uint32_t width,
                                                         std::uint32_t height) const {
    switch (kind) {
    case kGiven: break;
    // Halves round down, so a 33 x 48 image has its centre at (16, 24) and its bottom point at
    // (16, 47).
    case kCentre: return {std::int32_t(width / 2), std::int32_t(height / 2)};
    case kBottom: return {std::int32_t(width / 2), std::int32_t(height) - 1};
    }
    return {x, y};
}

EncodeResult encode_images(const Groups& groups, bool two_level, const EncodeSettings& settings) {
    const LineCoding coding = settings.coding.value_or(default_coding(groups));
    const Format16 format = settings.format.value_or(Format16::k565);
    // Whether a format was given, not which one, decides between 16-bit and 32-bit colours when no
    // source is set.
    const bool sixteen = settings.format.has_value();

    // Colours counted in the precision of the palette the bank would have.
    const ColourSource palette_source = sixteen ? ColourSource::kPal16 : ColourSource::kPal32;
    // The source must be known before colours can be counted, yet the automatic choice depends on
    // the count. A palette is assumed for now; a later switch to direct colours keeps the same bit
    // depth, so the sprites need no second conversion.
    const ColourSource counted = settings.source.value_or(palette_source);
    ColourSpace space{[=](std::uint32_t c) { return rgb_of_source(c, counted, format); },
                      [=](std::uint32_t rgb) { return source_colour(rgb, counted, format); }};
    PaletteBuilder builder(space);
    SpriteGroups sprites;
    std::string overflow_at;
    for (const auto& group : groups) {
        auto& out = sprites.emplace_back();
        for (const auto& input : group) {
            if (!input) {
                out.emplace_back();
                continue;
            }
            out.push_back(sprite_of(*input, coding, counted, format));
            builder.add(*out.back());
            // Remembers the first image that takes the running total past 256, so the error below
            // can name it.
            if (overflow_at.empty() && builder.distinct() > kPaletteSize) overflow_at = input->name;
        }
    }
    ColourSource source = settings.source.value_or(
        builder.distinct() <= kPaletteSize || settings.quantise
            ? palette_source
            : (sixteen ? ColourSource::kDirect16 : ColourSource::kDirect32));
    // Reached only when a palette source was asked for explicitly, since the automatic choice has
    // already moved to direct colours in this case.
    if (is_palette(source) && !overflow_at.empty() && !settings.quantise) {
        throw input_error(overflow_at, "the images have " + std::to_string(builder.distinct()) +
                                           " colours, more than a 256-entry palette holds " +
                                           "(use --quantise or a direct --source)");
    }

    BankLayout layout{coding, source, false, two_level};
    layout.format16 = format;
    // One image with a position switches the field on for the whole bank; sprites without one keep
    // the default values of their Sprite.
    for_each_input(groups, [&](const SpriteInput& in) {
        layout.default_positions = layout.default_positions || in.position.has_value();
    });
    if (two_level && layout.default_positions) {
        throw ToolError(kExitUsage, "--position: two-level banks have no default positions");
    }

    // A 16-bit palette also holds the weighted colours of edge pixels: with
    // quantising, fewer colours are kept until they fit.
    std::size_t size = kPaletteSize;
    // Tries 256 colours first, then 240, 224 and so on down to 16, until the encoder accepts the
    // palette. Each round starts a new encoder, so nothing from a failed attempt carries over.
    for (;;) {
        const std::vector<std::uint32_t> palette =
            is_palette(source) ? builder.palette(size) : std::vector<std::uint32_t>{};
        try {
            BankEncoder encoder(layout);
            if (source == ColourSource::kPal16) {
                std::array<std::uint16_t, 256> entries{};
                for (std::size_t i = 0; i < palette.size(); ++i) {
                    entries[i] = static_cast<std::uint16_t>(palette[i]);
                }
                encoder.set_palette16(entries);
            } else if (source == ColourSource::kPal32) {
                std::array<std::uint32_t, 256> entries{};
                for (std::size_t i = 0; i < palette.size(); ++i) entries[i] = palette[i];
                encoder.set_palette32(entries);
            }
            for (const auto& group : sprites) {
                // Works on a copy because map_to changes the sprite's colours; a further round
                // must start from the original colours and not from those of the larger palette.
                std::vector<std::optional<Sprite>> coded = group;
                for (auto& sprite : coded) {
                    if (sprite && is_palette(source)) builder.map_to(*sprite, palette);
                }
                if (two_level) {
                    encoder.add_group(coded);
                    continue;
                }
                for (const auto& sprite : coded) {
                    if (sprite) {
                        encoder.add_sprite(*sprite);
                    } else {
                        encoder.add_empty_slot();
                    }
                }
            }
            return {encoder.build(), coding, source, format, builder.distinct(), palette.size()};
        } catch (const EncodeError& e) {
            // Recognises a full palette by the start of the encoder's message, so that prefix must
            // stay in step with the encoder's wording. Other encoding errors are reported at once,
            // as fewer colours would not cure them.
            const bool palette_full = std::string(e.what()).rfind("palette:", 0) == 0;
            if (!(palette_full && settings.quantise && size > 16)) {
                // The encoder's error carries no image name here, so the first image stands in, or
                // the word "images" when the first element is empty.
                const std::string first = groups.empty() || groups[0].empty() || !groups[0][0]
                                              ? std::string("images")
                                              : groups[0][0]->name;
                throw input_error(first, std::string("cannot encode: ") + e.what() +
                                             (palette_full ? " (use --quantise)" : ""));
            }
            size -= 16;
        }
    }
}

}  // namespace sprtool
