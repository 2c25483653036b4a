// sprtool info [--json] [--groups N,N,...] BANK
#include <iostream>
#include <memory>

#include "bank_info.h"
#include "commands.h"
#include "tool_error.h"

namespace sprtool {
namespace {

struct InfoOptions {
    std::string bank;
    std::string groups;
    bool json = false;
};

// Both output forms are produced from the one JSON object, so text and JSON report the same
// values. parse_sizes is called only when --groups was given; otherwise the bank receives an empty
// list.
int run_info(const InfoOptions& o) {
    const LoadedBank bank(o.bank, o.groups.empty() ? std::vector<std::uint32_t>{}
                                                   : parse_sizes(o.groups, "--groups"));
    const nlohmann::json info = bank_json(bank);
    // dump(2) ends without a newline, so one is added here.
    std::cout << (o.json ? info.dump(2) + "\n" : bank_text(info));
    return kExitOk;
}

}  // namespace

void add_info(CLI::App& app, Run& run) {
    auto o = std::make_shared<InfoOptions>();
    CLI::App* cmd = app.add_subcommand(
        "info", "the flags, palette, sprite count and each sprite's size, hot spot, default "
                "position, bytes and run statistics");
    cmd->add_flag("--json", o->json, "print JSON, for scripts");
    cmd->add_option("--groups", o->groups,
                    "element counts of a two-level bank's groups (default: read from the layout)");
    cmd->add_option("bank", o->bank, "the bank file")->required();
    // Parsing only stores the job in run. The lambdas copy the shared pointer, which keeps the
    // options alive after add_info returns, but they hold run by reference, so it must outlive the
    // parse.
    cmd->callback([&run, o] { run = [o] { return run_info(*o); }; });
}

}  // namespace sprtool
