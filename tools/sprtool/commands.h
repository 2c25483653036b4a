// The subcommands. Each adds itself to the application and, when chosen,
// leaves the work to do in `run`, which returns the exit code.
#pragma once

#include <functional>

#include <CLI/CLI.hpp>

namespace sprtool {

using Run = std::function<int()>;

void add_encode(CLI::App& app, Run& run);
void add_info(CLI::App& app, Run& run);
void add_render(CLI::App& app, Run& run);
void add_extract(CLI::App& app, Run& run);
void add_validate(CLI::App& app, Run& run);

}  // namespace sprtool
