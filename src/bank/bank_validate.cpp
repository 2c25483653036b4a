/*
 * Checks a sprite bank from its flags word down to single runs and reports the first fault found
 * as one line of text. check_bank makes sure the flags word can be read, then a BankChecker walks
 * count, index, sub-tables, records and lines, proving that bytes lie inside the bank before they
 * are read. On the way the structures claim their byte ranges, and after a walk without faults the
 * claims are sorted and compared for overlaps. Faults travel upwards as strings, an empty one
 * meaning no fault, so the order of the checks decides which fault is reported.
 */
#include "bank/bank_validate.h"

#include <algorithm>
#include <cstdio>

#include "bank/bank_view.h"
#include "bank/line_decoder.h"

namespace sprdll::bank {
namespace {

std::string hex(std::uint64_t value) {
    // The longest text is 0x, 16 digits and the terminator, 19 bytes.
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

// A bank has one kind of colour source: a single direct flag with no palette or index flag beside
// it, or the index flag with at least one palette flag. Both palette flags together pass;
// palette_area_bytes then gives 1024, as for the 32-bit flag alone.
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

std::string flags_fault(std::uint32_t flags) {
    // The list is built before the loop starts, so both checks run; its order lets a coding fault
    // win over a colour fault.
    for (const std::string& fault : {coding_fault(flags), colour_source_fault(flags)}) {
        if (!fault.empty()) return fault;
    }
    if ((flags & kSpw) != 0 && (flags & kDefPos) != 0) {
        return "two-level bank with default positions (0x800)";
    }
    return {};
}

// Counts what a line covers and notes levels above 31. (No check for an
// end code after a skip run is needed: no coding has an end code in that
// context, so such a byte reads as a further run.)
struct LineCensus : LineVisitor {
    // 64 bits wide, so that a long series of runs cannot wrap the sum round to a small number and
    // pass the width test.
    std::uint64_t pixels = 0;
    // -1 means no bad level; it lies outside the range of a level byte.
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
        // Keeps the first bad level: 40 followed by 50 leaves 40 for the message.
        if (level > 31 && bad_level < 0) bad_level = level;
    }
};

// Bytes of a direct line's control stream: control bytes and levels up to
// and including the end code. The line has decoded within the bank.
template <class Coding>
std::size_t control_stream_bytes(const std::uint8_t* control) {
    // Walks without a bounds check, relying on the checked decode that check_line has already done
    // on the same line. The colours lie in the separate pixel stream, so only levels are stepped
    // over here. A blend run of 3 followed by the end code gives 1 + 3 + 1 = 5 bytes.
    const std::uint8_t* p = control;
    RunContext context = RunContext::kLineStart;
    for (;;) {
        const Run run = decode_run<Coding>(context, *p++);
        if (run.kind == RunKind::kEnd) return static_cast<std::size_t>(p - control);
        // A blend run has one level byte per pixel, while a shade run has one for the whole run,
        // and only in codings that store it.
        if (run.kind == RunKind::kBlend) p += run.count();
        if (run.kind == RunKind::kShade && Coding::kShadeLevel) ++p;
        // The meaning of a control byte depends on the run before it, so a context left stale
        // would misread the next byte and give a wrong length.
        context = context_after(run.kind);
    }
}

std::size_t control_stream_bytes(std::uint32_t flags, const std::uint8_t* control) {
    switch (line_coding_of(flags)) {
    case LineCoding::kTwoKind: return control_stream_bytes<TwoKind>(control);
    case LineCoding::kFourKind: return control_stream_bytes<FourKind>(control);
    case LineCoding::kFourKindHalf: break;
    }
    return control_stream_bytes<FourKindHalf>(control);
}

// The structures whose bytes no other may share.
enum class Part : std::uint8_t {
    kIndex,
    kSubTable,
    kHeader,
    kLineTable,
    kLine,
    kPixelStream,
    kControlStream,
};

const char* part_name(Part part) {
    switch (part) {
    case Part::kIndex: return "index";
    case Part::kSubTable: return "sub-table";
    case Part::kHeader: return "record header";
    case Part::kLineTable: return "line offset table";
    case Part::kLine: return "line";
    case Part::kPixelStream: return "control offset and pixel stream";
    case Part::kControlStream: return "control stream";
    }
    return "structure";
}

inline constexpr std::int32_t kNoLine = -1;

// Bytes [begin, end) of the bank that one structure owns.
struct Claim {
    std::uint64_t begin;
    std::uint64_t end;
    // An index stays good while owners_ grows and moves its strings; a pointer would not.
    std::size_t owner;  // index into the owners' names
    std::int32_t line;
    Part part;
};

// Serves one call of check: claims_ is never emptied, so a second pass would find the index
// overlapping its own earlier claim. The constructor reads the flags word, so the caller must have
// made sure of at least 4 bytes.
class BankChecker {
public:
    BankChecker(const std::uint8_t* base, std::size_t size)
        : base_(base), size_(size), flags_(load_u32(base)) {}

