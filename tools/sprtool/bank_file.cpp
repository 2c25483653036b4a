/*
 * Loads a sprite bank, refuses it unless the validator accepts it, and lists its filled entries
 * with names and sizes in bytes. Single entries can then be decoded, either with the colours as
 * stored or as RGB. The constructor settles the flags and group sizes before it lists the entries,
 * because the listing depends on both. The listed records refer to the loaded bytes, which
 * therefore have to stay in place as long as the entries are used.
 */
#include "bank_file.h"

#include <algorithm>
#include <cstdio>

#include "bank/bank_flags.h"
#include "bank_check.h"
#include "encoder/sprite_reader.h"
#include "sprdll/encoder/colour16.h"
#include "sprite_image.h"
#include "tool_error.h"

namespace sprtool {
namespace {

using sprdll::bank::BankView;
using sprdll::encoder::Pixel;
using sprdll::encoder::PixelKind;
using sprdll::encoder::Sprite;

// Pads to three digits but never cuts: 7 gives sprite-007 and 1234 gives sprite-1234.
std::string numbered(const char* word, std::uint32_t n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s-%03u", word, static_cast<unsigned>(n));
    return text;
}

}  // namespace

// Counts the entries of each group's table from the layout, as the bank does not state them. A
// table must end before the next table, the end of the bank and the nearest record it points to.
// With a table at 100 whose first offset is 12, the limit drops to 112, so the entries at 100, 104
// and 108 make a size of 3.
std::vector<std::uint32_t> infer_group_sizes(const Bytes& bank) {
    const BankView view(bank.data());
    const std::size_t index = static_cast<std::size_t>(view.index() - bank.data());
    std::vector<std::size_t> starts;
    for (std::uint32_t g = 0; g < view.count(); ++g) starts.push_back(index + view.entry(g));
    std::vector<std::uint32_t> sizes;
    for (std::size_t sub : starts) {
        std::size_t limit = bank.size();
        for (std::size_t other : starts) {
            // Strictly greater, so groups that share one table do not cut each other to nothing;
            // they get the same count.
            if (other > sub) limit = std::min(limit, other);
        }
        std::uint32_t count = 0;
        for (std::size_t at = sub; at + 4 <= limit; at += 4) {
            const std::uint32_t offset = sprdll::load_u32(bank.data() + at);
            ++count;
            // A zero offset is an empty element and says nothing about the end. The lower bound of
            // at + 4 keeps the limit from falling before the entry just counted.
            if (offset != 0 && sub + offset < limit) limit = std::max(sub + offset, at + 4);
        }
        sizes.push_back(count);
    }
    return sizes;
}

std::vector<std::uint32_t> parse_sizes(const std::string& text, const std::string& option) {
    std::vector<std::uint32_t> sizes;
    std::size_t at = 0;
    while (at <= text.size()) {
        // Without a further comma the part runs to the end of the text and the next position lies
        // past it, which ends the loop. A trailing comma leaves one empty part, which is refused.
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string part = text.substr(at, comma - at);
        // Nine digits give at most 999,999,999, so neither stoul nor the cast to 32 bits can
        // overflow.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos ||
            part.size() > 9) {
            throw ToolError(kExitUsage, option + ": expected counts like 4,0,2, got '" + text + "'");
        }
        sizes.push_back(static_cast<std::uint32_t>(std::stoul(part)));
        at = comma + 1;
    }
    return sizes;
}

LoadedBank::LoadedBank(const std::string& path, const std::vector<std::uint32_t>& group_sizes)
    : path_(path), bytes_(read_file(path)) {
    const BankCheck first = check_bank(bytes_.data(), bytes_.size(), group_sizes);
    if (!first.valid) throw ToolError(kExitInvalid, path + ": invalid bank: " + first.message);
    flags_ = sprdll::load_u32(bytes_.data());
    group_sizes_ = group_sizes;
    // The first check could not look at the elements without group sizes. The sizes read from the
    // layout are an inference, so the bank is validated again with them before any element is
    // used.
    if (two_level() && group_sizes_.empty()) {
        group_sizes_ = infer_group_sizes(bytes_);
        const BankCheck full = check_bank(bytes_.data(), bytes_.size(), group_sizes_);
        if (!full.valid) {
            throw ToolError(kExitInvalid, path + ": invalid bank (group sizes read from the " +
                                              "layout; give --groups): " + full.message);
        }
    }
    list_entries();
}

