/*
 * Reads whole files into memory and writes them by way of a temporary file that is renamed over
 * the target. Failures become tool errors carrying the path and the system's reason, which has to
 * be fetched from errno before another call can change it.
 */
#include "file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tool_error.h"

namespace sprtool {
namespace {

std::string reason() { return std::strerror(errno); }

// Writes all of `bytes` to `fd`.
bool write_all(int fd, const Bytes& bytes) {
    std::size_t done = 0;
    // A write may take only part of the data, so each round continues from what is done; a call
    // interrupted by a signal is simply repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

Bytes read_file(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw input_error(path, "cannot open: " + reason());
    // Checked separately because opening a directory as a stream can succeed on some systems and
    // fail only on reading.
    if (S_ISDIR(st.st_mode)) throw input_error(path, "is a directory, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw input_error(path, "cannot open: " + reason());
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw input_error(path, "cannot read: " + reason());
    return bytes;
}

void write_file_atomic(const std::string& path, const Bytes& bytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        throw ToolError(kExitOutput, path + ": cannot write: is a folder");
    }
    // In the same folder as the target, since rename cannot move a file across file systems.
    // mkstemp replaces the six X characters in place.
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw ToolError(kExitOutput, path + ": cannot write: " + reason());
    // mkstemp makes the file accessible to its owner only, so the usual read permissions are set
    // before it takes the final name.
    const bool written = write_all(fd, bytes) && ::fchmod(fd, 0644) == 0;
    // Saved now because close and unlink may overwrite errno.
    const std::string why = written ? std::string() : reason();
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.c_str());
        throw ToolError(kExitOutput, path + ": cannot write: " + (why.empty() ? reason() : why));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string rename_why = reason();
        ::unlink(temp.c_str());
        throw ToolError(kExitOutput, path + ": cannot write: " + rename_why);
    }
}

}  // namespace sprtool
