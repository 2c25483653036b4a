// Draws a whole sprite at its natural size: placement, clipping, and the row
// loop that runs one of the four line loops for every visible line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "bank/bank_view.h"
#include "draw/bare_lines.h"
#include "draw/line_walker.h"
#include "draw/placement.h"
#include "draw/scalar_runs.h"

namespace sprdll::draw {

// The scalar set copies a run pixel by pixel: the per-line values that
// starting a line from the offset table keeps live spill from its copy
// loops, which cost more than the wait for the previous line saved there.
template <class Runs>
struct CopiesPixelByPixel : std::false_type {};
template <class Tag>
struct CopiesPixelByPixel<ScalarRuns<Tag>> : std::true_type {};

// Where a direct line is started from the offset table's entry, the
// entry and the line's own end stay live across the line. The 32-bit
// builds have seven general registers: there they spill, and following
// the line's own end measured 10 to 17 % faster in every vector set.
template <class Runs>
struct StartsLinesFromTable
    : std::bool_constant<!CopiesPixelByPixel<Runs>::value && sizeof(void*) == 8> {};

template <class Coding, class Source, class Op, class Runs>
class SpriteWalker {
public:
    using Lines = LineWalker<Coding, Source, Op, Runs>;
    using Stepper = typename Lines::Stepper;
    using Pixel = typename Op::Pixel;
    // Lines of only an end code are stepped over in a loop of their own
    // where the lines are four-kind (every blend's banks), in the 64-bit
    // build, and in the 32-bit builds where their lines are drawn by the
    // loop with the context in the code position (LineWalker): the effects'
    // (at 32 bpp a call each) and those that gather copies line by line
    // (there the sparse box drew 1.1-1.4x faster), and those that hold the
    // sprite's palette planes (32 bpp transparency and 50 % under AVX-512:
    // the sparse box 1.5-1.6x, other rows 0.94-1.02x). Small two-kind sprites
    // drew 10 to 20 % slower with the test. Elsewhere in the 32-bit builds,
    // whose seven general registers the loop's state spills, the blends
    // drew up to a quarter slower at 32 bpp, and up to 14 % on 16-bit
    // stripes.
    static constexpr bool kStepsOverBareLines =
        Coding::kHasBlend &&
        (sizeof(void*) == 8 || Lines::kWholeFourKindOfEffects || Lines::kGathersLines ||
         Lines::Copies::kPerSprite);
    // Two-kind lines (plain drawing) test no line: the bare lines above and
    // below what a sprite covers are counted at once instead, a vector of
    // lines at a time where the set can (simd/bare_line_kernels.h). The
    // 32-bit builds' other four-kind lines keep drawing theirs as any line:
    // their loop below the bare lines, inlined whole, would add a megabyte.
    static constexpr bool kCountsBareLines = !Coding::kHasBlend;
    // The 32-bit builds' vector sets step over the bare lines above what a
    // sprite covers before their other four-kind lines' row loop: a sparse
    // box drew them one by one, at three to five times the 64-bit build's
    // cost per line. Those below are still drawn as any line: stepped over
    // too, from a test on the loop's last row, transparency and 50 % drew
    // 0.78-0.98x on small sprites. The scalar set steps over none: its
    // 32 bpp alpha rows drew 0.6-0.7x so.
    static constexpr bool kSkipsBareLinesAbove =
        Coding::kHasBlend && !kStepsOverBareLines && !CopiesPixelByPixel<Runs>::value;

    static void draw(const bank::RecordView& record, const TargetSurface& target,
                     const std::uint8_t* palette, std::int32_t x, std::int32_t y, const Op& op) {
        const Placement p = place_plain(record, target, x, y);
        if (!p.visible) return;
        if (p.left_cut && p.right_cut) {
            rows<true, true>(record, target, p, palette, op);
        } else if (p.left_cut) {
            rows<true, false>(record, target, p, palette, op);
        } else if (p.right_cut) {
            rows<false, true>(record, target, p, palette, op);
        } else {
            if constexpr (kReadsNextEarly) {
                if (record.width() <= kNarrowWidth) return narrow_rows(record, target, p, palette, op);
            }
            rows<false, false>(record, target, p, palette, op);
        }
    }

private:
    // A line drawn to its end code is followed by the next one, whatever
    // the offset table says. In a well-formed bank the table's length of the
    // line says the same, and is read without waiting for the line's last
    // run: the next direct line starts after the listed length, and the
    // length the line really had is only compared, by a predicted branch
    // rather than a data dependency, so that one line's runs need not wait
    // for the previous line's colours.
    // `ended` and `listed` are the line's lengths, or the next line's starts.
    template <class T>
    [[gnu::always_inline]] static T as_listed(T ended, T listed) {
        // Compared through an opaque copy: knowing the two equal, the
        // compiler could otherwise hand on `ended`, or pick one by a
        // conditional move, and either waits for the line's last run again.
        T check = listed;
        asm("" : "+r"(check));
        if (__builtin_expect(ended != check, 0)) {
            asm("" : "+r"(ended));
            return ended;
        }
        return listed;
    }

