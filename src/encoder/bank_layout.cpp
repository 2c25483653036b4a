/*
 * Maps a line coding to a fixed string; a value outside the enumeration also gives "half-shade".
 */
#include "sprdll/encoder/bank_layout.h"

namespace sprdll::encoder {

const char* coding_name(LineCoding coding) {
    switch (coding) {
    case LineCoding::kTwoKind: return "two-kind";
    case LineCoding::kFourKind: return "level-shade";
    case LineCoding::kFourKindHalf: break;
    }
    return "half-shade";
}

}  // namespace sprdll::encoder
