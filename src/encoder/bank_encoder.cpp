/*
 * Keeps sprites uncoded until build(), which weights blend colours on copies, encodes each entry,
 * then writes flags, palette, entry count, index and records. Sprites are checked against the
 * layout as they are added, and their position in the order of calls becomes their slot or group
 * number. Palettes may be set before or after the sprites, as long as it is before build(). That
 * call changes no member, so more sprites can be added afterwards and the bank built again.
 */
#include "sprdll/encoder/bank_encoder.h"

#include <string>

#include "bank/bank_flags.h"
#include "core/bytes.h"
#include "encoder/blend_weighting.h"
#include "encoder/offsets.h"
#include "encoder/record_encoder.h"
#include "encoder/sprite_check.h"

namespace sprdll::encoder {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The position is taken before the resize and data() after it, because growing may move the
// buffer.
void put_u32(Bytes& out, std::uint32_t value) {
    const std::size_t at = out.size();
    out.resize(at + 4);
    store_u32(out.data() + at, value);
}

std::string palette_mismatch(ColourSource source, const char* given) {
    return std::string("palette: ") + given + " entries for a bank " +
           (is_direct(source) ? "without a palette" : "with the other palette width");
}

std::string slot_name(std::size_t slot) { return "sprite " + std::to_string(slot); }

std::string element_name(std::size_t group, std::size_t element) {
    return "group " + std::to_string(group) + " element " + std::to_string(element);
}

// Copies of the sprites of `entries`, in order, and pointers to them.
struct SpriteCopies {
    // One list per group, or a single list for a one-level bank, so the outer position is the
    // group number.
    std::vector<std::vector<std::optional<Sprite>>> lists;
    std::vector<Sprite*> all;

    void add(const std::vector<std::optional<Sprite>>& entries) { lists.push_back(entries); }
    // Runs once, after the last add: a list added later would be left out, and a second call would
    // enter each sprite twice.
    void collect() {
        for (auto& list : lists) {
            for (auto& entry : list) {
                if (entry) all.push_back(&*entry);
            }
        }
    }
};

}  // namespace

BankEncoder::BankEncoder(const BankLayout& layout) : layout_(layout) {
    if (layout.two_level && layout.default_positions) {
        throw EncodeError("bank layout: default positions in a two-level bank");
    }
}

void BankEncoder::set_palette16(const std::array<std::uint16_t, 256>& palette) {
    if (layout_.source != ColourSource::kPal16) {
        throw EncodeError(palette_mismatch(layout_.source, "16-bit"));
    }
    palette16_ = palette;
}

void BankEncoder::set_palette32(const std::array<std::uint32_t, 256>& palette) {
    if (layout_.source != ColourSource::kPal32) {
        throw EncodeError(palette_mismatch(layout_.source, "32-bit"));
    }
    palette32_ = palette;
}

void BankEncoder::require_levels(bool two_level, const char* call) const {
    if (layout_.two_level != two_level) {
        throw EncodeError(std::string(call) + ": not for a " +
                          (layout_.two_level ? "two-level" : "single-level") + " bank");
    }
}

void BankEncoder::add_sprite(const Sprite& sprite) {
    require_levels(false, "add_sprite");
    // Checked before it is stored, so a throw leaves the slots as they were; the name carries the
    // number it would have taken.
    check_sprite(sprite, layout_, slot_name(slots_.size()));
    slots_.emplace_back(sprite);
}

void BankEncoder::add_empty_slot() {
    require_levels(false, "add_empty_slot");
    slots_.emplace_back();
}

void BankEncoder::add_group(const std::vector<std::optional<Sprite>>& elements) {
    require_levels(true, "add_group");
    // All elements are checked before the group is stored, so one bad element keeps the whole
    // group out.
    for (std::size_t e = 0; e < elements.size(); ++e) {
        if (elements[e]) check_sprite(*elements[e], layout_, element_name(groups_.size(), e));
    }
    groups_.push_back(elements);
}

std::size_t BankEncoder::count() const {
    return layout_.two_level ? groups_.size() : slots_.size();
}

// Each group: its sub-table, then its records; offsets count from the
// sub-table's first byte.
void BankEncoder::append_groups(Bytes& out, std::size_t index,
                                const std::vector<std::vector<Record>>& groups) const {
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Counted from the index, not from the start of the bank: with two groups the index takes
        // 8 bytes and group 0 has offset 8.
        store_offset(out, index + 4 * g, out.size() - index, "group " + std::to_string(g));
        const std::size_t sub_table = out.size();
        out.resize(sub_table + 4 * groups[g].size());
        for (std::size_t e = 0; e < groups[g].size(); ++e) {
            const Record& record = groups[g][e];
            // The entry keeps the 0 that resize wrote. No record can have that offset, since the
            // sub-table itself lies there.
            if (record.empty()) continue;
            store_offset(out, sub_table + 4 * e, out.size() - sub_table, element_name(g, e));
            out.insert(out.end(), record.begin(), record.end());
        }
    }
}

Bytes BankEncoder::build() const {
    // Blend colours are weighted on copies, over all sprites at once: a 16-bit
    // palette's weighted entries are shared between sprites.
    SpriteCopies copies;
    if (layout_.two_level) {
        for (const auto& group : groups_) copies.add(group);
    } else {
        copies.add(slots_);
    }
    copies.collect();
    // Weighting works on this local copy; done on the member, a second build() would weight the
    // entries again.
    std::array<std::uint16_t, 256> palette16 = palette16_;
    weight_blend_colours(layout_, palette16, copies.all);

    std::vector<std::vector<Record>> records;
    std::size_t record_bytes = 0;
    for (std::size_t l = 0; l < copies.lists.size(); ++l) {
        std::vector<Record>& list = records.emplace_back();
        for (std::size_t e = 0; e < copies.lists[l].size(); ++e) {
            const auto& entry = copies.lists[l][e];
            const std::string name = layout_.two_level ? element_name(l, e) : slot_name(e);
            // An empty entry still adds an empty record, so later ones keep their numbers.
            list.push_back(entry ? encode_record(*entry, layout_, name) : Record{});
            // Used only to reserve space; the 4 is the element's sub-table entry.
            record_bytes += list.back().size() + (layout_.two_level ? 4 : 0);
        }
    }

    Bytes out;
    // The 8 covers the flags and the entry count, 4 bytes each.
    out.reserve(8 + bank::palette_area_bytes(flags()) + 4 * count() + record_bytes);
    put_u32(out, flags());
    if (layout_.source == ColourSource::kPal16) {
        // Stored low byte first: 0x1234 becomes 0x34, 0x12.
        for (std::uint16_t entry : palette16) {
            out.push_back(static_cast<std::uint8_t>(entry));
            out.push_back(static_cast<std::uint8_t>(entry >> 8));
        }
    } else if (layout_.source == ColourSource::kPal32) {
        for (std::uint32_t entry : palette32_) put_u32(out, entry);
    }
    put_u32(out, to_offset(count(), "bank: entry count"));
    const std::size_t index = out.size();
    out.resize(index + 4 * count());
    if (layout_.two_level) {
        append_groups(out, index, records);
        return out;
    }
    // The single list exists even when no slot was added, so front() is valid and the bank ends
    // after a count of 0.
    const std::vector<Record>& slots = records.front();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].empty()) continue;
        // With three slots, slot 1 empty and a 20-byte record in slot 0, the entries are 12, 0 and
        // 32.
        store_offset(out, index + 4 * i, out.size() - index, slot_name(i));
        out.insert(out.end(), slots[i].begin(), slots[i].end());
    }
    return out;
}

}  // namespace sprdll::encoder