    // Narrow unclipped sprites of direct lines, under the 32-bit builds'
    // AVX-512 set: there each line, following the end of the line before,
    // waited on that line's decode, a chain of loads most of a short line's
    // time. Their row loop reads the next line's start from the table before
    // the line is drawn, and holds only that pointer across it (the table's
    // entries and the line's start, held as in the 64-bit build, spill).
    // Discs and blocks of 32 pixels drew 1.14-1.22x faster so (stripes
    // 1.02-1.05x); at 64 pixels discs 1.11-1.17x but blocks 0.86-0.91x, and
    // under SSE2 and AVX2 the loop drew 0.92-1.02x.
    static constexpr bool kReadsNextEarly = Source::Line::kDirect && Runs::kVectorBytes == 64 &&
                                            !StartsLinesFromTable<Runs>::value &&
                                            !CopiesPixelByPixel<Runs>::value && !kStepsOverBareLines;
    static constexpr std::uint32_t kNarrowWidth = 32;

    // Out of line, its lines drawn in place (as rows_around_bare's): a
    // second unclipped loop in draw() made GCC build the first differently
    // (every row 0.72-0.98x).
    [[gnu::noinline]] static void narrow_rows(const bank::RecordView& record, const TargetSurface& target,
                                              const Placement& p, const std::uint8_t* palette,
                                              const Op& op) {
        rows<false, false, true>(record, target, p, palette, op);
    }

    // Where the line after the one just drawn starts; `listed`: the line's
    // length as the offset table lists it.
    template <bool kRightCut>
    [[gnu::always_inline]] static const std::uint8_t* next_line_start(
        const Stepper& runs, const std::uint8_t* line_start, std::uint32_t listed) {
        if constexpr (kRightCut) {
            // The line may have stopped early: its stored length leads on.
            return line_start + listed;
        } else if constexpr (Source::Line::kDirect && StartsLinesFromTable<Runs>::value) {
            return line_start +
                   as_listed(static_cast<std::size_t>(runs.next_line() - line_start), std::size_t{listed});
        } else {
            // A paletted line's cursor already waits run by run for each
            // control byte: starting from the table gained nothing there.
            return runs.next_line();
        }
    }

    // Steps over the bare lines from line_start on, at most n; returns how
    // many. The line's fields (as in rows(): its first byte, its offset
    // table entry and the entry after it, its row) are left on the line
    // after them unless they were all n.
    template <bool kRightCut>
    static std::int32_t skip_bare_lines(std::int32_t n, const std::uint8_t*& line_start,
                                        std::uint32_t& offset, const std::uint8_t*& next_entry,
                                        Pixel*& row, std::ptrdiff_t pitch) {
        const std::size_t k =
            Runs::template count_bare_lines<Coding, typename Source::Line, kRightCut>(
                line_start, next_entry - 4, static_cast<std::size_t>(n));
        if (k == 0 || k == static_cast<std::size_t>(n)) return static_cast<std::int32_t>(k);
        const std::uint32_t after = load_u32(next_entry + 4 * (k - 1));
        // Found by their end codes, or where the table leads (kRightCut):
        // the count made sure both agree on the lines it counted.
        line_start += kRightCut ? after - offset : k * Source::Line::kBareLineBytes;
        offset = after;
        next_entry += 4 * k;
        row += static_cast<std::ptrdiff_t>(k) * pitch;
        return static_cast<std::int32_t>(k);
    }

