// Copy runs and colour fetches of the vector sets against values worked out
// from the run's payload: every index through random palettes, run lengths
// 1..130, every start within the run, every target alignment, guard bands
// around the target, and the payload placed right before memory that cannot
// be read, so that a read past the run faults. Then whole sprites drawn
// through each set, clipped left and right, against the scalar set.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "bank/bank_view.h"
#include "core/state.h"
#include "draw/routine_set.h"
#include "guarded_regions.h"
#include "sprdll/encoder/bank_encoder.h"
#include "isa_support.h"
#include "test_support.h"
#include "vector_probe.h"

namespace {

using sprdll::core::Isa;
using sprdll_test::FetchForm;
using sprdll_test::GuardedRegions;
using sprdll_test::ProbeSource;
using sprdll_test::VectorProbe;

constexpr std::uint32_t kMaxRun = 130;

bool is_direct(ProbeSource s) { return s == ProbeSource::kDirect16 || s == ProbeSource::kDirect32; }
unsigned colour_bytes(ProbeSource s) {
    return s == ProbeSource::kDirect16 ? 2 : s == ProbeSource::kDirect32 ? 4 : 1;
}

std::uint32_t load_le(const std::uint8_t* p, unsigned bytes) {
    std::uint32_t v = 0;
    for (unsigned i = 0; i < bytes; ++i) v |= std::uint32_t{p[i]} << (8 * i);
    return v;
}

// A run of `length` pixels placed in guarded memory, with what each of its
// pixels reads as: colour (before cutting to the pixel size) and level.
struct PlacedRun {
    const std::uint8_t* line = nullptr;  // what the line reader starts from
    std::vector<std::uint32_t> colours;
    std::vector<std::uint32_t> levels;
};

class VectorCopies : public ::testing::Test {
public:
    void SetUp() override {
        sprdll_test::init_mode(0);
        std::mt19937 rng(20240611);
        for (auto& b : palette_) b = static_cast<std::uint8_t>(rng());
        for (auto& b : noise_) b = static_cast<std::uint8_t>(rng());
    }

    std::uint32_t entry(ProbeSource s, std::uint32_t index) const {
        return s == ProbeSource::kPal16 ? load_le(&palette_[2 * index], 2) : load_le(&palette_[4 * index], 4);
    }

    // The run's payload ends where region 0 does; a direct line's levels
    // end where region 1 does. Indices step through every value 0..255 as
    // `length` and `salt` vary (167 is odd, so a stride of it is a cycle).
    PlacedRun place(ProbeSource s, bool blend, std::uint32_t length, std::uint32_t salt) {
        PlacedRun run;
        std::uint8_t* end = regions_.end(0);
        for (std::uint32_t i = 0; i < length; ++i) {
            run.levels.push_back(noise_[(i * 7 + salt) % noise_.size()]);
        }
        if (is_direct(s)) {
            const unsigned b = colour_bytes(s);
            std::uint8_t* colours = end - std::size_t{length} * b;
            std::memcpy(colours, &noise_[salt % 256], std::size_t{length} * b);
            for (std::uint32_t i = 0; i < length; ++i) run.colours.push_back(load_le(colours + i * b, b));
            std::uint8_t* control = regions_.end(1) - length;
            for (std::uint32_t i = 0; i < length; ++i) control[i] = static_cast<std::uint8_t>(run.levels[i]);
            std::uint8_t* line = colours - 4;
            const auto offset = static_cast<std::uint32_t>(control - line);
            std::memcpy(line, &offset, 4);  // little-endian targets only
            run.line = line;
        } else {
            const std::uint32_t stride = blend ? 2 : 1;
            std::uint8_t* payload = end - std::size_t{length} * stride;
            for (std::uint32_t i = 0; i < length; ++i) {
                const auto index = static_cast<std::uint8_t>(i * 167 + salt * 31);
                if (blend) {
                    payload[2 * i] = static_cast<std::uint8_t>(run.levels[i]);
                    payload[2 * i + 1] = index;
                } else {
                    payload[i] = index;
                }
                run.colours.push_back(entry(s, index));
            }
            run.line = payload;
        }
        return run;
    }

