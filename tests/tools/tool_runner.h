// Runs sprtool in a fresh temporary folder and collects what it did.
#pragma once

#include <string>
#include <vector>

#include "png_io.h"

namespace sprtool_test {

struct RunResult {
    int exit_code;
    std::string out;
    std::string err;
};

class ToolFolder {
public:
    ToolFolder();
    ~ToolFolder();
    ToolFolder(const ToolFolder&) = delete;
    ToolFolder& operator=(const ToolFolder&) = delete;

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    // Arguments are passed as they are (no shell quoting is needed for the
    // names the tests use).
    RunResult run(const std::string& arguments) const;
    void write(const std::string& name, const sprtool::Image& image) const;
    void write_bytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    bool exists(const std::string& name) const;
    // Every file name in the folder (to find leftover temporaries).
    std::vector<std::string> files() const;

private:
    std::string dir_;
};

}  // namespace sprtool_test
