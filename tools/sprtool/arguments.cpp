/*
 * Turns the text of an option into range-checked integers, or throws a usage error that quotes the
 * text and names the option. parse_list does the splitting and checking; parse_pair and the
 * decimal form of parse_colour call it with a fixed count.
 */
#include "arguments.h"

#include <cstdlib>

#include "tool_error.h"

namespace sprtool {
std::vector<std::int64_t> parse_list(const std::string& text, const std::string& option,
                                        std::size_t count, std::int64_t lo, std::int64_t hi) {
    std::vector<std::int64_t> values;
    std::size_t at = 0;
    const auto bad = [&] {
        return ToolError(kExitUsage, option + ": expected " + std::to_string(count) +
                                         " numbers from " + std::to_string(lo) + " to " +
                                         std::to_string(hi) + " separated by commas, got '" +
                                         text + "'");
    };
    // The end position is still visited, so an empty text or a trailing comma yields an empty
    // part, which is refused: "3," gives "3" and then "".
    while (at <= text.size()) {
        const std::size_t comma = text.find(',', at);
        const std::string part = text.substr(at, comma == std::string::npos ? comma : comma - at);
        char* end = nullptr;
        const long long v = std::strtoll(part.c_str(), &end, 10);
        // The length limit counts leading zeros too, so a thirteen-character part fails even when
        // its value is in range.
        if (part.empty() || *end != '\0' || v < lo || v > hi || part.size() > 12) throw bad();
        values.push_back(v);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    if (values.size() != count) throw bad();
    return values;
}

std::pair<std::int64_t, std::int64_t> parse_pair(const std::string& text, const std::string& option,
                                                 std::int64_t lo, std::int64_t hi) {
    const auto v = parse_list(text, option, 2, lo, hi);
    return {v[0], v[1]};
}

// Looks at the shape alone: "1,,2" passes here and is refused by parse_colour.
bool looks_like_colour(const std::string& text) {
    return (text.size() == 7 && text[0] == '#') ||
           text.find_first_not_of("0123456789,") == std::string::npos;
}

std::uint32_t parse_colour(const std::string& text, const std::string& option) {
    if (!text.empty() && text[0] == '#') {
        char* end = nullptr;
        const unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
        if (text.size() != 7 || *end != '\0') {
            throw ToolError(kExitUsage, option + ": expected #RRGGBB, got '" + text + "'");
        }
        return static_cast<std::uint32_t>(v);
    }
    const auto v = parse_list(text, option, 3, 0, 255);
    // 255,128,0 becomes 0xFF8000, the same value as #FF8000.
    return static_cast<std::uint32_t>(v[0] << 16 | v[1] << 8 | v[2]);
}

}  // namespace sprtool
