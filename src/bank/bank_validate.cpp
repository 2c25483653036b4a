#include "bank/bank_validate.h"

#include <cstdio>

#include "bank/bank_view.h"
#include "bank/line_decoder.h"

namespace sprdll::bank {
namespace {

std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

std::string num(std::uint64_t value) { return std::to_string(value); }

std::string coding_fault(std::uint32_t flags) {
    if ((flags & kRuns) == 0) return "lines are not run-coded (0x020 clear)";
    if ((flags & kHalfShade) != 0 && (flags & kBlend) == 0) {
        return "half-shade flag 0x200 set without the blend flag 0x010";
    }
    return {};
}

std::string colour_source_fault(std::uint32_t flags) {
    const bool direct16 = (flags & kDirect16) != 0;
    const bool direct32 = (flags & kDirect32) != 0;
    if (direct16 && direct32) return "both direct-colour flags 0x080 and 0x100 set";
    if (direct16 || direct32) {
        if ((flags & (kForm1 | kPal16 | kPal32 | kIndexed)) != 0) {
            return "direct-colour bank with palette or index flags set";
        }
        return {};
    }
    if ((flags & kIndexed) == 0) return "no colour source (0x040, 0x080 and 0x100 clear)";
    if ((flags & (kPal16 | kPal32)) == 0) return "paletted bank without a palette";
    return {};
}

// Counts what a line covers and notes levels above 31. (No check for an
// end code after a skip run is needed: no coding has an end code in that
// context, so such a byte reads as a further run.)
struct LineCensus : LineVisitor {
    std::uint64_t pixels = 0;
    int bad_level = -1;

    void skip(std::uint32_t n) { pixels += n; }
    void copy(std::uint32_t) { pixels += 1; }
    void blend(std::uint8_t level, std::uint32_t) {
        pixels += 1;
        note(level);
    }
    void shade(std::uint32_t n, std::uint8_t level) {
        pixels += n;
        note(level);
    }
    void half_shade(std::uint32_t n) { pixels += n; }

    void note(std::uint8_t level) {
        if (level > 31 && bad_level < 0) bad_level = level;
    }
};

class BankChecker {
public:
    BankChecker(const std::uint8_t* base, std::size_t size)
        : base_(base), size_(size), flags_(load_u32(base)) {}

    std::string check(const std::vector<std::uint32_t>& group_sizes) const;

private:
    bool fits(std::size_t at, std::size_t need) const { return at <= size_ && need <= size_ - at; }
    std::string check_entries(std::size_t index, std::uint32_t count) const;
    std::string check_groups(std::size_t index, std::uint32_t count,
                             const std::vector<std::uint32_t>& group_sizes) const;
    std::string check_group(std::size_t sub_table, std::uint32_t elements,
                            const std::string& group) const;
    std::string check_record(std::size_t at, const std::string& name) const;
    std::string check_lines(const RecordView& record, std::size_t data) const;
    std::string check_line(const std::uint8_t* line, std::uint16_t width,
                           std::size_t* length) const;

