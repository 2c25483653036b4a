// sprtool encode -o OUT.spr [--coding two|four|half] [--source ...] [--format 565|555]
//   [--hotspot X,Y|centre|bottom]... [--position X,Y]... [--shade-mask MASK.png]...
//   [--group A.png,B.png,...]... [--quantise] IN.png...
#include <iostream>
#include <map>
#include <memory>

#include "arguments.h"
#include "commands.h"
#include "image_encoder.h"
#include "tool_error.h"

namespace sprtool {
namespace {

// Option values as typed. An empty string or list means the option was not given, and run_encode
// relies on that to tell a default from a choice.
struct EncodeOptions {
    std::string output;
    std::string coding, source, format;
    std::vector<std::string> hot_spots, positions, masks, groups, inputs;
    bool quantise = false;
};

// The two words leave x and y at zero because HotSpotRule::apply works them out from each image's
// size; only a typed pair is stored as numbers.
HotSpotRule hot_spot_of(const std::string& text) {
    if (text == "centre" || text == "center") return {HotSpotRule::kCentre};
    if (text == "bottom") return {HotSpotRule::kBottom};
    const auto [x, y] = parse_pair(text, "--hotspot", -32768, 32767);
    return {HotSpotRule::kGiven, std::int32_t(x), std::int32_t(y)};
}

// One value for every image, or one per image in order.
template <class T>
std::vector<T> per_image(const std::vector<std::string>& given, std::size_t images,
                         const std::string& option, T fallback, T (*parse)(const std::string&)) {
    // An option that was not given yields the fallback for each image, and a single value is
    // parsed once and copied to all of them. Otherwise the counts must agree: two values for three
    // images is a usage error, since there is no telling which image lacks one.
    if (given.empty()) return std::vector<T>(images, fallback);
    if (given.size() == 1) return std::vector<T>(images, parse(given[0]));
    if (given.size() != images) {
        throw ToolError(kExitUsage, option + ": given " + std::to_string(given.size()) +
                                        " times for " + std::to_string(images) +
                                        " images (give it once, or once per image)");
    }
    std::vector<T> out;
    for (const std::string& g : given) out.push_back(parse(g));
    return out;
}

using Position = std::optional<std::pair<std::uint16_t, std::uint16_t>>;
Position position_of(const std::string& text) {
    // The bounds are those of uint16_t, so a value within them passes through the casts below
    // unchanged.
    const auto [x, y] = parse_pair(text, "--position", 0, 65535);
    return std::pair<std::uint16_t, std::uint16_t>(static_cast<std::uint16_t>(x),
                                                   static_cast<std::uint16_t>(y));
}

// Keeps empty parts, because an empty name stands for an empty element: "a.png,,b.png" gives three
// parts with the middle one empty, and "a.png," gives two. An empty text gives one empty part.
std::vector<std::string> split_commas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = text.find(',', at);
        parts.push_back(text.substr(at, comma == std::string::npos ? comma : comma - at));
        if (comma == std::string::npos) return parts;
        at = comma + 1;
    }
}

