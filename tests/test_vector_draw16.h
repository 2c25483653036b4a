// Drawing one bank with every vector routine set and with the scalar set
// onto copies of one 16-bit frame, and comparing the frames byte for byte:
// guard pixels all around the clip rectangle catch writes outside it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "bank/bank_view.h"
#include "bank/sprite_lookup.h"
#include "blend/blend_routines.h"
#include "core/state.h"
#include "draw/routine_set.h"
#include "sprdll/encoder/bank_encoder.h"
#include "isa_support.h"

namespace sprdll_test {

// One draw of a record by a routine of a set, with the tables given.
using Draw16 = std::function<void(const sprdll::draw::RoutineSet&, const std::uint8_t* record,
                                  const TargetSurface&, const std::uint8_t* palette, std::int32_t x,
                                  std::int32_t y, const sprdll::core::Tables&)>;

inline Draw16 plain16(std::uint32_t flags) {
    return [flags](const auto& set, const std::uint8_t* r, const TargetSurface& t,
                   const std::uint8_t* pal, std::int32_t x, std::int32_t y, const auto& tables) {
        set.plain[0][sprdll::bank::format_index(flags)](r, t, pal, x, y, tables);
    };
}
inline Draw16 trs16(std::uint32_t flags, std::uint32_t opacity) {
    return [flags, opacity](const auto& set, const std::uint8_t* r, const TargetSurface& t,
                            const std::uint8_t* pal, std::int32_t x, std::int32_t y,
                            const auto& tables) {
        set.trs[0][sprdll::blend::TrsRule::slot(flags)](r, t, pal, x, y, tables, opacity);
    };
}
inline Draw16 trs50_16(std::uint32_t flags) {
    return [flags](const auto& set, const std::uint8_t* r, const TargetSurface& t,
                   const std::uint8_t* pal, std::int32_t x, std::int32_t y, const auto& tables) {
        set.trs50[0][sprdll::blend::TrsRule::slot(flags)](r, t, pal, x, y, tables);
    };
}
inline Draw16 alpha16(std::uint32_t flags) {
    return [flags](const auto& set, const std::uint8_t* r, const TargetSurface& t,
                   const std::uint8_t* pal, std::int32_t x, std::int32_t y, const auto& tables) {
        set.alpha[0][sprdll::blend::CoverageRule16::slot(flags)](r, t, pal, x, y, tables);
    };
}
inline Draw16 effect16(std::uint32_t flags, sprdll::blend::Strengths s) {
    return [flags, s](const auto& set, const std::uint8_t* r, const TargetSurface& t,
                      const std::uint8_t* pal, std::int32_t x, std::int32_t y, const auto& tables) {
        set.effect16[sprdll::blend::CoverageRule16::slot(flags)](r, t, pal, x, y, tables, s);
    };
}

// A frame of `width` x `height` pixels; the clip rectangle leaves `guard`
// pixels on every side (and may be narrowed further per draw).
struct Frame16 {
    std::int32_t width;
    std::int32_t height;
    std::int32_t guard;
    std::vector<std::uint16_t> pixels;
};

// Where a draw lands and how the clip cuts it.
struct Placement {
    std::int32_t x;
    std::int32_t y;
    std::int32_t clip_left_cut = 0;   // columns of the clip rectangle given up on the left
    std::int32_t clip_right_cut = 0;  // and on the right
};

// Draws sprite 0 of `bank` at p onto a copy of `frame` with every vector
// set and with the scalar set, and expects identical frames.
inline void expect_sets_agree(const std::vector<std::uint8_t>& bank, const Draw16& draw,
                              const sprdll::core::Tables& tables, const Frame16& frame,
                              const Placement& p, const char* what) {
    using sprdll::bank::BankView;
    const BankView view(bank.data());
    const auto s = sprdll::bank::find_sprite<sprdll::bank::SpwCheck::kAfterSlot>(view, 0, p.x, p.y);
    ASSERT_EQ(s.status, sprdll::bank::LookupStatus::kFound);
    const auto run = [&](const sprdll::draw::RoutineSet& set) {
        std::vector<std::uint16_t> pixels = frame.pixels;
        const TargetSurface target{pixels.data(),
                                   frame.width,
                                   frame.guard,
                                   frame.height - frame.guard,
                                   frame.guard + p.clip_left_cut,
                                   frame.width - frame.guard - p.clip_right_cut};
        draw(set, s.record, target, view.palette(), s.position.x, s.position.y, tables);
        return pixels;
    };
    const std::vector<std::uint16_t> expected = run(scalar_set());
    for (const auto isa : vector_isas()) {
        const std::vector<std::uint16_t> got = run(sprdll::draw::routine_set(isa));
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i], expected[i])
                << what << ", " << sprdll::core::isa_name(isa) << " set, x " << p.x << " clip cut "
                << p.clip_left_cut << "/" << p.clip_right_cut << ": pixel (" << i % frame.width
                << ", " << i / frame.width << ")";
        }
    }
}

// Palettes of pseudo-random entries, the same for every run of the tests.
inline std::uint32_t next_random(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8 ^ seed << 13;
}

// A frame of width x height pixels inside `guard` pixels on every side,
// every pixel pseudo-random (the same for every run of the tests).
inline Frame16 random_frame(std::int32_t width, std::int32_t height, std::int32_t guard) {
    Frame16 f{width + 2 * guard, height + 2 * guard, guard, {}};
    std::uint32_t seed = 7;
    f.pixels.resize(static_cast<std::size_t>(f.width) * f.height);
    for (auto& p : f.pixels) p = static_cast<std::uint16_t>(next_random(seed));
    return f;
}

inline sprdll::encoder::BankEncoder encoder_with_palette(sprdll::encoder::LineCoding coding,
                                                         sprdll::encoder::ColourSource source) {
    using sprdll::encoder::ColourSource;
    sprdll::encoder::BankEncoder encoder(
        {coding, source, false, false, sprdll::encoder::BlendColours::kStored});
    std::uint32_t seed = 12345;
    if (source == ColourSource::kPal16) {
        std::array<std::uint16_t, 256> pal{};
        for (auto& e : pal) e = static_cast<std::uint16_t>(next_random(seed));
        encoder.set_palette16(pal);
    } else if (source == ColourSource::kPal32) {
        std::array<std::uint32_t, 256> pal{};
        for (auto& e : pal) e = next_random(seed);
        encoder.set_palette32(pal);
    }
    return encoder;
}

}  // namespace sprdll_test
