// Pixel-precise hit tests: does a point lie on a copy or blend pixel of a
// sprite placed by its hot spot? Only the control bytes of the one line at
// the point's row are walked; no colour is read.
#pragma once

#include <cstdint>

#include "bank/bank_view.h"
#include "bank/line_coding.h"
#include "bank/line_layout.h"
#include "bank/run_stepper.h"
#include "core/wrapping.h"
#include "sprdll.h"

namespace sprdll::collide {

template <class Coding, class Line>
struct CollideMember {
    // SPRDLL_HIT when the point hits the sprite placed at (x, y), else
    // SPRDLL_MISS. Placement is on 32 bits: no 16-bit wrap, but x - hot x
    // wraps at 32 bits.
    static std::int32_t test(const bank::RecordView& record, const std::int32_t point[2],
                             std::int32_t x, std::int32_t y) {
        const std::int32_t dy = offset_in_sprite(point[1], y, record.hot_y());
        if (dy < 0 || dy >= record.height()) return SPRDLL_MISS;
        const std::int32_t dx = offset_in_sprite(point[0], x, record.hot_x());
        if (dx < 0 || dx >= record.width()) return SPRDLL_MISS;
        return hit_in_line(record.line(static_cast<std::uint32_t>(dy)),
                           static_cast<std::uint32_t>(dx));
    }

private:
    // point - (position - hot), in wrapping 32-bit arithmetic.
    static std::int32_t offset_in_sprite(std::int32_t point, std::int32_t position,
                                         std::int16_t hot) {
        return wrapping_sub(point, wrapping_sub(position, hot));
    }

    static std::int32_t hit_in_line(const std::uint8_t* line_start, std::uint32_t column) {
        bank::RunStepper<Coding, Line> runs(line_start);
        std::uint32_t start = 0;  // first column of the run
        for (bank::DecodedRun run = runs.next(); !run.is_end(); run = runs.next()) {
            if (column < start + run.count) {
                const bool visible =
                    run.kind == bank::RunKind::kCopy || run.kind == bank::RunKind::kBlend;
                return visible ? SPRDLL_HIT : SPRDLL_MISS;
            }
            runs.skip_payload(run);
            start += run.count;
        }
        return SPRDLL_MISS;  // transparent after the last run
    }
};

// All read their lines with the four-kind table.
using CollideFourIndexed = CollideMember<bank::FourKind, bank::IndexedLine>;
using CollideHalfIndexed = CollideMember<bank::FourKindHalf, bank::IndexedLine>;
using CollideFourDirect = CollideMember<bank::FourKind, bank::DirectLine<2>>;
using CollideHalfDirect = CollideMember<bank::FourKindHalf, bank::DirectLine<2>>;

std::int32_t sprite_collision(const void* bank, const std::int32_t point[2], std::int32_t x,
                              std::int32_t y, std::uint32_t index);
std::int32_t element_collision(const void* bank, const std::int32_t point[2], std::uint32_t group,
                               std::uint32_t element);

}  // namespace sprdll::collide
