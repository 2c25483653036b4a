// The one error the tool reports: a line naming the file and the fault, and
// the exit code it ends with.
#pragma once

#include <stdexcept>
#include <string>

namespace sprtool {

// Exit codes, also listed by `sprtool --help`.
enum ExitCode : int {
    kExitOk = 0,
    kExitInput = 1,    // an input file is missing, unreadable or not what it should be
    kExitUsage = 2,    // the command line is wrong
    kExitInvalid = 3,  // a bank fails validation
    kExitOutput = 4,   // an output file cannot be written
};

class ToolError : public std::runtime_error {
public:
    ToolError(ExitCode code, const std::string& message)
        : std::runtime_error(message), code_(code) {}
    ExitCode code() const { return code_; }

private:
    ExitCode code_;
};

// "FILE: what" for an input fault.
inline ToolError input_error(const std::string& file, const std::string& what) {
    return ToolError(kExitInput, file + ": " + what);
}

}  // namespace sprtool
