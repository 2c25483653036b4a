// Seeded random banks for the scenarios, built by the bank encoder: every
// line coding with every colour source, with or without default positions,
// with empty slots, and two-level banks. Guard bytes follow the bank, so
// that a write past its end, or any write by a call that must not write,
// shows in the digest.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "digest.h"
#include "sprdll/encoder/bank_layout.h"
#include "sprdll/encoder/sprite.h"
#include "random.h"

namespace conformance {

using sprdll::encoder::ColourSource;
using sprdll::encoder::LineCoding;
using sprdll::encoder::Sprite;

struct BankKind {
    LineCoding coding;
    ColourSource source;
};

// Every line coding with every colour source.
inline constexpr std::array<BankKind, 12> kBankKinds{{
    {LineCoding::kTwoKind, ColourSource::kPal16},
    {LineCoding::kTwoKind, ColourSource::kPal32},
    {LineCoding::kTwoKind, ColourSource::kDirect16},
    {LineCoding::kTwoKind, ColourSource::kDirect32},
    {LineCoding::kFourKind, ColourSource::kPal16},
    {LineCoding::kFourKind, ColourSource::kPal32},
    {LineCoding::kFourKind, ColourSource::kDirect16},
    {LineCoding::kFourKind, ColourSource::kDirect32},
    {LineCoding::kFourKindHalf, ColourSource::kPal16},
    {LineCoding::kFourKindHalf, ColourSource::kPal32},
    {LineCoding::kFourKindHalf, ColourSource::kDirect16},
    {LineCoding::kFourKindHalf, ColourSource::kDirect32},
}};

// "two.pal16", "four.direct32", "half.pal32", ...
std::string kind_label(const BankKind& kind);

enum class IndexForm { kOneLevel, kDefaultPositions, kTwoLevel };

struct TestBank {
    std::vector<std::uint8_t> bytes;  // the bank, then the guard bytes
    std::vector<std::optional<Sprite>> slots;                // one-level banks
    std::vector<std::vector<std::optional<Sprite>>> groups;  // two-level banks

    void* data() { return bytes.data(); }
    const void* data() const { return bytes.data(); }
    std::uint32_t flags() const;
    void set_flags(std::uint32_t flags);
    // Index entries: slots, or groups.
    std::uint32_t count() const;
    // Where the palette area starts and where the index starts.
    std::uint8_t* palette() { return bytes.data() + 4; }
    std::size_t index_offset() const;
    // Makes index entry i 0: an empty slot (or an empty group entry, which
    // a valid two-level bank never has).
    void clear_entry(std::uint32_t i);
    void add_to(Digest& digest) const { digest.add_bytes(bytes); }
};

// Five or six slots (slot 1 always empty, the last one now and then), or
// three groups of one to four elements (some empty). Sprites have random
// sizes (mostly up to 12 x 8, now and then wider than any clip and long
// enough to split runs), hot spots, default positions, runs of every kind
// the coding has, levels and colours. Elements of two-level banks are
// drawn at (0, 0): their hot spots place them around the clip rectangles.
TestBank random_bank(Random& r, const BankKind& kind, IndexForm form);

}  // namespace conformance