    // kEarly: narrow_rows' loop (kReadsNextEarly).
    template <bool kLeftCut, bool kRightCut, bool kEarly = false>
    static void rows(const bank::RecordView& record, const TargetSurface& target,
                     const Placement& p, const std::uint8_t* palette, const Op& op) {
        Pixel* row = target_pixel<Pixel>(target, p.start_row, p.start_column);
        // Held in locals: the target and the record may alias the pixels the
        // runs store, and would be read again after every line.
        const std::ptrdiff_t pitch = target.pitch;
        // The offset table is read one entry a line, the line's own entry
        // kept from the line before.
        const std::uint8_t* next_entry = record.offset_entry(p.first_line + 1);
        std::uint32_t offset = record.line_offset(p.first_line);
        const std::uint8_t* line_start = record.line_data() + offset;
        std::int32_t rows_left = p.rows;
        if constexpr (kCountsBareLines) {
            // A sprite whose first or last line is bare takes a loop of its
            // own, out of line: in line, its code made GCC build the row
            // loops of every sprite differently.
            const std::uint32_t last = p.first_line + static_cast<std::uint32_t>(p.rows) - 1u;
            if (Stepper::bare_line_bytes(line_start) != 0 ||
                Stepper::bare_line_bytes(record.line(last)) != 0) {
                return rows_around_bare<kLeftCut, kRightCut>(record, p, palette, op, pitch, row,
                                                             next_entry, offset, line_start);
            }
        }
        if constexpr (kSkipsBareLinesAbove) {
            if (Stepper::bare_line_bytes(line_start) != 0) {
                const std::int32_t above =
                    skip_bare_lines<kRightCut>(rows_left, line_start, offset, next_entry, row, pitch);
                if (above == rows_left) return;
                rows_left -= above;
            }
        }
        typename Lines::Copies copies(palette, op);
        [[maybe_unused]] const std::uint8_t* const lines = record.line_data();
        for (;;) {
            // Lines of nothing but their end code, in a loop of their own: a
            // sparse sprite has many, and each costs only its end code.
            std::size_t bare = 0;
            if constexpr (kStepsOverBareLines) bare = Stepper::bare_line_bytes(line_start);
            if (bare != 0) {
                do {
                    if (--rows_left == 0) return;
                    const std::uint32_t next = load_u32(next_entry);
                    if constexpr (kRightCut) bare = next - offset;
                    offset = next;
                    next_entry += 4;
                    line_start += bare;
                    row += pitch;
                    bare = Stepper::bare_line_bytes(line_start);
                } while (bare != 0);
            }
            Stepper runs(line_start);
            // Read early, the next line's start is taken from the table
            // before this line is drawn (on the last row, this line's own
            // entry: no entry past the table is read).
            [[maybe_unused]] const std::uint8_t* listed_next = nullptr;
            if constexpr (kEarly) {
                listed_next = lines + load_u32(rows_left > 1 ? next_entry : next_entry - 4);
                Lines::template draw_in_place<kLeftCut, kRightCut>(runs, row, p.hidden_left, p.width,
                                                                   palette, op, copies);
            } else {
                Lines::template draw<kLeftCut, kRightCut>(runs, row, p.hidden_left, p.width,
                                                          palette, op, copies);
            }
            if (--rows_left == 0) return;
            // Written out here and in rows_around_bare: through a function
            // taking the fields by reference, GCC built the blends' row loops
            // differently.
            const std::uint32_t next = load_u32(next_entry);
            const std::uint32_t listed = next - offset;
            offset = next;
            next_entry += 4;
            if constexpr (kEarly) {
                line_start = as_listed(runs.next_line(), listed_next);
            } else {
                line_start = next_line_start<kRightCut>(runs, line_start, listed);
            }
            row += pitch;
        }
    }

    // The rows of a sprite whose first or last visible line is bare: the
    // bare lines above what it covers stepped over at once, then its rows
    // drawn down to those the table lists bare below, which are stepped
    // over as far as they are. Its lines are drawn in place
    // (LineWalker::draw_in_place): the calls of this second row loop would
    // otherwise make GCC draw the first loop's lines out of line. The
    // line's fields are rows()'s, on the sprite's first visible line.
    template <bool kLeftCut, bool kRightCut>
    [[gnu::noinline]] static void rows_around_bare(const bank::RecordView& record,
                                                   const Placement& p, const std::uint8_t* palette,
                                                   const Op& op, std::ptrdiff_t pitch, Pixel* row,
                                                   const std::uint8_t* next_entry,
                                                   std::uint32_t offset,
                                                   const std::uint8_t* line_start) {
        std::int32_t rows_left = p.rows;
        const std::int32_t above =
            skip_bare_lines<kRightCut>(rows_left, line_start, offset, next_entry, row, pitch);
        if (above == rows_left) return;
        rows_left -= above;
        const std::uint32_t last = p.first_line + static_cast<std::uint32_t>(p.rows) - 1u;
        std::int32_t below = static_cast<std::int32_t>(
            Runs::template estimate_bare_tail<Coding, typename Source::Line>(
                record.line_data(), record.offset_entry(0),
                last + 1u - static_cast<std::uint32_t>(rows_left), last));
        rows_left -= below;
        typename Lines::Copies copies(palette, op);
        for (;;) {
            Stepper runs(line_start);
            Lines::template draw_in_place<kLeftCut, kRightCut>(runs, row, p.hidden_left, p.width,
                                                               palette, op, copies);
            const bool last_row = --rows_left == 0;
            if (last_row && below == 0) return;
            const std::uint32_t next = load_u32(next_entry);
            const std::uint32_t listed = next - offset;
            offset = next;
            next_entry += 4;
            line_start = next_line_start<kRightCut>(runs, line_start, listed);
            row += pitch;
            if (last_row) {
                // Drawn as any other line from the first that is not bare.
                const std::int32_t skipped =
                    skip_bare_lines<kRightCut>(below, line_start, offset, next_entry, row, pitch);
                if (skipped == below) return;
                rows_left = below - skipped;
                below = 0;
            }
        }
    }
};

}  // namespace sprdll::draw
