// What a vector kernel may assume of a pixel operation, read from its
// optional traits (absent means no).
#pragma once

#include <type_traits>

#include "sprdll/bank_kind.h"

namespace sprdll::simd {

// copy(p, q) = q: a copy run is a move of colours.
template <class Op, class = void>
struct CopyWritesColour : std::false_type {};
template <class Op>
struct CopyWritesColour<Op, std::enable_if_t<Op::kCopyWritesColour>> : std::true_type {};

// The source's colours are the target's pixels, byte for byte.
template <class Op, class Source>
constexpr bool colours_are_pixels() {
    if constexpr (Source::Line::kDirect) {
        return sizeof(typename Op::Pixel) == Source::Line::kColourBytes;
    } else {
        return false;
    }
}

}  // namespace sprdll::simd
