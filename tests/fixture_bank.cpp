#include "fixture_bank.h"

namespace sprdll_test {

namespace {

void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFFu);
    put16(b, v >> 16);
}

void set32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Header, line offset table and lines of one record.
Bytes record_bytes(const FixtureRecord& r, bool default_position) {
    Bytes b;
    if (default_position) {
        put16(b, r.default_x);
        put16(b, r.default_y);
    }
    const std::size_t header = b.size();
    put16(b, r.width);
    put16(b, r.height);
    put16(b, static_cast<std::uint16_t>(r.hot_x));
    put16(b, static_cast<std::uint16_t>(r.hot_y));
    const std::size_t table = b.size();
    b.resize(table + 4u * r.height);
    const std::size_t data = b.size();
    const std::size_t lines = r.direct.empty() ? r.lines.size() : r.direct.size();
    std::vector<std::size_t> control_offset_at;
    for (std::size_t i = 0; i < lines; ++i) {
        set32(b, table + 4 * i, static_cast<std::uint32_t>(b.size() - data));
        if (r.direct.empty()) {
            b.insert(b.end(), r.lines[i].begin(), r.lines[i].end());
        } else {
            control_offset_at.push_back(b.size());
            put32(b, 0);
            b.insert(b.end(), r.direct[i].colours.begin(), r.direct[i].colours.end());
        }
    }
    for (std::size_t i = 0; i < control_offset_at.size(); ++i) {
        set32(b, control_offset_at[i], static_cast<std::uint32_t>(b.size() - control_offset_at[i]));
        b.insert(b.end(), r.direct[i].control.begin(), r.direct[i].control.end());
    }
    (void)header;
    return b;
}

Bytes bank_head(std::uint32_t flags, const Bytes& palette, std::size_t count) {
    Bytes b;
    put32(b, flags);
    b.insert(b.end(), palette.begin(), palette.end());
    put32(b, static_cast<std::uint32_t>(count));
    b.resize(b.size() + 4 * count);
    return b;
}

}  // namespace

Bytes fixture_bank(std::uint32_t flags, const Bytes& palette,
                   const std::vector<FixtureRecord>& records) {
    Bytes b = bank_head(flags, palette, records.size());
    const std::size_t index = b.size() - 4 * records.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].empty) continue;
        set32(b, index + 4 * i, static_cast<std::uint32_t>(b.size() - index));
        const Bytes r = record_bytes(records[i], (flags & 0x800u) != 0);
        b.insert(b.end(), r.begin(), r.end());
    }
    return b;
}

Bytes fixture_spw_bank(std::uint32_t flags, const Bytes& palette,
                       const std::vector<std::vector<FixtureRecord>>& groups) {
    Bytes b = bank_head(flags, palette, groups.size());
    const std::size_t index = b.size() - 4 * groups.size();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::size_t sub = b.size();
        set32(b, index + 4 * g, static_cast<std::uint32_t>(sub - index));
        b.resize(sub + 4 * groups[g].size());
        for (std::size_t e = 0; e < groups[g].size(); ++e) {
            if (groups[g][e].empty) continue;
            set32(b, sub + 4 * e, static_cast<std::uint32_t>(b.size() - sub));
            const Bytes r = record_bytes(groups[g][e], false);
            b.insert(b.end(), r.begin(), r.end());
        }
    }
    return b;
}

Bytes palette16(const std::vector<std::uint16_t>& first_entries) {
    Bytes b(512, 0);
    for (std::size_t i = 0; i < first_entries.size(); ++i) {
        b[2 * i] = static_cast<std::uint8_t>(first_entries[i]);
        b[2 * i + 1] = static_cast<std::uint8_t>(first_entries[i] >> 8);
    }
    return b;
}

Bytes palette32(const std::vector<std::uint32_t>& first_entries) {
    Bytes b(1024, 0);
    for (std::size_t i = 0; i < first_entries.size(); ++i) set32(b, 4 * i, first_entries[i]);
    return b;
}

}  // namespace sprdll_test
