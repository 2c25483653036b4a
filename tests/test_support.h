// Shared helpers of the unit tests.
#pragma once

#include <cstdint>

#include "sprdll.h"
#include "sprdll/bank_kind.h"

namespace sprdll_test {

// Option bytes of the two 16-bit layouts and of the 32-bit modes.
inline constexpr std::uint8_t kOptions565[7] = {0, 11, 3, 5, 2, 0, 3};
inline constexpr std::uint8_t kOptions555[7] = {1, 10, 3, 5, 3, 0, 3};

// Flag words of common bank kinds: line coding and colour source, from the
// one description of both (tests/test_line_decoder.cpp pins their values).
namespace bank_kinds {
constexpr std::uint32_t kind(sprdll::bank::LineCoding coding, sprdll::bank::ColourSource source) {
    return sprdll::bank::flags_of(coding) | sprdll::bank::flags_of(source);
}
using sprdll::bank::ColourSource;
using sprdll::bank::LineCoding;
inline constexpr std::uint32_t kTwoPal16 = kind(LineCoding::kTwoKind, ColourSource::kPal16);
inline constexpr std::uint32_t kTwoDirect16 = kind(LineCoding::kTwoKind, ColourSource::kDirect16);
inline constexpr std::uint32_t kFourPal16 = kind(LineCoding::kFourKind, ColourSource::kPal16);
inline constexpr std::uint32_t kFourPal32 = kind(LineCoding::kFourKind, ColourSource::kPal32);
inline constexpr std::uint32_t kHalfPal16 = kind(LineCoding::kFourKindHalf, ColourSource::kPal16);
inline constexpr std::uint32_t kHalfPal32 = kind(LineCoding::kFourKindHalf, ColourSource::kPal32);
inline constexpr std::uint32_t kFourDirect16 = kind(LineCoding::kFourKind, ColourSource::kDirect16);
inline constexpr std::uint32_t kHalfDirect16 = kind(LineCoding::kFourKindHalf, ColourSource::kDirect16);
inline constexpr std::uint32_t kFourDirect32 = kind(LineCoding::kFourKind, ColourSource::kDirect32);
inline constexpr std::uint32_t kHalfDirect32 = kind(LineCoding::kFourKindHalf, ColourSource::kDirect32);
// SPRF_BLEND without SPRF_RUNS: no coding at all
inline constexpr std::uint32_t kBlendNoRuns = SPRF_BLEND | flags_of(ColourSource::kPal16);
}  // namespace bank_kinds

// Resets the library to its load-time state and configures mode 0 to 3
// with the matching channel layout (5:6:5 for modes 0, 2 and 3).
void init_mode(int mode);

// Sets an environment variable, or removes it when value is null.
void set_environment(const char* name, const char* value);

}  // namespace sprdll_test
