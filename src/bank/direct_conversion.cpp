// Converts the pixel streams of a direct 16-bit bank from 5:5:5 to 5:6:5 in
// place. Only colours change: control bytes, levels, offsets, header and
// flags stay.
#include "bank/direct_conversion.h"

#include "bank/bank_view.h"
#include "bank/line_coding.h"
#include "bank/queries.h"

namespace sprdll::bank {

namespace {

// Only banks whose index sits at offset 4 and whose pixel streams hold
// 16-bit colours are converted; any other bank would have its palette read
// as a count, its 32-bit colours split in halves, or (two-level banks) its
// group sub-tables taken for records.
bool convertible(std::uint32_t flags) {
    return (flags & kRuns) != 0 && (flags & kDirect16) != 0 &&
           (flags & (kDirect32 | kPal16 | kPal32 | kSpw)) == 0;
}

void convert_colours(std::uint8_t*& colours, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i, colours += 2) {
        store_u16(colours, rgb555_to_565(load_u16(colours)));
    }
}

// Walks one line's control stream and converts the colours its copy and
// blend runs name. Returns the start of the next line.
template <class Coding>
std::uint8_t* convert_line(std::uint8_t* line) {
    const std::uint8_t* control = line + load_u32(line);
    std::uint8_t* colours = line + 4;
    RunContext ctx = RunContext::kLineStart;
    for (;;) {
        const Run run = decode_run<Coding>(ctx, *control++);
        switch (run.kind) {
        case RunKind::kEnd:
            return colours;
        case RunKind::kCopy:
            convert_colours(colours, run.count());
            break;
        case RunKind::kBlend:
            control += run.count();  // one level byte per pixel
            convert_colours(colours, run.count());
            break;
        case RunKind::kShade:
            if constexpr (Coding::kShadeLevel) ++control;
            break;
        case RunKind::kSkip:
            break;
        }
        ctx = context_after(run.kind);
    }
}

// Lines are visited back to back from line 0; the line offset table is not
// consulted.
template <class Coding>
void convert_record(std::uint8_t* header) {
    const RecordView record(header);
    auto* line = const_cast<std::uint8_t*>(record.line_data());
    for (std::uint32_t i = 0; i < record.height(); ++i) line = convert_line<Coding>(line);
}

template <class Coding>
void convert_bank(std::uint8_t* base) {
    const BankView bank(base);
    const std::size_t prefix = bank.has(kDefPos) ? kDefaultPositionBytes : 0;
    for (std::uint32_t i = bank.count(); i-- > 0;) {
        const std::uint32_t entry = bank.entry(i);
        if (entry == 0) continue;
        convert_record<Coding>(const_cast<std::uint8_t*>(bank.at(entry)) + prefix);
    }
}

}  // namespace

void convert_direct16_to_565(void* bank) {
    auto* base = static_cast<std::uint8_t*>(bank);
    const std::uint32_t flags = BankView(base).flags();
    if (!convertible(flags)) return;
    // Half shades are told by their own bit only once blend runs exist.
    if ((flags & kBlend) == 0) {
        convert_bank<TwoKind>(base);
    } else if ((flags & kHalfShade) != 0) {
        convert_bank<FourKindHalf>(base);
    } else {
        convert_bank<FourKind>(base);
    }
}

}  // namespace sprdll::bank