    BankCheck check(const std::uint32_t* group_sizes, std::size_t group_count);

private:
    bool fits(std::uint64_t at, std::uint64_t need) const {
        // Subtracting after the first test avoids a sum that could wrap. With 100 bytes, 4 bytes
        // at 96 fit and 4 bytes at 98 do not; zero bytes at 100 also fit, so a position that
        // passes with no need of its own may still be the very end.
        return at <= size_ && need <= size_ - at;
    }
    std::size_t owner(std::string name) {
        owners_.push_back(std::move(name));
        return owners_.size() - 1;
    }
    // "sprite 3, line 2, offset 0x4C: "
    std::string place(std::size_t who, std::int32_t line, std::uint64_t offset) const {
        std::string text = owners_[who];
        if (line != kNoLine) text += ", line " + num(static_cast<std::uint32_t>(line));
        return text + ", offset " + hex(offset) + ": ";
    }
    void claim(std::uint64_t begin, std::uint64_t end, std::size_t who, std::int32_t line,
               Part part) {
        // Empty ranges, such as the sub-table of a group without elements, are dropped: they own
        // no byte, yet check_overlaps would report one that lay inside another claim.
        if (end > begin) claims_.push_back({begin, end, who, line, part});
    }

    std::string check_entries(std::size_t index, std::uint32_t count);
    std::string check_groups(std::size_t index, std::uint32_t count, const std::uint32_t* sizes);
    std::string check_group(std::size_t sub_table, std::uint32_t elements, std::size_t group,
                            std::uint32_t g);
    std::string check_record(std::size_t at, std::size_t who);
    std::string check_lines(const RecordView& record, std::size_t table, std::size_t who);
    std::string check_line(std::size_t at, std::uint16_t width, std::size_t who,
                           std::int32_t line, std::size_t* length);
    std::string check_overlaps();