sprdll::encoder::LineCoding LoadedBank::coding() const { return sprdll::bank::line_coding_of(flags_); }
sprdll::encoder::ColourSource LoadedBank::source() const {
    return sprdll::bank::colour_source_of(flags_);
}
std::uint32_t LoadedBank::count() const { return BankView(bytes_.data()).count(); }

void LoadedBank::list_entries() {
    const BankView view(bytes_.data());
    // The end of the file counts as a start, so that the last record has something to be measured
    // against.
    std::vector<std::size_t> starts{bytes_.size()};
    const auto add = [&](BankEntry entry, std::uint32_t offset, const std::uint8_t* base) {
        const std::uint8_t* p = base + offset;
        entry.record = two_level() ? sprdll::bank::IndexedRecord{sprdll::bank::RecordView(p), 0, 0}
                                   : sprdll::bank::record_at(view, offset);
        entry.bytes = static_cast<std::size_t>(p - bytes_.data());  // its start, for now
        starts.push_back(entry.bytes);
        entries_.push_back(std::move(entry));
    };
    if (two_level()) {
        for (std::uint32_t g = 0; g < view.count(); ++g) {
            // The tables are starts too; otherwise a record lying before a table would be credited
            // with the table's bytes.
            starts.push_back(static_cast<std::size_t>(view.sub_table(g) - bytes_.data()));
            for (std::uint32_t e = 0; e < group_sizes_.at(g); ++e) {
                const std::uint32_t offset = view.element_entry(g, e);
                if (offset == 0) continue;
                BankEntry entry;
                entry.name = "group " + std::to_string(g) + " element " + std::to_string(e);
                entry.stem = numbered("group", g) + "-" + numbered("element", e);
                entry.group = g;
                entry.element = e;
                add(std::move(entry), offset, view.sub_table(g));
            }
        }
    } else {
        for (std::uint32_t i = 0; i < view.count(); ++i) {
            if (view.entry(i) == 0) continue;
            BankEntry entry;
            entry.name = "sprite " + std::to_string(i);
            entry.stem = numbered("sprite", i);
            entry.slot = i;
            add(std::move(entry), view.entry(i), view.index());
        }
    }
    std::sort(starts.begin(), starts.end());
    for (BankEntry& entry : entries_) {
        const std::size_t start = entry.bytes;
        // The size is the distance to the next greater start, including any gap between. With
        // starts 64, 64, 100 and a file end of 160, both entries at 64 get 36 bytes and the one at
        // 100 gets 60.
        entry.bytes = *std::upper_bound(starts.begin(), starts.end(), start) - start;
    }
}

Sprite LoadedBank::stored(const BankEntry& entry) const {
    return sprdll::encoder::read_sprite(flags_, entry.record);
}

Sprite LoadedBank::rgb(const BankEntry& entry, Format16 format, bool stored_colours) const {
    Sprite sprite = stored(entry);
    const ColourSource src = source();
    const std::uint8_t* palette = bytes_.data() + sprdll::bank::kPaletteOffset;
    for (Pixel& p : sprite.pixels) {
        // Only opaque and edge pixels have a colour to convert; the others pass through as they
        // were read.
        if (p.kind != PixelKind::kOpaque && p.kind != PixelKind::kEdge) continue;
        std::uint32_t colour = p.colour;
        if (src == ColourSource::kPal16) colour = sprdll::load_u16(palette + 2 * colour);
        if (src == ColourSource::kPal32) colour = sprdll::load_u32(palette + 4 * colour);
        const bool sixteen = src == ColourSource::kPal16 || src == ColourSource::kDirect16;
        // The weight is taken out after the palette lookup, since the palette itself holds the
        // weighted colour, and before widening, since unweight16 works on the packed value. With
        // stored_colours the weighted colour is shown as it is.
        if (sixteen && p.kind == PixelKind::kEdge && !stored_colours) {
            colour = sprdll::encoder::unweight16(static_cast<std::uint16_t>(colour), p.level, format);
        }
        p.colour = rgb_of_source(colour, src, format);
    }
    return sprite;
}

}  // namespace sprtool
