/*
 * Turns a loaded bank into a JSON description, and that JSON into a plain-text report. bank_json
 * takes the bank-wide facts from the flags, then adds one object per non-empty entry, decoding its
 * sprite to count pixels and runs. bank_text works from the JSON alone, so the keys one function
 * writes are the contract with the other. Both depend on the same table of kind names, which
 * serves as keys and as labels.
 */
#include "bank_info.h"

#include <cstdio>
#include <sstream>

#include "image_encoder.h"

namespace sprtool {
namespace {

using sprdll::encoder::Pixel;
using sprdll::encoder::PixelKind;
using sprdll::encoder::Sprite;

struct FlagName {
    std::uint32_t bit;
    const char* name;
};

constexpr FlagName kFlagNames[] = {
    {SPRF_SPW, "SPW"},           {SPRF_FORM1, "FORM1"},       {SPRF_PAL16, "PAL16"},
    {SPRF_PAL32, "PAL32"},       {SPRF_BLEND, "BLEND"},       {SPRF_RUNS, "RUNS"},
    {SPRF_INDEXED, "INDEXED"},   {SPRF_DIRECT16, "DIRECT16"}, {SPRF_DIRECT32, "DIRECT32"},
    {SPRF_HALFSHADE, "HALFSHADE"}, {SPRF_PALCONV, "PALCONV"}, {SPRF_DEFPOS, "DEFPOS"},
};

// Indexed by the numeric value of PixelKind, so the order and the length of five must follow that
// enum.
constexpr const char* kKindNames[] = {"transparent", "opaque", "edge", "shade", "half_shade"};

// Pixels of each kind, and stretches of one kind along the rows (the runs
// before they are split to fit their count fields; trailing transparency is
// not a run).
nlohmann::json statistics(const Sprite& sprite) {
    std::size_t pixels[5] = {}, runs[5] = {};
    for (std::size_t y = 0; y < sprite.height; ++y) {
        const Pixel* row = sprite.row(y);
        // One past the last pixel that is not transparent. For kinds T T O O E T T it becomes 5:
        // transparent counts four pixels but one run, opaque two pixels and one run, edge one of
        // each. A fully transparent row gives 0 and so no runs.
        std::size_t end = sprite.width;
        while (end > 0 && row[end - 1].kind == PixelKind::kTransparent) --end;
        for (std::size_t x = 0; x < sprite.width; ++x) {
            const auto k = static_cast<std::size_t>(row[x].kind);
            ++pixels[k];
            if (x < end && (x == 0 || row[x - 1].kind != row[x].kind)) ++runs[k];
        }
    }
    nlohmann::json p, r;
    for (std::size_t k = 0; k < 5; ++k) {
        p[kKindNames[k]] = pixels[k];
        r[kKindNames[k]] = runs[k];
    }
    return {{"pixels", p}, {"runs", r}};
}

const char* palette_kind(std::uint32_t flags) {
    if (flags & SPRF_PAL32) return "32-bit";
    if (flags & SPRF_PAL16) return "16-bit";
    return "none";
}

}  // namespace

nlohmann::json bank_json(const LoadedBank& bank) {
    const std::uint32_t f = bank.flags();
    nlohmann::json names = nlohmann::json::array();
    for (const FlagName& n : kFlagNames) {
        if (f & n.bit) names.push_back(n.name);
    }
    char hex[16];
    // Pads to at least three digits, so 5 prints as 0x005. A full 32-bit value takes eight digits
    // and still fits the buffer with its prefix and terminator.
    std::snprintf(hex, sizeof hex, "0x%03X", static_cast<unsigned>(f));
    nlohmann::json info = {
        {"file", bank.path()},
        {"bytes", bank.bytes().size()},
        {"flags", hex},
        {"flag_names", names},
        {"coding", sprdll::bank::short_name(bank.coding())},
        {"source", sprdll::bank::short_name(bank.source())},
        {"palette", palette_kind(f)},
        {"two_level", bank.two_level()},
        {"default_positions", (f & SPRF_DEFPOS) != 0},
        {"count", bank.count()},
    };
    if (bank.two_level()) info["group_sizes"] = bank.group_sizes();
    nlohmann::json sprites = nlohmann::json::array();
    for (const BankEntry& e : bank.entries()) {
        const auto& r = e.record.record;
        // The file name follows the same rule as the images that extract writes, so the index
        // points at them. The pair of hot spot numbers becomes a JSON array, while lists of pairs
        // led by strings become objects.
        nlohmann::json s = {{"name", e.name}, {"file", e.stem + ".png"},
                            {"width", r.width()}, {"height", r.height()},
                            {"hot_spot", {r.hot_x(), r.hot_y()}}, {"bytes", e.bytes}};
        if (bank.two_level()) {
            s["group"] = e.group;
            s["element"] = e.element;
        } else {
            s["slot"] = e.slot;
        }
        // Without DEFPOS the key is left out altogether; bank_text tests for its presence.
        if (f & SPRF_DEFPOS) s["default_position"] = {e.record.default_x, e.record.default_y};
        s.update(statistics(bank.stored(e)));
        sprites.push_back(s);
    }
    info["sprites"] = sprites;
    return info;
}

// Lookups on a const json need the key to exist, so pass only what bank_json produced. Strings go
// through get because streaming a json string would print its quotes.
std::string bank_text(const nlohmann::json& info) {
    std::ostringstream out;
    out << info["file"].get<std::string>() << ": " << info["bytes"] << " bytes\n";
    out << "  flags " << info["flags"].get<std::string>() << ":";
    for (const auto& n : info["flag_names"]) out << ' ' << n.get<std::string>();
    out << "\n  lines " << info["coding"].get<std::string>() << "-kind, colours "
        << info["source"].get<std::string>() << ", palette " << info["palette"].get<std::string>()
        << "\n  " << (info["two_level"].get<bool>() ? "groups " : "slots ") << info["count"]
        << ", sprites " << info["sprites"].size() << "\n";
    for (const auto& s : info["sprites"]) {
        out << "  " << s["name"].get<std::string>() << ": " << s["width"] << " x " << s["height"]
            << ", hot spot " << s["hot_spot"][0] << "," << s["hot_spot"][1];
        if (s.contains("default_position")) {
            out << ", default position " << s["default_position"][0] << ","
                << s["default_position"][1];
        }
        out << ", " << s["bytes"] << " bytes\n    pixels:";
        for (const char* k : kKindNames) out << ' ' << k << ' ' << s["pixels"][k];
        out << "\n    runs:";
        for (const char* k : kKindNames) {
            if (std::string(k) != "transparent") out << ' ' << k << ' ' << s["runs"][k];
        }
        out << " skip " << s["runs"]["transparent"] << "\n";
    }
    return out.str();
}

}  // namespace sprtool