    const std::uint8_t* base_;
    std::size_t size_;
    std::uint32_t flags_;
    std::vector<std::string> owners_;
    std::vector<Claim> claims_;
};

BankCheck BankChecker::check(const std::uint32_t* group_sizes, std::size_t group_count) {
    const auto invalid = [](std::string message) {
        return BankCheck{BankVerdict::kInvalid, std::move(message)};
    };
    // The flags come first because they decide the size of the palette area, and with it where the
    // count is read.
    if (auto fault = flags_fault(flags_); !fault.empty()) {
        return invalid("flags " + hex(flags_) + ", offset 0x0: " + fault);
    }
    const std::size_t count_at = count_offset(flags_);
    if (!fits(count_at, 4)) {
        return invalid("count, offset " + hex(count_at) + ": bank of " + num(size_) +
                       " bytes ends before its count");
    }
    const std::uint32_t count = load_u32(base_ + count_at);
    const std::size_t index = count_at + 4;
    // The product is taken in 64 bits: a count of 0x40000000 would give 0 in 32 bits and pass.
    if (!fits(index, 4u * std::uint64_t{count})) {
        return invalid("index, offset " + hex(index) + ": " + num(count) +
                       " entries run past the end of the bank");
    }
    // The claim starts at the count, so the count word is protected together with the index. Flags
    // and palette need no claim, since offsets run forward from the index or from places after it.
    claim(count_at, index + 4u * std::uint64_t{count}, owner("index"), kNoLine, Part::kIndex);
    const bool two_level = (flags_ & kSpw) != 0;
    if (two_level && group_sizes != nullptr && group_count != count) {
        return invalid("count, offset " + hex(count_at) + ": sizes given for " +
                       num(group_count) + " groups, the bank has " + num(count));
    }
    std::string fault = two_level ? check_groups(index, count, group_sizes)
                                  : check_entries(index, count);
    // Overlaps are looked for only after a walk without faults, when the claims are complete.
    if (fault.empty()) fault = check_overlaps();
    if (!fault.empty()) return invalid(fault);
    // Without sizes the group offsets have been checked but no element has, so the verdict is not
    // valid. A bank with no groups leaves nothing unchecked and passes on.
    if (two_level && group_sizes == nullptr && count != 0) {
        return {BankVerdict::kElementsUnchecked,
                "index, offset " + hex(index) + ": elements of the " + num(count) +
                    " groups not checked: a sub-table holds no count, give the group sizes"};
    }
    return {BankVerdict::kValid, {}};
}

std::string BankChecker::check_entries(std::size_t index, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = index + 4u * std::size_t{i};
        const std::uint32_t entry = load_u32(base_ + at);
        // Zero marks an empty slot, which has no record and makes no claim.
        if (entry == 0) continue;
        const std::size_t who = owner("sprite " + num(i));
        // Entries count from the start of the index, so with 3 slots the index fills 12 bytes and
        // the smallest usable entry is 12. Two slots naming the same record pass here but fail
        // later, as both claim its bytes.
        if (entry < 4u * std::uint64_t{count}) {
            return place(who, kNoLine, at) + "entry " + hex(entry) + " points into the index";
        }
        if (!fits(index, entry)) {
            return place(who, kNoLine, at) + "entry " + hex(entry) +
                   " points past the end of the bank";
        }
        if (auto fault = check_record(index + entry, who); !fault.empty()) return fault;
    }
    return {};
}

std::string BankChecker::check_groups(std::size_t index, std::uint32_t count,
                                      const std::uint32_t* sizes) {
    for (std::uint32_t g = 0; g < count; ++g) {
        const std::size_t at = index + 4u * std::size_t{g};
        const std::uint32_t entry = load_u32(base_ + at);
        const std::size_t group = owner("group " + num(g));
        // A group has no empty form: entry 0 is below the index size and is refused here, unlike a
        // zero slot or element.
        if (entry < 4u * std::uint64_t{count}) {
            return place(group, kNoLine, at) + "entry " + hex(entry) + " points into the index";
        }
        if (!fits(index, entry)) {
            return place(group, kNoLine, at) + "entry " + hex(entry) +
                   " points past the end of the bank";
        }
        if (sizes == nullptr) continue;
        if (auto fault = check_group(index + entry, sizes[g], group, g); !fault.empty()) {
            return fault;
        }
    }
    return {};
}

std::string BankChecker::check_group(std::size_t sub_table, std::uint32_t elements,
                                     std::size_t group, std::uint32_t g) {
    if (!fits(sub_table, 4u * std::uint64_t{elements})) {
        return place(group, kNoLine, sub_table) + "sub-table of " + num(elements) +
               " elements runs past the end of the bank";
    }
    claim(sub_table, sub_table + 4u * std::uint64_t{elements}, group, kNoLine, Part::kSubTable);
    for (std::uint32_t e = 0; e < elements; ++e) {
        const std::size_t at = sub_table + 4u * std::size_t{e};
        const std::uint32_t entry = load_u32(base_ + at);
        if (entry == 0) continue;
        const std::size_t who = owner("group " + num(g) + " element " + num(e));
        // Element entries count from their sub-table, not from the index. There is no test for an
        // entry pointing into the sub-table itself: with 2 elements, entry 4 makes the record
        // header start inside the 8 bytes already claimed, which check_overlaps reports unless the
        // record fails first.
        if (!fits(sub_table, entry)) {
            return place(who, kNoLine, at) + "entry " + hex(entry) +
                   " points past the end of the bank";
        }
        if (auto fault = check_record(sub_table + entry, who); !fault.empty()) return fault;
    }
    return {};
}

std::string BankChecker::check_record(std::size_t at, std::size_t who) {
    // Default positions, where the flags announce them, stand before the header. The claim below
    // covers both, while the record view starts at the header proper.
    const std::size_t header = at + ((flags_ & kDefPos) != 0 ? kDefaultPositionBytes : 0);
    if (!fits(header, kRecordHeaderBytes)) {
        return place(who, kNoLine, at) + "record header runs past the end of the bank";
    }
    claim(at, header + kRecordHeaderBytes, who, kNoLine, Part::kHeader);
    const RecordView record(base_ + header);
    // Must come before check_lines, which reads the first line offset without asking whether there
    // is one.
    if (record.width() == 0 || record.height() == 0) {
        return place(who, kNoLine, header) + "empty record (" + num(record.width()) + " x " +
               num(record.height()) + ")";
    }
    const std::size_t table = header + kRecordHeaderBytes;
    if (!fits(table, 4u * std::uint64_t{record.height()})) {
        return place(who, kNoLine, table) + "line offset table of " + num(record.height()) +
               " entries runs past the end of the bank";
    }
    claim(table, table + 4u * std::uint64_t{record.height()}, who, kNoLine, Part::kLineTable);
    return check_lines(record, table, who);
}

std::string BankChecker::check_lines(const RecordView& record, std::size_t table,
                                     std::size_t who) {
    if (record.line_offset(0) != 0) {
        return place(who, 0, table) + "line offset table entry is " +
               hex(record.line_offset(0)) + ", not 0";
    }
    // Line 0 starts at the data and each entry is checked against the line
    // before it, so every line decoded starts inside the bank.
    const std::size_t data = table + 4u * std::size_t{record.height()};
    for (std::uint32_t i = 0; i < record.height(); ++i) {
        const std::int32_t line = static_cast<std::int32_t>(i);
        const std::uint32_t offset = record.line_offset(i);
        std::size_t length = 0;
        // The line is decoded first because its length is what the next table entry is compared
        // with. Lines of 5 and 3 bytes need the entries 0 and 5; any gap or step back between
        // lines is a fault. The end of the last line, 8 here, has no entry to match.
        if (auto fault = check_line(data + offset, record.width(), who, line, &length);
            !fault.empty()) {
            return fault;
        }
        const std::uint64_t next = std::uint64_t{offset} + length;
        if (i + 1u < record.height() && record.line_offset(i + 1) != next) {
            return place(who, line + 1, table + 4u * std::size_t{i + 1u}) +
                   "line offset table entry is " + hex(record.line_offset(i + 1)) +
                   " but line " + num(i) + " ends at " + hex(next);
        }
    }
    return {};
}

std::string BankChecker::check_line(std::size_t at, std::uint16_t width, std::size_t who,
                                    std::int32_t line, std::size_t* length) {
    const std::uint8_t* start = base_ + at;
    LineCensus census;
    const LineResult result = decode_bank_line_checked(flags_, start, base_ + size_, census);
    const std::string where = place(who, line, at);
    // Nothing below may run on a failed decode: the census would be partial, and the later walk
    // over the control stream has no bounds of its own.
    if (!result.ok()) return where + describe(result.fault);
    // A line may cover less than the width, since trailing transparent pixels need no run. In a
    // sprite 8 wide, a skip of 5 and 3 copied pixels just fit; one more pixel is refused.
    if (census.pixels > width) {
        return where + "runs cover " + num(census.pixels) + " pixels, wider than the sprite's " +
               num(width);
    }
    if (census.bad_level >= 0) return where + "level " + num(census.bad_level) + " above 31";
    *length = static_cast<std::size_t>(result.next - start);
    if ((flags_ & (kDirect16 | kDirect32)) == 0) {
        claim(at, at + *length, who, line, Part::kLine);
        return {};
    }
    claim(at, at + *length, who, line, Part::kPixelStream);
    // A direct line opens with a 32-bit offset, counted from the line's own start, to its control
    // stream. The two streams are claimed apart because they need not touch; length covers only
    // the first, so the next line follows the pixel stream.
    const std::size_t control = at + load_u32(start);
    claim(control, control + control_stream_bytes(flags_, base_ + control), who, line,
          Part::kControlStream);
    return {};
}

// Every claim in order of its first byte; a claim that starts before the
// furthest end so far shares bytes with the claim that reaches there.
std::string BankChecker::check_overlaps() {
    // The stable sort keeps claims with the same start in the order they were made, so the later
    // one is named as the offender and the earlier as the owner.
    std::stable_sort(claims_.begin(), claims_.end(),
                     [](const Claim& a, const Claim& b) { return a.begin < b.begin; });
    const Claim* reach = nullptr;
    for (const Claim& c : claims_) {
        // Ends are exclusive, so neighbours may touch: after 0x0-0xB and 0xC-0x13, a claim from
        // 0x10 starts before the end 0x14 and is reported. Bytes that nobody claims are not a
        // fault.
        if (reach != nullptr && c.begin < reach->end) {
            std::string other = owners_[reach->owner];
            if (reach->line != kNoLine) {
                other += " line " + num(static_cast<std::uint32_t>(reach->line));
            }
            return place(c.owner, c.line, c.begin) + part_name(c.part) + " " + hex(c.begin) +
                   "-" + hex(c.end - 1) + " shares bytes with " + other + "'s " +
                   part_name(reach->part) + " " + hex(reach->begin) + "-" + hex(reach->end - 1);
        }
        if (reach == nullptr || c.end > reach->end) reach = &c;
    }
    return {};
}

}  // namespace

