// A line visitor that writes down what it is told, one readable event per
// run or pixel, for comparisons that print well.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bank/line_decoder.h"

namespace sprdll_test {

struct LineRecorder : sprdll::bank::LineVisitor {
    std::vector<std::string> events;

    void skip(std::uint32_t n) { events.push_back("skip " + std::to_string(n)); }
    void copy(std::uint32_t colour) { events.push_back("copy " + hex(colour)); }
    void blend(std::uint8_t level, std::uint32_t colour) {
        events.push_back("blend " + std::to_string(level) + " " + hex(colour));
    }
    void shade(std::uint32_t n, std::uint8_t level) {
        events.push_back("shade " + std::to_string(n) + " level " + std::to_string(level));
    }
    void half_shade(std::uint32_t n) { events.push_back("half " + std::to_string(n)); }

    static std::string hex(std::uint32_t v) {
        static const char kDigits[] = "0123456789ABCDEF";
        std::string text;
        do {
            text.insert(text.begin(), kDigits[v & 15u]);
            v >>= 4;
        } while (v != 0);
        return "0x" + text;
    }
};

}  // namespace sprdll_test
