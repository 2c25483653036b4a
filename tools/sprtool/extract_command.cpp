// sprtool extract -o DIR [--format 565|555] [--stored] [--groups N,N,...] BANK
#include <iostream>
#include <memory>

#include <sys/stat.h>

#include "bank_file.h"
#include "bank_info.h"
#include "commands.h"
#include "sprite_image.h"
#include "tool_error.h"

namespace sprtool {
namespace {

// The default format is filled in here, unlike for encode, because it only says how to read 16-bit
// colours and does not select anything else.
struct ExtractOptions {
    std::string output, bank, format = "565", groups;
    bool stored = false;
};

int run_extract(const ExtractOptions& o) {
    // An empty list makes LoadedBank work out the group sizes from the layout. Loading also
    // validates, so a bad bank ends the command before the output folder is touched.
    const LoadedBank bank(o.bank, o.groups.empty() ? std::vector<std::uint32_t>{}
                                                   : parse_sizes(o.groups, "--groups"));
    const Format16 format = o.format == "555" ? Format16::k555 : Format16::k565;
    // Everything is made before anything is written.
    std::vector<std::pair<std::string, Bytes>> files;
    // Holds all encoded images in memory at once, the price of finding any decoding failure before
    // the first write. A second file is added only for a sprite that has a shade mask.
    for (const BankEntry& e : bank.entries()) {
        const SpriteImages images = images_of_sprite(bank.rgb(e, format, o.stored));
        files.emplace_back(e.stem + ".png", encode_png(images.image));
        if (images.mask) files.emplace_back(e.stem + "-shade.png", encode_png(*images.mask));
    }
    const std::string index = bank_json(bank).dump(2) + "\n";
    files.emplace_back("bank.json", Bytes(index.begin(), index.end()));

    struct stat st {};
    if (::stat(o.output.c_str(), &st) != 0) {
        // Creates the last folder of the path only, so its parent must already exist.
        if (::mkdir(o.output.c_str(), 0755) != 0) {
            throw ToolError(kExitOutput, o.output + ": cannot create the folder");
        }
    } else if (!S_ISDIR(st.st_mode)) {
        throw ToolError(kExitOutput, o.output + ": not a folder");
    }
    // Each file is replaced as a whole, but the set is not: a failure midway leaves the earlier
    // files in place. The index comes last in the list, after the images it names.
    for (const auto& [name, bytes] : files) write_file_atomic(o.output + "/" + name, bytes);
    std::cout << o.output << ": " << bank.entries().size() << " sprites\n";
    return kExitOk;
}

}  // namespace

void add_extract(CLI::App& app, Run& run) {
    auto o = std::make_shared<ExtractOptions>();
    CLI::App* cmd = app.add_subcommand(
        "extract", "every sprite back to an RGBA PNG (coverage as alpha; shades in a separate "
                   "NAME-shade.png mask), with bank.json describing them");
    cmd->add_option("-o,--output", o->output, "the folder to write into (made if missing)")
        ->required();
    cmd->add_option("--format", o->format, "16-bit pixel format of 16-bit banks: 565 or 555")
        ->check(CLI::IsMember({"565", "555"}));
    cmd->add_flag("--stored", o->stored,
                  "16-bit blend colours as stored (weighted by their level), not straight");
    cmd->add_option("--groups", o->groups, "element counts of a two-level bank's groups");
    cmd->add_option("bank", o->bank, "the bank file")->required();
    cmd->callback([&run, o] { run = [o] { return run_extract(*o); }; });
}

}  // namespace sprtool
