// The control byte that starts a run of a given kind and length in a given
// context: the decode tables read backwards. Each (context, kind) has one
// prefix pattern in the low bits and a count field above it; both are found
// at compile time from the tables the readers use, so encoder and decoder
// cannot disagree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "bank/line_coding.h"

namespace sprdll::encoder {

struct ControlCode {
    bool exists = false;
    std::uint8_t pattern = 0;  // the byte of a one-pixel run (or the end code)
    std::uint8_t shift = 0;    // the count field starts at this bit

    // Longest run one control byte holds: 128, 64 or 32.
    constexpr std::uint32_t max_count() const { return 256u >> shift; }
    // The control byte of a run of n pixels, 1 <= n <= max_count().
    constexpr std::uint8_t byte(std::uint32_t n) const {
        return static_cast<std::uint8_t>(pattern | ((n - 1u) << shift));
    }
};

inline constexpr std::size_t kRunKindCount = 5;
using CodeTable = std::array<std::array<ControlCode, kRunKindCount>, bank::kContextCount>;

namespace code_detail {

// The lowest byte meaning a one-pixel run of `kind`; the count field starts
// at the lowest bit that turns it into a two-pixel run.
constexpr ControlCode find_code(const std::array<bank::Run, 256>& row, bank::RunKind kind) {
    for (unsigned b = 0; b < 256; ++b) {
        if (row[b].kind != kind || row[b].count_minus_one != 0) continue;
        for (unsigned shift = 1; shift < 8; ++shift) {
            const bank::Run two = row[b | (1u << shift)];
            if (two.kind == kind && two.count_minus_one == 1) {
                return {true, static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(shift)};
            }
        }
        return {true, static_cast<std::uint8_t>(b), 0};  // the end code has no count
    }
    return {};
}

constexpr CodeTable make_code_table(const bank::RunTable& runs) {
    CodeTable table{};
    for (std::size_t c = 0; c < bank::kContextCount; ++c) {
        for (std::size_t k = 0; k < kRunKindCount; ++k) {
            table[c][k] = find_code(runs[c], static_cast<bank::RunKind>(k));
        }
    }
    return table;
}

}  // namespace code_detail

inline constexpr CodeTable kTwoKindCodes = code_detail::make_code_table(bank::kTwoKindRuns);
inline constexpr CodeTable kFourKindCodes = code_detail::make_code_table(bank::kFourKindRuns);

constexpr const ControlCode& code_for(const CodeTable& table, bank::RunContext context,
                                      bank::RunKind kind) {
    return table[static_cast<std::size_t>(context)][static_cast<std::size_t>(kind)];
}

// A few codes written out, as a check on the derivation.
static_assert(
    code_for(kTwoKindCodes, bank::RunContext::kLineStart, bank::RunKind::kCopy).byte(64) == 0xFE);
static_assert(
    code_for(kTwoKindCodes, bank::RunContext::kAfterSkip, bank::RunKind::kSkip).byte(72) == 0x8E);
static_assert(
    code_for(kFourKindCodes, bank::RunContext::kAfterCopy, bank::RunKind::kShade).byte(3) == 0x12);
static_assert(
    code_for(kFourKindCodes, bank::RunContext::kAfterShade, bank::RunKind::kEnd).byte(1) == 0x02);
static_assert(!code_for(kFourKindCodes, bank::RunContext::kAfterSkip, bank::RunKind::kEnd).exists);

}  // namespace sprdll::encoder
