// sprtool: builds sprite banks from PNG images, and inspects, draws,
// extracts and validates them.
#include <iostream>

#include "commands.h"
#include "tool_error.h"

int main(int argc, char** argv) {
    CLI::App app{"sprtool: build sprite banks from PNG images; inspect, draw, extract and "
                 "validate them"};
    // At least one and at most one subcommand, so a single job ends up in run.
    app.require_subcommand(1, 1);
    app.footer(
        "Exit codes: 0 success, 1 an input file is missing, unreadable or not what it should be,\n"
        "2 a wrong command line, 3 a bank fails validation, 4 an output cannot be written.\n"
        "Outputs are written whole or not at all. Run 'sprtool COMMAND --help' for each command.");
    // Declared before the add_ calls because the subcommand callbacks keep a reference to it and
    // fill it during app.parse.
    sprtool::Run run;
    sprtool::add_encode(app, run);
    sprtool::add_info(app, run);
    sprtool::add_render(app, run);
    sprtool::add_extract(app, run);
    sprtool::add_validate(app, run);
    try {
        app.parse(argc, argv);
        // The work starts only after the whole command line has parsed, still inside the try so
        // that its errors reach the handlers below.
        return run ? run() : sprtool::kExitUsage;
    } catch (const CLI::Success& e) {
        // CLI::Success derives from CLI::ParseError, so it must be caught first; otherwise --help
        // would end as a usage error.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "sprtool: " << e.what() << " (see --help)\n";
        return sprtool::kExitUsage;
    } catch (const sprtool::ToolError& e) {
        std::cerr << "sprtool: " << e.what() << "\n";
        return e.code();
    } catch (const std::exception& e) {
        std::cerr << "sprtool: " << e.what() << "\n";
        // Failures without a code of their own, such as a failed allocation, are reported as input
        // errors.
        return sprtool::kExitInput;
    }
}