// Checks the option counts first, then reads the images, encodes them and writes the bank last, so
// a failure on the way leaves an existing output file as it was.
int run_encode(const EncodeOptions& o) {
    // The two tests are equal both when neither list was given and when both were, so one
    // comparison rejects either mistake.
    if (o.groups.empty() == o.inputs.empty()) {
        throw ToolError(kExitUsage, "encode: give images, or --group lists, not both or neither");
    }
    const bool two_level = !o.groups.empty();
    // File names per group; an empty name is an empty element.
    std::vector<std::vector<std::string>> names;
    if (two_level) {
        for (const std::string& g : o.groups) names.push_back(split_commas(g));
    } else {
        names.push_back(o.inputs);
    }
    // Counts real images only. Empty elements take no hot spot, position or mask, so the per-image
    // lists are measured against this number and not against the number of elements.
    std::size_t images = 0;
    for (const auto& group : names) {
        for (const std::string& n : group) images += n.empty() ? 0 : 1;
    }
    const auto hot_spots = per_image<HotSpotRule>(o.hot_spots, images, "--hotspot", {}, hot_spot_of);
    const auto positions = per_image<Position>(o.positions, images, "--position", {}, position_of);
    // Unlike a hot spot, a single mask is not spread over several images: there is either no mask
    // at all or exactly one for each image.
    if (!o.masks.empty() && o.masks.size() != images) {
        throw ToolError(kExitUsage, "--shade-mask: give one per image, in order (" +
                                        std::to_string(images) + " images)");
    }

    EncodeSettings settings;
    static const std::map<std::string, LineCoding> kCodings = {
        {"two", LineCoding::kTwoKind}, {"four", LineCoding::kFourKind},
        {"half", LineCoding::kFourKindHalf}};
    static const std::map<std::string, ColourSource> kSources = {
        {"pal16", ColourSource::kPal16}, {"pal32", ColourSource::kPal32},
        {"direct16", ColourSource::kDirect16}, {"direct32", ColourSource::kDirect32}};
    // The command line accepts only the names in these maps, so at does not throw here; a new name
    // has to be added both to the map and to the option's check.
    if (!o.coding.empty()) settings.coding = kCodings.at(o.coding);
    if (!o.source.empty()) settings.source = kSources.at(o.source);
    // Left unset when the option is absent, because encode_images takes the mere presence of a
    // format as a request for 16-bit colours. Filling in 565 here would change the default from a
    // 32-bit palette to a 16-bit one.
    if (!o.format.empty()) settings.format = o.format == "555" ? Format16::k555 : Format16::k565;
    settings.quantise = o.quantise;

    std::vector<std::vector<std::optional<SpriteInput>>> groups;
    // Runs over the images of all groups and does not advance for an empty element. With groups
    // "a.png,,b.png" and "c.png", a, b and c use the values at 0, 1 and 2.
    std::size_t i = 0;
    for (const auto& group : names) {
        auto& out = groups.emplace_back();
        for (const std::string& name : group) {
            if (name.empty()) {
                out.emplace_back();
                continue;
            }
            SpriteInput in;
            in.name = name;
            in.image = read_png(name);
            if (!o.masks.empty()) {
                in.mask_name = o.masks[i];
                in.mask = read_png(in.mask_name);
            }
            in.hot_spot = hot_spots[i];
            in.position = positions[i];
            out.push_back(std::move(in));
            ++i;
        }
    }
    const EncodeResult result = encode_images(groups, two_level, settings);
    write_file_atomic(o.output, result.bank);
    std::cout << o.output << ": " << images << " sprite" << (images == 1 ? "" : "s") << ", "
              << sprdll::bank::short_name(result.coding) << "-kind lines, " << sprdll::bank::short_name(result.source);
    // Only a palette has a number of kept colours to report; with quantising it can be smaller
    // than the number of distinct colours.
    if (result.source == ColourSource::kPal16 || result.source == ColourSource::kPal32) {
        std::cout << " (" << result.palette_entries << " of " << result.colours << " colours)";
    }
    std::cout << ", " << result.bank.size() << " bytes\n";
    return kExitOk;
}

}  // namespace

// Parsing only fills the options and sets the work to do; nothing is read or encoded until the
// caller invokes run.
void add_encode(CLI::App& app, Run& run) {
    // Shared with the callback and with the function it stores in run, so the option values
    // outlive this call. CLI11 keeps references to these fields and writes to them during parsing.
    auto o = std::make_shared<EncodeOptions>();
    CLI::App* cmd = app.add_subcommand("encode", "encode RGBA PNG images into one bank");
    cmd->add_option("-o,--output", o->output, "the bank file to write")->required();
    cmd->add_option("--coding", o->coding,
                    "two (skip and copy), four (blend and level shades), half (blend and half "
                    "shades); default: four when an alpha lies between 0 and 255 or a shade "
                    "mask is given, else two")
        ->check(CLI::IsMember({"two", "four", "half"}));
    cmd->add_option("--source", o->source,
                    "pal16, pal32, direct16, direct32; default: a palette (16-bit with --format, "
                    "else 32-bit) when the images have at most 256 colours, else direct colours")
        ->check(CLI::IsMember({"pal16", "pal32", "direct16", "direct32"}));
    cmd->add_option("--format", o->format, "16-bit pixel format: 565 (default) or 555")
        ->check(CLI::IsMember({"565", "555"}));
    // A vector option would otherwise go on taking the arguments after its value, so in "--hotspot
    // centre a.png" the image would be read as a second hot spot. Each use therefore takes one
    // value, here and for the other repeatable options below.
    cmd->add_option("--hotspot", o->hot_spots,
                    "X,Y, centre or bottom (bottom row's centre); once for all images or once "
                    "per image; default 0,0")
        ->allow_extra_args(false);
    cmd->add_option("--position", o->positions,
                    "X,Y default position stored with each sprite; once or once per image")
        ->allow_extra_args(false);
    cmd->add_option("--shade-mask", o->masks,
                    "PNG of the image's size, once per image: where the image is transparent, "
                    "alpha above 0 marks a shade pixel (level from the alpha)")
        ->allow_extra_args(false);
    cmd->add_option("--group", o->groups,
                    "comma-separated images of one group of a two-level bank (an empty name is "
                    "an empty element); repeat for each group")
        ->allow_extra_args(false);
    cmd->add_flag("--quantise,--quantize", o->quantise,
                  "reduce the colours to what the palette holds instead of failing");
    cmd->add_option("images", o->inputs, "the images, one sprite each, in slot order");
    // The callback holds run by reference, so the caller's object must still exist when the
    // arguments are parsed.
    cmd->callback([&run, o] { run = [o] { return run_encode(*o); }; });
}

}  // namespace sprtool
