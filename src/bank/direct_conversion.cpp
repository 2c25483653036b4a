// Converts the pixel streams of a direct 16-bit bank from 5:5:5 to 5:6:5 in
// place. Only colours change: control bytes, levels, offsets, header and
// flags stay.
#include "bank/direct_conversion.h"

#include "bank/bank_view.h"
#include "bank/line_coding.h"
#include "bank/queries.h"
#include "bank/run_stepper.h"

namespace sprdll::bank {

namespace {

using Line = DirectLine<2>;

// Only banks whose index sits at offset 4 and whose pixel streams hold
// 16-bit colours are converted; any other bank would have its palette read
// as a count, its 32-bit colours split in halves, or (two-level banks) its
// group sub-tables taken for records. Lines that are not run-coded are left
// alone.
bool convertible(const BankView& bank) {
    return bank.has(kRuns) && colour_source_of(bank.flags()) == ColourSource::kDirect16 &&
           palette_area_bytes(bank.flags()) == 0 && !bank.has(kSpw);
}

void convert_colours(std::uint8_t* colours, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i, colours += 2) {
        store_u16(colours, rgb555_to_565(load_u16(colours)));
    }
}

// Walks one line's control stream and converts the colours its copy and
// blend runs name. Returns the start of the next line.
template <class Coding>
std::uint8_t* convert_line(std::uint8_t* line) {
    RunStepper<Coding, Line> runs(line);
    // The stepper reads; the colours are written through the line's own
    // (writable) bytes at the same offsets.
    const auto writable = [line](const std::uint8_t* p) { return line + (p - line); };
    for (DecodedRun run = runs.next(); !run.is_end(); run = runs.next()) {
        if (run.kind == RunKind::kCopy || run.kind == RunKind::kBlend) {
            convert_colours(writable(runs.line().colour_cursor()), run.count);
        }
        runs.skip_payload(run);
    }
    return writable(runs.next_line());
}

// Lines are visited back to back from line 0; the line offset table is not
// consulted.
template <class Coding>
void convert_record(std::uint8_t* header) {
    const RecordView record(header);
    std::uint8_t* line = header + (record.line_data() - header);
    for (std::uint32_t i = 0; i < record.height(); ++i) line = convert_line<Coding>(line);
}

template <class Coding>
void convert_bank(std::uint8_t* base) {
    const BankView bank(base);
    const std::size_t prefix = bank.has(kDefPos) ? kDefaultPositionBytes : 0;
    for (std::uint32_t i = bank.count(); i-- > 0;) {
        const std::uint32_t entry = bank.entry(i);
        if (entry == 0) continue;
        convert_record<Coding>(base + (bank.at(entry) - base) + prefix);
    }
}

}  // namespace

void convert_direct16_to_565(void* bank) {
    auto* base = static_cast<std::uint8_t*>(bank);
    const BankView view(base);
    if (!convertible(view)) return;
    // Half shades are told by their own bit only once blend runs exist.
    switch (blend_first_coding(view.flags())) {
    case LineCoding::kTwoKind: return convert_bank<TwoKind>(base);
    case LineCoding::kFourKind: return convert_bank<FourKind>(base);
    case LineCoding::kFourKindHalf: return convert_bank<FourKindHalf>(base);
    }
}

}  // namespace sprdll::bank
