#include "encoder/bank_encoder.h"

#include <string>

#include "bank/bank_flags.h"
#include "core/bytes.h"
#include "encoder/offsets.h"
#include "encoder/record_encoder.h"

namespace sprdll::encoder {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put_u32(Bytes& out, std::uint32_t value) {
    const std::size_t at = out.size();
    out.resize(at + 4);
    store_u32(out.data() + at, value);
}

std::string palette_mismatch(ColourSource source, const char* given) {
    return std::string("palette: ") + given + " entries for a bank " +
           (is_direct(source) ? "without a palette" : "with the other palette width");
}

}  // namespace

BankEncoder::BankEncoder(const BankLayout& layout)
    : layout_(layout), palette_(bank::palette_area_bytes(bank_flags(layout)), 0) {
    if (layout.two_level && layout.default_positions) {
        throw EncodeError("bank layout: default positions in a two-level bank");
    }
}

void BankEncoder::set_palette16(const std::array<std::uint16_t, 256>& palette) {
    if (layout_.source != ColourSource::kPal16) {
        throw EncodeError(palette_mismatch(layout_.source, "16-bit"));
    }
    for (std::size_t i = 0; i < palette.size(); ++i) store_u16(&palette_[2 * i], palette[i]);
}

void BankEncoder::set_palette32(const std::array<std::uint32_t, 256>& palette) {
    if (layout_.source != ColourSource::kPal32) {
        throw EncodeError(palette_mismatch(layout_.source, "32-bit"));
    }
    for (std::size_t i = 0; i < palette.size(); ++i) store_u32(&palette_[4 * i], palette[i]);
}

void BankEncoder::require_levels(bool two_level, const char* call) const {
    if (layout_.two_level != two_level) {
        throw EncodeError(std::string(call) + ": not for a " +
                          (layout_.two_level ? "two-level" : "single-level") + " bank");
    }
}

void BankEncoder::add_sprite(const Sprite& sprite) {
    require_levels(false, "add_sprite");
    slots_.push_back(encode_record(sprite, layout_, "sprite " + std::to_string(slots_.size())));
}

void BankEncoder::add_empty_slot() {
    require_levels(false, "add_empty_slot");
    slots_.emplace_back();
}

void BankEncoder::add_group(const std::vector<std::optional<Sprite>>& elements) {
    require_levels(true, "add_group");
    const std::string group = "group " + std::to_string(groups_.size());
    std::vector<Record> records;
    records.reserve(elements.size());
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const std::string name = group + " element " + std::to_string(e);
        records.push_back(elements[e] ? encode_record(*elements[e], layout_, name) : Record{});
    }
    groups_.push_back(std::move(records));
}

std::size_t BankEncoder::count() const {
    return layout_.two_level ? groups_.size() : slots_.size();
}

// Each group: its sub-table, then its records; offsets count from the
// sub-table's first byte.
void BankEncoder::append_groups(Bytes& out, std::size_t index) const {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        const std::string group = "group " + std::to_string(g);
        store_offset(out, index + 4 * g, out.size() - index, group);
        const std::size_t sub_table = out.size();
        out.resize(sub_table + 4 * groups_[g].size());
        for (std::size_t e = 0; e < groups_[g].size(); ++e) {
            const Record& record = groups_[g][e];
            if (record.empty()) continue;
            store_offset(out, sub_table + 4 * e, out.size() - sub_table,
                         group + " element " + std::to_string(e));
            out.insert(out.end(), record.begin(), record.end());
        }
    }
}

std::size_t BankEncoder::record_bytes() const {
    std::size_t total = 0;
    for (const Record& record : slots_) total += record.size();
    for (const auto& group : groups_) {
        total += 4 * group.size();
        for (const Record& record : group) total += record.size();
    }
    return total;
}

Bytes BankEncoder::build() const {
    Bytes out;
    out.reserve(8 + palette_.size() + 4 * count() + record_bytes());
    put_u32(out, flags());
    out.insert(out.end(), palette_.begin(), palette_.end());
    put_u32(out, to_offset(count(), "bank: entry count"));
    const std::size_t index = out.size();
    out.resize(index + 4 * count());
    if (layout_.two_level) {
        append_groups(out, index);
        return out;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].empty()) continue;
        store_offset(out, index + 4 * i, out.size() - index, "sprite " + std::to_string(i));
        out.insert(out.end(), slots_[i].begin(), slots_[i].end());
    }
    return out;
}

}  // namespace sprdll::encoder
