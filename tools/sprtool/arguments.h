// Parsing the values of the tool's options; every fault is a usage error
// naming the option.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sprtool {

// `count` comma-separated integers, each in [lo, hi].
std::vector<std::int64_t> parse_list(const std::string& text, const std::string& option,
                                     std::size_t count, std::int64_t lo, std::int64_t hi);

// "X,Y" with both in [lo, hi].
std::pair<std::int64_t, std::int64_t> parse_pair(const std::string& text, const std::string& option,
                                                 std::int64_t lo, std::int64_t hi);

// "R,G,B" (each 0 to 255) or "#RRGGBB", as 0x00RRGGBB.
std::uint32_t parse_colour(const std::string& text, const std::string& option);
bool looks_like_colour(const std::string& text);

}  // namespace sprtool
