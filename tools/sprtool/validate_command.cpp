// sprtool validate [--groups N,N,...] BANK...
#include <iostream>
#include <memory>

#include "bank_check.h"
#include "bank_file.h"
#include "commands.h"
#include "tool_error.h"

namespace sprtool {
namespace {

// Checks each listed bank in turn and prints one line for it, going on after a failure. Parsing
// fills these fields, and the stored callback hands them to run_validate later.
struct ValidateOptions {
    std::vector<std::string> banks;
    std::string groups;
};

int run_validate(const ValidateOptions& o) {
    // Parsed once, outside the try, so an error thrown here ends the command before a bank is
    // loaded.
    const std::vector<std::uint32_t> sizes =
        o.groups.empty() ? std::vector<std::uint32_t>{} : parse_sizes(o.groups, "--groups");
    int status = kExitOk;
    for (const std::string& path : o.banks) {
        try {
            const LoadedBank bank(path, sizes);
            std::cout << path << ": valid"
                      << (bank.two_level() && sizes.empty() ? " (group sizes read from the layout)"
                                                            : "")
                      << "\n";
        } catch (const ToolError& e) {
            std::cout << e.what() << "\n";
            // The highest code wins whatever the order: banks ending in 3, 1 and valid give 3.
            status = std::max(status, static_cast<int>(e.code()));
        }
    }
    return status;
}

}  // namespace

void add_validate(CLI::App& app, Run& run) {
    auto o = std::make_shared<ValidateOptions>();
    CLI::App* cmd = app.add_subcommand(
        "validate", "check banks, one line per file; exit 3 when one fails, 1 when one cannot be "
                    "read");
    cmd->add_option("--groups", o->groups,
                    "element counts of a two-level bank's groups (default: read from the layout)");
    cmd->add_option("banks", o->banks, "the bank files")->required();
    // The shared pointer is copied into both lambdas, so the options outlive this function; `run`
    // is held by reference and must still exist when parsing fires the callback.
    cmd->callback([&run, o] { run = [o] { return run_validate(*o); }; });
}

}  // namespace sprtool
