// Whole files in and out. An output is written to a temporary file beside
// it and renamed into place, so it is either complete or absent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sprtool {

using Bytes = std::vector<std::uint8_t>;

// Throws an input error naming `path` when it cannot be read.
Bytes read_file(const std::string& path);

// Throws an output error naming `path`; nothing is left behind on failure.
void write_file_atomic(const std::string& path, const Bytes& bytes);

}  // namespace sprtool
