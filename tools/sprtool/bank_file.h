// A bank read from a file and validated before anything else reads it; its
// non-empty entries, and their sprites read back with colours as RGB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bank/bank_view.h"
#include "file_io.h"
#include "sprdll/encoder/bank_layout.h"
#include "sprdll/encoder/sprite.h"

namespace sprtool {

struct BankEntry {
    std::string name;  // "sprite 3", "group 1 element 2"
    std::string stem;  // "sprite-003", "group-001-element-002"
    std::uint32_t slot = 0;  // single-level banks
    std::uint32_t group = 0, element = 0;  // two-level banks
    sprdll::bank::IndexedRecord record{sprdll::bank::RecordView(nullptr), 0, 0};
    std::size_t bytes = 0;  // from the record's start to the next record, sub-table or the end
};

class LoadedBank {
public:
    // Throws an input error for an unreadable file and ToolError(kExitInvalid)
    // for a bank that fails validation. A two-level bank's group sizes are
    // taken from `group_sizes` or, when it is empty, from the layout (each
    // sub-table ends where the first thing it points at begins).
    LoadedBank(const std::string& path, const std::vector<std::uint32_t>& group_sizes);

    const std::string& path() const { return path_; }
    const Bytes& bytes() const { return bytes_; }
    std::uint32_t flags() const { return flags_; }
    bool two_level() const { return (flags_ & SPRF_SPW) != 0; }
    sprdll::encoder::LineCoding coding() const;
    sprdll::encoder::ColourSource source() const;
    std::uint32_t count() const;  // index entries: slots, or groups
    const std::vector<std::uint32_t>& group_sizes() const { return group_sizes_; }
    const std::vector<BankEntry>& entries() const { return entries_; }

    // The sprite as stored (palette indices, weighted 16-bit blend colours).
    sprdll::encoder::Sprite stored(const BankEntry& entry) const;
    // The sprite with colours as 0x00RRGGBB: palette entries looked up and
    // 16-bit blend colours unweighted, unless `stored_colours`.
    sprdll::encoder::Sprite rgb(const BankEntry& entry, sprdll::encoder::Format16 format,
                                bool stored_colours) const;

private:
    void list_entries();

    std::string path_;
    Bytes bytes_;
    std::uint32_t flags_ = 0;
    std::vector<std::uint32_t> group_sizes_;
    std::vector<BankEntry> entries_;
};

// Group sizes as the layout suggests them, for a bank whose group offsets
// are in range.
std::vector<std::uint32_t> infer_group_sizes(const Bytes& bank);

// "12,0,3" -> {12, 0, 3}; throws a usage error naming `option`.
std::vector<std::uint32_t> parse_sizes(const std::string& text, const std::string& option);

}  // namespace sprtool