    GuardedRegions regions_;
    std::array<std::uint8_t, 1024> palette_{};
    std::array<std::uint8_t, 1024> noise_{};
};

constexpr ProbeSource kSources[] = {ProbeSource::kPal16, ProbeSource::kPal32, ProbeSource::kDirect16,
                                    ProbeSource::kDirect32};

template <class Pixel>
void fetch_lanes(const VectorProbe& probe, ProbeSource s, FetchForm f, const std::uint8_t* line,
                 std::uint32_t first, std::uint32_t n, const std::uint8_t* palette, Pixel* lanes) {
    if constexpr (sizeof(Pixel) == 2) {
        probe.fetch16(s, f, line, first, n, palette, lanes);
    } else {
        probe.fetch32(s, f, line, first, n, palette, lanes);
    }
}

// Every (length, first, n) of every fetch form: lanes [0, n) hold the
// pixels' colours cut to Pixel (or their levels), the other lanes 0.
template <class Pixel>
void check_fetches(VectorCopies& t, Isa isa, ProbeSource s, FetchForm f,
                   const std::uint8_t* palette) {
    const VectorProbe& probe = sprdll_test::probe_of(isa);
    const std::uint32_t lanes = sizeof(Pixel) == 2 ? probe.lanes16 : probe.lanes32;
    std::vector<Pixel> got(lanes), want(lanes);
    for (std::uint32_t length = 1; length <= kMaxRun; ++length) {
        const PlacedRun run = t.place(s, f != FetchForm::kCopyColours, length, length);
        for (std::uint32_t first = 0; first < length; ++first) {
            for (std::uint32_t n = 1; n <= std::min(lanes, length - first); ++n) {
                std::fill(want.begin(), want.end(), Pixel{0});
                for (std::uint32_t i = 0; i < n; ++i) {
                    want[i] = static_cast<Pixel>(f == FetchForm::kBlendLevels ? run.levels[first + i]
                                                                             : run.colours[first + i]);
                }
                std::fill(got.begin(), got.end(), Pixel{0x5A});
                fetch_lanes(probe, s, f, run.line, first, n, palette, got.data());
                if (got != want) {
                    ADD_FAILURE() << sprdll::core::isa_name(isa) << " source " << static_cast<int>(s)
                                  << " form " << static_cast<int>(f) << " pixel bytes " << sizeof(Pixel)
                                  << " length " << length << " first " << first << " n " << n;
                    return;
                }
            }
        }
    }
}

TEST_F(VectorCopies, ColourFetchGivesEachPixelsPayloadAndZeroLanes) {
    for (const Isa isa : sprdll_test::vector_isas()) {
        for (const ProbeSource s : kSources) {
            for (const FetchForm f : {FetchForm::kCopyColours, FetchForm::kBlendColours, FetchForm::kBlendLevels}) {
                check_fetches<std::uint16_t>(*this, isa, s, f, palette_.data());
                check_fetches<std::uint32_t>(*this, isa, s, f, palette_.data());
            }
        }
    }
}

// Pixels first .. first + count - 1 of a run at every alignment of the
// target, with 64 guard pixels on both sides.
template <class Pixel>
void check_copies(VectorCopies& t, Isa isa, ProbeSource s,
                  const std::uint8_t* palette) {
    const VectorProbe& probe = sprdll_test::probe_of(isa);
    constexpr std::uint32_t kGuard = 64, kAlignments = 64 / sizeof(Pixel);
    constexpr auto kSentinel = static_cast<Pixel>(0xA5C3E1F7u);
    std::vector<Pixel> pristine(kGuard + kAlignments + kMaxRun + kGuard, kSentinel);
    std::vector<Pixel> target = pristine, want = pristine;
    for (std::uint32_t length = 1; length <= kMaxRun; ++length) {
        const PlacedRun run = t.place(s, false, length, length + 3);
        for (std::uint32_t first = 0; first < length; ++first) {
            // Cut on the left (first .. end) and, from the run's start, on the right.
            const std::array<std::array<std::uint32_t, 2>, 2> cuts = {{{first, length - first}, {0, first}}};
            for (const auto& [from, count] : cuts) {
                if (count == 0) continue;
                for (std::uint32_t align = 0; align < kAlignments; ++align) {
                    const std::uint32_t at = kGuard + align;
                    for (std::uint32_t i = 0; i < count; ++i) want[at + i] = static_cast<Pixel>(run.colours[from + i]);
                    if constexpr (sizeof(Pixel) == 2) {
                        probe.copy16(s, run.line, from, count, &target[at], palette);
                    } else {
                        probe.copy32(s, run.line, from, count, &target[at], palette);
                    }
                    if (target != want) {
                        ADD_FAILURE() << sprdll::core::isa_name(isa) << " source " << static_cast<int>(s)
                                      << " pixel bytes " << sizeof(Pixel) << " length " << length
                                      << " first " << from << " count " << count << " alignment " << align;
                        return;
                    }
                    std::copy_n(pristine.begin() + at, count, target.begin() + at);
                    std::copy_n(pristine.begin() + at, count, want.begin() + at);
                }
            }
        }
    }
}

TEST_F(VectorCopies, CopyRunsWriteTheRunsColoursAndNothingElse) {
    for (const Isa isa : sprdll_test::vector_isas()) {
        for (const ProbeSource s : kSources) {
            check_copies<std::uint16_t>(*this, isa, s, palette_.data());
            check_copies<std::uint32_t>(*this, isa, s, palette_.data());
        }
    }
}

// Scaled copy runs ending where readable memory does, of direct 16-bit
// colours and of indices into a 32-bit palette, over steps from just above
// one source pixel a target pixel down to enlarging by ten, each starting
// fraction of a table and every first column: the target pixels hold the
// colour of column (at + k * step) >> 16 of the run, and the 16 guard
// pixels on both sides are untouched. Runs the copier declines (short
// ones, steps above 1.0, and paletted runs longer than a control byte
// counts, which no walker makes) must be left undrawn for the scalar loop.
template <class Pixel>
void check_samples(VectorCopies& t, Isa isa, ProbeSource s, const std::uint8_t* palette) {
    constexpr std::uint32_t kGuard = 16;
    constexpr auto kSentinel = static_cast<Pixel>(0xA5C3E1F7u);
    constexpr std::uint32_t kSteps[] = {65537, 65536, 65535, 49152, 43691, 32768, 21846, 6554};
    constexpr std::uint32_t kFractions[] = {0, 1, 0x8000, 0xFFFF};
    std::vector<std::uint32_t> lengths;
    for (std::uint32_t length = 1; length <= 40; ++length) lengths.push_back(length);
    for (const std::uint32_t length : {100u, 128u, 129u, 200u}) lengths.push_back(length);
    const VectorProbe& probe = sprdll_test::probe_of(isa);
    std::uint32_t served = 0;
    for (const std::uint32_t length : lengths) {
        const PlacedRun run = t.place(s, false, length, length + 11);
        for (const std::uint32_t step : kSteps) {
            for (std::uint32_t first = 0; first < length; first += length > 40 ? 7 : 1) {
                for (const std::uint32_t fraction : kFractions) {
                    const std::uint32_t at = (first << 16) + fraction;
                    // Every sample below the run's end.
                    const std::uint32_t n = ((length << 16) - at - 1) / step + 1;
                    std::vector<Pixel> target(kGuard + n + kGuard, kSentinel), want = target;
                    for (std::uint32_t k = 0; k < n; ++k) {
                        want[kGuard + k] = static_cast<Pixel>(run.colours[(at + k * step) >> 16]);
                    }
                    const bool drawn = sizeof(Pixel) == 2
                                           ? probe.sample16(run.line, length, at, n, step,
                                                            reinterpret_cast<std::uint16_t*>(&target[kGuard]))
                                           : probe.sample32(run.line, length, at, n, step, palette,
                                                            reinterpret_cast<std::uint32_t*>(&target[kGuard]));
                    if (!drawn) {
                        EXPECT_EQ(target, std::vector<Pixel>(target.size(), kSentinel));
                        continue;
                    }
                    ++served;
                    if (target != want) {
                        ADD_FAILURE() << sprdll::core::isa_name(isa) << " source " << static_cast<int>(s)
                                      << " length " << length << " step " << step << " at " << at << " n " << n;
                        return;
                    }
                }
            }
        }
    }
    // The sets with sampled copiers (all but SSE2, which has no byte
    // shuffle) draw some of these runs themselves.
    if (isa != Isa::kSse2) {
        EXPECT_GT(served, 0u) << sprdll::core::isa_name(isa) << " source " << static_cast<int>(s);
    }
}

TEST_F(VectorCopies, SampledCopyRunsPickEachTargetPixelsColumn) {
    for (const Isa isa : sprdll_test::vector_isas()) {
        check_samples<std::uint16_t>(*this, isa, ProbeSource::kDirect16, palette_.data());
        check_samples<std::uint32_t>(*this, isa, ProbeSource::kPal32, palette_.data());
    }
}

// Whole sprites through the routine tables: rows of copy runs of every
// length 1..128 with gaps, drawn at every offset across a clip rectangle's
// edges, onto a frame of noise; each vector set must leave the frame the
// scalar set leaves.
using sprdll::encoder::BankEncoder;
using sprdll::encoder::ColourSource;
using sprdll::encoder::LineCoding;
using sprdll::encoder::Pixel;
using sprdll::encoder::Sprite;

std::vector<std::uint8_t> striped_bank(ColourSource source, LineCoding coding) {
    std::mt19937 rng(77);
    BankEncoder encoder({coding, source, false, false, sprdll::encoder::BlendColours::kStored});
    if (source == ColourSource::kPal16) {
        std::array<std::uint16_t, 256> pal{};
        for (auto& e : pal) e = static_cast<std::uint16_t>(rng());
        encoder.set_palette16(pal);
    } else if (source == ColourSource::kPal32) {
        std::array<std::uint32_t, 256> pal{};
        for (auto& e : pal) e = static_cast<std::uint32_t>(rng());
        encoder.set_palette32(pal);
    }
    constexpr int kWidth = 150, kHeight = 128;
    Sprite s = Sprite::blank(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        // A run of y + 1 pixels, a gap, then runs of 9 with gaps of 3.
        const int start = y % 5;
        int x = start;
        for (; x < start + y + 1 && x < kWidth; ++x) {
            const std::uint32_t c = static_cast<std::uint32_t>(rng());
            s.at(x, y) = Pixel::opaque(source == ColourSource::kDirect16   ? c & 0xFFFFu
                                       : source == ColourSource::kDirect32 ? c
                                                                           : c & 0xFFu);
        }
        for (x += 2; x < kWidth; ++x) {
            if ((x % 12) < 9) s.at(x, y) = Pixel::opaque(static_cast<std::uint32_t>(x * 37 + y) & 0xFFu);
        }
    }
    encoder.add_sprite(s);
    return encoder.build();
}

template <class Px>
void check_sprite_draws(int mode, ColourSource source, LineCoding coding) {
    sprdll_test::init_mode(mode);
    const auto bank_bytes = striped_bank(source, coding);
    const sprdll::bank::BankView bank(bank_bytes.data());
    const auto record = sprdll::bank::record_at(bank, bank.entry(0)).record;
    const std::uint32_t format = sprdll::draw::decode_format(bank.flags());
    constexpr int kPitch = 256, kRows = 132;
    std::vector<Px> noise(kPitch * kRows);
    std::mt19937 rng(5);
    for (auto& p : noise) p = static_cast<Px>(rng());
    const std::size_t size = sizeof(Px) == 2 ? 0 : 1;
    for (const int x : {-149, -140, -77, -31, -9, -1, 0, 1, 3, 17, 33, 40, 63, 64, 99, 121}) {
        std::vector<Px> want = noise;
        TargetSurface target{want.data(), kPitch, 1, kRows - 1, 5, 200};
        sprdll_test::scalar_set().plain[size][format](record.header(), target, bank.palette(), x, 2,
                                                      sprdll::core::tables());
        for (const Isa isa : sprdll_test::vector_isas()) {
            std::vector<Px> got = noise;
            target.pixels = got.data();
            sprdll::draw::routine_set(isa).plain[size][format](record.header(), target,
                                                               bank.palette(), x, 2,
                                                               sprdll::core::tables());
            ASSERT_EQ(got, want) << sprdll::core::isa_name(isa) << " format " << format << " x " << x;
        }
    }
}

TEST(VectorCopySprites, ClippedSpritesMatchTheScalarSet) {
    for (const LineCoding coding : {LineCoding::kTwoKind, LineCoding::kFourKind}) {
        check_sprite_draws<std::uint16_t>(0, ColourSource::kPal16, coding);
        check_sprite_draws<std::uint16_t>(0, ColourSource::kPal32, coding);
        check_sprite_draws<std::uint16_t>(0, ColourSource::kDirect16, coding);
        check_sprite_draws<std::uint32_t>(2, ColourSource::kPal32, coding);
        check_sprite_draws<std::uint32_t>(2, ColourSource::kDirect32, coding);
    }
}

}  // namespace
