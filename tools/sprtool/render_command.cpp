// sprtool render -o OUT.png [--op plain|zoom|trs|trs50|alpha|lighten|shadow] [--mode 0-3]
//   [--sprite N | --group G --element E] [--at X,Y] [--size W,H] [--opacity N] [--rgb R,G,B]
//   [--background COLOUR|IMAGE.png] [--frame W,H] [--clip L,T,R,B] BANK
#include <iostream>
#include <memory>
#include <optional>

#include "arguments.h"
#include "bank_file.h"
#include "commands.h"
#include "renderer.h"
#include "tool_error.h"

namespace sprtool {
namespace {

// The list-like options stay as text until run_render parses them, and an empty at, size, frame or
// clip means the default applies. A group or element of -1 means it was not given.
struct RenderOptions {
    std::string output, bank, op = "plain", at, size, rgb = "16,16,16", background = "#000000";
    std::string frame, clip;
    int mode = 2;
    std::uint32_t sprite = 0, opacity = 16;
    std::int64_t group = -1, element = -1;
    bool default_position = false;
};

// Two-level banks are matched by group and element, others by slot; the first match wins. The
// result refers to an element of bank.entries(), so the bank has to stay alive while it is used.
const BankEntry& find_entry(const LoadedBank& bank, const RenderOptions& o) {
    for (const BankEntry& e : bank.entries()) {
        if (bank.two_level() ? (e.group == o.group && e.element == o.element) : e.slot == o.sprite) {
            return e;
        }
    }
    const std::string which = bank.two_level() ? "group " + std::to_string(o.group) + " element " +
                                                     std::to_string(o.element)
                                               : "sprite " + std::to_string(o.sprite);
    throw input_error(bank.path(), "has no " + which);
}

int run_render(const RenderOptions& o) {
    const LoadedBank bank(o.bank, {});
    // Tested before the lookup so that a forgotten option is a usage error, not a report that
    // group -1 is missing.
    if (bank.two_level() && (o.group < 0 || o.element < 0)) {
        throw ToolError(kExitUsage, "render: " + o.bank + " is a two-level bank: give --group "
                                                          "and --element");
    }
    const BankEntry& entry = find_entry(bank, o);
    const auto& record = entry.record.record;
    DrawCall call;
    call.op = op_of(o.op);
    call.two_level = bank.two_level();
    // draw sends two-level banks to a call that takes neither operation nor position, so another
    // --op would be silently ignored without this check.
    if (call.two_level && call.op != Op::kPlain) {
        throw ToolError(kExitUsage, "render: two-level banks draw only with --op plain");
    }
    call.index = call.two_level ? static_cast<std::uint32_t>(o.group) : entry.slot;
    // The unset value -1 becomes 0 instead of wrapping to 4294967295.
    call.element = static_cast<std::uint32_t>(o.element < 0 ? 0 : o.element);
    call.opacity = o.opacity;
    const std::uint32_t rgb = parse_colour(o.rgb, "--rgb");
    for (int c = 0; c < 3; ++c) {
        // The strengths are parsed like a colour and unpacked red first: 16,16,16 arrives as
        // 0x101010 and gives 16 three times. They are checked for every operation, even those that
        // do not use them.
        call.strength[c] = (rgb >> (16 - 8 * c)) & 0xFF;
        if (call.strength[c] > 31) throw ToolError(kExitUsage, "--rgb: strengths are 0 to 31");
    }

    std::uint32_t width = record.width(), height = record.height();
    if (call.op == Op::kZoom) {
        // Without --size the sprite is doubled, so 20 x 30 is drawn as 40 x 60. The drawn size
        // also replaces the record's size as the default frame size below.
        const auto [w, h] = o.size.empty() ? std::pair<std::int64_t, std::int64_t>(2 * width, 2 * height)
                                           : parse_pair(o.size, "--size", 0, 65535);
        call.zoom_width = static_cast<std::uint32_t>(w);
        call.zoom_height = static_cast<std::uint32_t>(h);
        width = call.zoom_width;
        height = call.zoom_height;
    }
    // By default the top-left pixel lands at (0, 0): the position is the hot
    // spot (scaled as the scaled call scales it).
    const auto scale = [](std::int32_t hot, std::uint32_t drawn, std::uint32_t side) {
        // A hot spot at 5 in a sprite 20 wide, drawn 40 wide, moves to 5 * 40 / 20 = 10. The
        // product is taken in 64 bits because it may not fit in 32, and the division truncates.
        return static_cast<std::int32_t>(std::int64_t{hot} * drawn / side);
    };
    call.x = call.op == Op::kZoom ? scale(record.hot_x(), width, record.width()) : record.hot_x();
    call.y = call.op == Op::kZoom ? scale(record.hot_y(), height, record.height()) : record.hot_y();
    // An explicit position replaces the hot spot as it stands and is not scaled for zoom.
    if (!o.at.empty()) {
        const auto [x, y] = parse_pair(o.at, "--at", INT32_MIN, INT32_MAX);
        call.x = static_cast<std::int32_t>(x);
        call.y = static_cast<std::int32_t>(y);
    }
    // Comes last, so --default-position wins over --at. Only x carries the marker; y keeps the
    // value worked out above.
    if (o.default_position) call.x = SPRDLL_DEFAULT_POSITION;

    std::optional<Image> background;
    // Anything that does not look like a colour is taken as the path of a PNG.
    if (!looks_like_colour(o.background)) background = read_png(o.background);
    // The frame size is settled in order of precedence: the drawn sprite, replaced by the
    // background image, replaced by --frame.
    if (background) width = background->width, height = background->height;
    if (!o.frame.empty()) {
        const auto [w, h] = parse_pair(o.frame, "--frame", 1, 16384);
        width = static_cast<std::uint32_t>(w);
        height = static_cast<std::uint32_t>(h);
    }
    // Reached for example by --size 0,0 with neither a background image nor --frame to supply a
    // size.
    if (width == 0 || height == 0) throw ToolError(kExitUsage, "render: the frame is empty");
    // The background is neither scaled nor cropped: Frame::fill reads it at every frame
    // coordinate, so the sizes must be equal.
    if (background && (background->width != width || background->height != height)) {
        throw input_error(o.background, "background is not the frame's size");
    }
    Frame frame(o.mode, width, height);
    if (background) {
        frame.fill(*background);
    } else {
        frame.fill(parse_colour(o.background, "--background"));
    }
    // Held as left, top, right, bottom, with right and bottom exclusive.
    std::int32_t clip[4] = {0, 0, std::int32_t(width), std::int32_t(height)};
    if (!o.clip.empty()) {
        const auto c = parse_list(o.clip, "--clip", 4, 0, 16384);
        // In a 64 x 48 frame, 0,0,64,48 passes and 0,0,65,48 does not. Equal edges are accepted
        // and describe an empty clip.
        if (c[2] < c[0] || c[3] < c[1] || c[2] > width || c[3] > height) {
            throw ToolError(kExitUsage, "--clip: L,T,R,B must lie inside the frame, L <= R, T <= B");
        }
        for (int i = 0; i < 4; ++i) clip[i] = static_cast<std::int32_t>(c[i]);
    }

    // All option checks are done by now, so none of them can throw while the library is started.
    // The mode must be the one the frame was made with, since it decides the pixel format.
    start_library(o.mode);
    // The target points at the frame's own pixels, so the library draws straight into frame.
    const TargetSurface target = frame.surface(clip[0], clip[1], clip[2], clip[3]);
    const std::int32_t result = draw(bank.bytes().data(), target, call);
    // Stopped before the result is examined, so the throws below do not leave the library running.
    stop_library();
    // 7 and 0 are the two results treated as failures, and each has its own message; any other
    // value goes on to the output.
    if (result == 7) throw ToolError(kExitInput, "render: the library could not allocate its tables");
    if (result == 0) {
        throw input_error(o.bank, std::string("the library refused ") + op_name(call.op) +
                                      " drawing of " + entry.name + " in mode " +
                                      std::to_string(o.mode));
    }
    // The output is written only after a successful draw, so a refused one leaves an existing file
    // alone.
    write_png(o.output, frame.to_image());
    return kExitOk;
}

}  // namespace

void add_render(CLI::App& app, Run& run) {
    auto o = std::make_shared<RenderOptions>();
    CLI::App* cmd = app.add_subcommand("render", "draw a sprite into a PNG through the library");
    cmd->add_option("-o,--output", o->output, "the PNG to write")->required();
    // The accepted names must match kOpNames in renderer.cpp. A name missing here is rejected
    // while parsing, and one missing there is rejected by op_of.
    cmd->add_option("--op", o->op, "plain, zoom, trs, trs50, alpha, lighten, shadow (default plain)")
        ->check(CLI::IsMember({"plain", "zoom", "trs", "trs50", "alpha", "lighten", "shadow"}));
    cmd->add_option("--mode", o->mode, "0 = 16-bit 5:6:5, 1 = 16-bit 5:5:5, 2 or 3 = 32-bit "
                                       "(default 2)")
        ->check(CLI::Range(0, 3));
    cmd->add_option("--sprite", o->sprite, "slot of a single-level bank (default 0)");
    cmd->add_option("--group", o->group, "group of a two-level bank");
    cmd->add_option("--element", o->element, "element of the group");
    cmd->add_option("--at", o->at, "X,Y position passed to the library (default: the hot spot, so "
                                   "that the sprite's top-left pixel lands at 0,0)");
    cmd->add_flag("--default-position", o->default_position,
                  "draw at the sprite's default position");
    cmd->add_option("--size", o->size, "W,H drawn size for --op zoom (default twice the size)");
    cmd->add_option("--opacity", o->opacity, "opacity for --op trs, 0 to 31 (default 16)")
        ->check(CLI::Range(0, 31));
    cmd->add_option("--rgb", o->rgb, "R,G,B strengths for lighten and shadow, 0 to 31 (default "
                                     "16,16,16)");
    cmd->add_option("--background", o->background,
                    "a colour (#RRGGBB or R,G,B) or a PNG of the frame's size (default #000000)");
    cmd->add_option("--frame", o->frame, "W,H frame size (default: the background image, else "
                                         "the drawn sprite)");
    cmd->add_option("--clip", o->clip, "L,T,R,B clip rectangle, half-open (default: the frame)");
    cmd->add_option("bank", o->bank, "the bank file")->required();
    // Captures the options by shared pointer, since the job runs from main long after this
    // function has returned.
    cmd->callback([&run, o] { run = [o] { return run_render(*o); }; });
}

}  // namespace sprtool