    const std::uint8_t* base_;
    std::size_t size_;
    std::uint32_t flags_;
};

std::string BankChecker::check(const std::vector<std::uint32_t>& group_sizes) const {
    if (auto fault = validate_flags(flags_); !fault.empty()) return fault;
    const std::size_t count_at = count_offset(flags_);
    if (!fits(count_at, 4)) {
        return "bank of " + num(size_) + " bytes ends before its count at offset " + num(count_at);
    }
    const std::uint32_t count = load_u32(base_ + count_at);
    const std::size_t index = count_at + 4;
    if (!fits(index, 4u * std::size_t{count})) {
        return "index of " + num(count) + " entries runs past the end of the bank";
    }
    if ((flags_ & kSpw) != 0) return check_groups(index, count, group_sizes);
    return check_entries(index, count);
}

std::string BankChecker::check_entries(std::size_t index, std::uint32_t count) const {
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t entry = load_u32(base_ + index + 4u * std::size_t{i});
        if (entry == 0) continue;
        const std::string name = "sprite " + num(i);
        if (entry < 4u * std::uint64_t{count}) {
            return name + ": offset " + hex(entry) + " points into the index";
        }
        if (!fits(index, entry)) return name + ": offset " + hex(entry) + " is out of range";
        if (auto fault = check_record(index + entry, name); !fault.empty()) return fault;
    }
    return {};
}

std::string BankChecker::check_groups(std::size_t index, std::uint32_t count,
                                      const std::vector<std::uint32_t>& group_sizes) const {
    if (!group_sizes.empty() && group_sizes.size() != count) {
        return "sizes given for " + num(group_sizes.size()) + " groups, the bank has " + num(count);
    }
    for (std::uint32_t g = 0; g < count; ++g) {
        const std::uint32_t entry = load_u32(base_ + index + 4u * std::size_t{g});
        const std::string group = "group " + num(g);
        if (entry < 4u * std::uint64_t{count}) {
            return group + ": offset " + hex(entry) + " points into the index";
        }
        if (!fits(index, entry)) return group + ": offset " + hex(entry) + " is out of range";
        if (group_sizes.empty()) continue;
        if (auto fault = check_group(index + entry, group_sizes[g], group); !fault.empty()) {
            return fault;
        }
    }
    return {};
}

std::string BankChecker::check_group(std::size_t sub_table, std::uint32_t elements,
                                     const std::string& group) const {
    if (!fits(sub_table, 4u * std::size_t{elements})) {
        return group + ": sub-table of " + num(elements) +
               " elements runs past the end of the bank";
    }
    for (std::uint32_t e = 0; e < elements; ++e) {
        const std::uint32_t entry = load_u32(base_ + sub_table + 4u * std::size_t{e});
        if (entry == 0) continue;
        const std::string name = group + " element " + num(e);
        if (!fits(sub_table, entry)) return name + ": offset " + hex(entry) + " is out of range";
        if (auto fault = check_record(sub_table + entry, name); !fault.empty()) return fault;
    }
    return {};
}

std::string BankChecker::check_record(std::size_t at, const std::string& name) const {
    const std::size_t header = at + ((flags_ & kDefPos) != 0 ? kDefaultPositionBytes : 0);
    if (!fits(header, kRecordHeaderBytes)) {
        return name + ": record at bank offset " + hex(at) + " runs past the end of the bank";
    }
    const RecordView record(base_ + header);
    if (record.width() == 0 || record.height() == 0) {
        return name + ": empty record (" + num(record.width()) + " x " + num(record.height()) + ")";
    }
    const std::size_t data = header + kRecordHeaderBytes + 4u * std::size_t{record.height()};
    if (data > size_) return name + ": line offset table runs past the end of the bank";
    if (auto fault = check_lines(record, data); !fault.empty()) return name + ": " + fault;
    return {};
}

std::string BankChecker::check_lines(const RecordView& record, std::size_t data) const {
    if (record.line_offset(0) != 0) {
        return "line 0 starts at offset " + hex(record.line_offset(0)) + ", not 0";
    }
    // Line 0 starts at the data and each entry is checked against the line
    // before it, so every line decoded starts inside the bank.
    for (std::uint32_t i = 0; i < record.height(); ++i) {
        const std::uint32_t offset = record.line_offset(i);
        std::size_t length = 0;
        if (auto fault = check_line(base_ + data + offset, record.width(), &length);
            !fault.empty()) {
            return "line " + num(i) + ": " + fault;
        }
        const std::uint64_t next = std::uint64_t{offset} + length;
        if (i + 1u < record.height() && record.line_offset(i + 1) != next) {
            return "line offset table entry " + num(i + 1) + " is " +
                   hex(record.line_offset(i + 1)) + " but line " + num(i) + " ends at " + hex(next);
        }
    }
    return {};
}

std::string BankChecker::check_line(const std::uint8_t* line, std::uint16_t width,
                                    std::size_t* length) const {
    LineCensus census;
    const LineResult result = decode_bank_line_checked(flags_, line, base_ + size_, census);
    if (!result.ok()) return describe(result.fault);
    if (census.pixels > width) {
        return "runs cover " + num(census.pixels) + " pixels, wider than the sprite's " +
               num(width);
    }
    if (census.bad_level >= 0) return "level " + num(census.bad_level) + " above 31";
    *length = static_cast<std::size_t>(result.next - line);
    return {};
}

}  // namespace

std::string validate_flags(std::uint32_t flags) {
    for (const std::string& fault : {coding_fault(flags), colour_source_fault(flags)}) {
        if (!fault.empty()) return "flags " + hex(flags) + ": " + fault;
    }
    if ((flags & kSpw) != 0 && (flags & kDefPos) != 0) {
        return "flags " + hex(flags) + ": two-level bank with default positions (0x800)";
    }
    return {};
}

std::string validate_bank(const void* bank, std::size_t size,
                          const std::vector<std::uint32_t>& group_sizes) {
    if (size < 4) return "bank of " + num(size) + " bytes has no flags word";
    const BankChecker checker(static_cast<const std::uint8_t*>(bank), size);
    return checker.check(group_sizes);
}

}  // namespace sprdll::bank
