/*
 * Gives each ToolFolder a temporary directory of its own, runs the tool inside it through the
 * shell, and returns the exit code with both output streams. Files are written under that
 * directory, so the arguments can name them without a path. The destructor deletes the directory
 * with all it holds.
 */
#include "tool_runner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include "file_io.h"

namespace sprtool_test {
namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

ToolFolder::ToolFolder() {
    // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
    // holds the real name.
    std::string templ = (std::filesystem::temp_directory_path() / "sprtool-test-XXXXXX").string();
    dir_ = ::mkdtemp(templ.data()) ? templ : throw std::runtime_error("mkdtemp failed");
}

ToolFolder::~ToolFolder() { std::filesystem::remove_all(dir_); }

RunResult ToolFolder::run(const std::string& arguments) const {
    const std::string out = dir_ + "/.stdout", err = dir_ + "/.stderr";
    const std::string command =
        "cd '" + dir_ + "' && '" SPRTOOL_PATH "' " + arguments + " >.stdout 2>.stderr";
    const int status = std::system(command.c_str());
    RunResult r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
    // Both captures are already read; removing them keeps them out of files().
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}

void ToolFolder::write(const std::string& name, const sprtool::Image& image) const {
    sprtool::write_png(path(name), image);
}

void ToolFolder::write_bytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    sprtool::write_file_atomic(path(name), bytes);
}

bool ToolFolder::exists(const std::string& name) const {
    return std::filesystem::exists(path(name));
}

std::vector<std::string> ToolFolder::files() const {
    std::vector<std::string> names;
    // Subfolders are listed as well as files.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_)) {
        names.push_back(std::filesystem::relative(e.path(), dir_).string());
    }
    return names;
}

}  // namespace sprtool_test