// For callers that have a flags word but no bank; the text therefore gives no offset, unlike the
// one from check.
std::string validate_flags(std::uint32_t flags) {
    const std::string fault = flags_fault(flags);
    return fault.empty() ? fault : "flags " + hex(flags) + ": " + fault;
}

BankCheck check_bank(const void* bank, std::size_t size, const std::uint32_t* group_sizes,
                     std::size_t group_count) {
    // Must come before the checker is built, since its constructor reads these 4 bytes. A bank of
    // size 0 is never read, so its pointer does not matter.
    if (size < 4) {
        return {BankVerdict::kInvalid,
                "flags, offset 0x0: bank of " + num(size) + " bytes has no flags word"};
    }
    BankChecker checker(static_cast<const std::uint8_t*>(bank), size);
    return checker.check(group_sizes, group_count);
}

BankCheck check_bank(const void* bank, std::size_t size,
                     const std::vector<std::uint32_t>& group_sizes) {
    // An empty list stands for unknown sizes, so a two-level bank with groups then gets
    // kElementsUnchecked rather than a fault about the number of groups.
    return check_bank(bank, size, group_sizes.empty() ? nullptr : group_sizes.data(),
                      group_sizes.size());
}

std::string validate_bank(const void* bank, std::size_t size,
                          const std::vector<std::uint32_t>& group_sizes) {
    // The message is empty only for a valid bank; unchecked elements give text too, so a caller
    // that tests for an empty string treats them as a failure.
    return check_bank(bank, size, group_sizes).message;
}

}  // namespace sprdll::bank
