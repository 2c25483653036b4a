// Seeded random sprites through the encoder and back through the generic
// line decoder, for every coding, colour source and bank shape. A failure
// prints the seed and the first differing pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "bank/bank_validate.h"
#include "bank/bank_view.h"
#include "bank/line_decoder.h"
#include "sprdll/encoder/bank_encoder.h"
#include "encoder/sprite_check.h"
#include "encoder/sprite_reader.h"

namespace sprdll::encoder {

// Declared in the namespace of Pixel so that argument-dependent lookup finds it from the failure
// messages. The level is cast to int because a byte would print as a character, and std::dec
// undoes std::hex, which would otherwise stick to the stream and change later numbers.
std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << kind_name(p.kind) << " level " << int(p.level) << " colour 0x" << std::hex
              << p.colour << std::dec;
}

}  // namespace sprdll::encoder

namespace {

using namespace sprdll::encoder;
using sprdll::bank::BankView;
using sprdll::bank::IndexedRecord;
using sprdll::bank::RecordView;
using Bytes = std::vector<std::uint8_t>;

enum class Shape { kSingle, kDefaultPositions, kTwoLevel };

// Random sprites made of stretches of one pixel kind, some long enough to
// need several runs, some with colours and levels changing per pixel.
class SpriteMaker {
public:
    // Keeps only the pixel kinds the coding can hold, so every sprite made can be encoded without
    // loss and any difference after decoding is a real failure.
    SpriteMaker(std::uint32_t seed, const BankLayout& layout) : rng_(seed), layout_(layout) {
        for (PixelKind kind : {PixelKind::kTransparent, PixelKind::kOpaque, PixelKind::kEdge,
                               PixelKind::kShade, PixelKind::kHalfShade}) {
            if (coding_holds(layout.coding, kind)) kinds_.push_back(kind);
        }
    }

    Sprite make() {
        // One sprite in ten is a single column, four in ten are up to 20 wide, and the rest are
        // 100 to 300 wide so that long stretches have room to need several runs.
        const int size_class = pick(0, 9);
        const auto width = static_cast<std::uint16_t>(size_class == 0 ? 1
                                                      : size_class < 5 ? pick(1, 20)
                                                                       : pick(100, 300));
        Sprite sprite = Sprite::blank(width, static_cast<std::uint16_t>(pick(1, 8)));
        sprite.hot_x = static_cast<std::int16_t>(pick(-40, 40));
        sprite.hot_y = static_cast<std::int16_t>(pick(-40, 40));
        // Set only when the bank stores them. expect_same compares default positions for every
        // shape, so a random value that the layout cannot carry would fail there.
        if (layout_.default_positions) {
            sprite.default_x = static_cast<std::uint16_t>(pick(0, 65535));
            sprite.default_y = static_cast<std::uint16_t>(pick(0, 65535));
        }
        // Treats all pixels of the sprite as one sequence. Each call returns the index after its
        // stretch, and a stretch is at least one pixel long, so the loop always advances and ends
        // exactly at the size.
        for (std::size_t i = 0; i < sprite.pixels.size();) i = fill_stretch(sprite.pixels, i);
        return sprite;
    }

    // Every random choice draws from the one generator, so adding, removing or reordering a call
    // changes all later sprites of a seed. How the distribution maps numbers is left to the
    // standard library, so a seed repeats a failure only with the same one.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

private:
    std::size_t fill_stretch(std::vector<Pixel>& pixels, std::size_t at) {
        const PixelKind kind = kinds_[static_cast<std::size_t>(pick(0, int(kinds_.size()) - 1))];
        // One stretch in ten is 30 to 200 pixels long, and the others are 1 to 6, which gives
        // frequent changes of kind between the long runs.
        const std::size_t length = static_cast<std::size_t>(pick(0, 9) == 0 ? pick(30, 200)
                                                                            : pick(1, 6));
        // Half the stretches draw a new pixel each time and half repeat the first. For kinds
        // without level or colour both look the same.
        const bool varied = pick(0, 1) == 0;
        const Pixel first = pixel(kind);
        // The last stretch is cut at the end of the sprite, whatever length was drawn.
        const std::size_t end = std::min(pixels.size(), at + length);
        for (std::size_t i = at; i < end; ++i) pixels[i] = varied ? pixel(kind) : first;
        return end;
    }

    Pixel pixel(PixelKind kind) {
        // Drawn even for kinds that have no level, so it is part of the random sequence for every
        // pixel.
        const auto level = static_cast<std::uint8_t>(pick(0, 31));
        switch (kind) {
        case PixelKind::kTransparent: return Pixel::transparent();
        case PixelKind::kOpaque: return Pixel::opaque(colour());
        case PixelKind::kEdge: return Pixel::edge(level, colour());
        case PixelKind::kShade: return Pixel::shade(level);
        case PixelKind::kHalfShade: break;
        }
        return Pixel::half_shade();
    }

    // Cuts the random word to what the source can store: a palette index of 0 to 255, 16 bits, or
    // all 32. Wider values would lose bits in the bank and fail the comparison.
    std::uint32_t colour() {
        const std::uint32_t c = rng_();
        switch (layout_.source) {
        case ColourSource::kPal16:
        case ColourSource::kPal32: return c & 0xFFu;
        case ColourSource::kDirect16: return c & 0xFFFFu;
        case ColourSource::kDirect32: break;
        }
        return c;
    }

    std::mt19937 rng_;
    BankLayout layout_;
    std::vector<PixelKind> kinds_;
};

// Compares the decoded sprite with the original; reports the first
// differing pixel.
void expect_same(const Sprite& want, const Sprite& got, const std::string& where) {
    // The sizes are checked fatally because the loops below index both sprites by the wanted size.
    // The other fields are only expected, so one wrong hot spot does not hide the pixel report.
    ASSERT_EQ(got.width, want.width) << where;
    ASSERT_EQ(got.height, want.height) << where;
    EXPECT_EQ(got.hot_x, want.hot_x) << where;
    EXPECT_EQ(got.hot_y, want.hot_y) << where;
    EXPECT_EQ(got.default_x, want.default_x) << where;
    EXPECT_EQ(got.default_y, want.default_y) << where;
    for (std::size_t y = 0; y < want.height; ++y) {
        for (std::size_t x = 0; x < want.width; ++x) {
            if (got.at(x, y) == want.at(x, y)) continue;
            // Not fatal: the return limits the report to one pixel per sprite, and the caller goes
            // on to the next sprite.
            ADD_FAILURE() << where << ": first differing pixel (" << x << ", " << y
                          << "): want " << want.at(x, y) << ", got " << got.at(x, y);
            return;
        }
    }
}

// Lines read back to back start where the line offset table says; a
// paletted line ends exactly at its last byte.
void expect_line_table(std::uint32_t flags, const RecordView& record, const std::string& where) {
    const std::uint8_t* line = record.line_data();
    for (std::uint32_t i = 0; i < record.height(); ++i) {
        ASSERT_EQ(record.line_offset(i), static_cast<std::uint32_t>(line - record.line_data()))
            << where << " line " << i;
        // The base visitor is used as it is, since only the position where decoding stops matters
        // here.
        sprdll::bank::LineVisitor ignore;
        const std::uint8_t* next = sprdll::bank::decode_bank_line(flags, line, ignore);
        if ((flags & sprdll::bank::kIndexed) != 0) {
            // With the limit one byte before the end, the checked decoder must report a fault.
            // Success would mean that the line's last byte was not needed.
            EXPECT_FALSE(
                sprdll::bank::decode_bank_line_checked(flags, line, next - 1, ignore).ok())
                << where << " line " << i;
        }
        // The next offset is checked against where decoding really stopped, so a gap or overlap
        // between lines shows at the line after it.
        line = next;
    }
}

void expect_record(std::uint32_t flags, const IndexedRecord& record, const Sprite& want,
                   const std::string& where) {
    expect_same(want, read_sprite(flags, record), where);
    expect_line_table(flags, record.record, where);
}

using Param = std::tuple<LineCoding, ColourSource, Shape>;

class EncodeRoundTrip : public ::testing::TestWithParam<Param> {
protected:
    BankLayout layout() const {
        const auto [coding, source, shape] = GetParam();
        // Stored colours: the decoder gives back exactly what was coded.
        return {coding, source, shape == Shape::kDefaultPositions, shape == Shape::kTwoLevel,
                BlendColours::kStored};
    }
    void single_level(std::uint32_t seed) const;
    void two_level(std::uint32_t seed) const;

    static constexpr int kEntries = 6;
};

TEST_P(EncodeRoundTrip, EveryEntryDecodesBack) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        if (layout().two_level) {
            two_level(seed);
        } else {
            single_level(seed);
        }
        // A failed ASSERT in a helper returns from that helper only. Without this check the loop
        // would carry on with the remaining seeds.
        if (HasFatalFailure()) return;
    }
}

void EncodeRoundTrip::single_level(std::uint32_t seed) const {
    SpriteMaker maker(seed, layout());
    BankEncoder encoder(layout());
    std::vector<std::optional<Sprite>> slots;
    for (int i = 0; i < kEntries; ++i) {
        // About one slot in five is empty. The slots are kept as the reference for comparison
        // after encoding.
        slots.push_back(maker.pick(0, 4) == 0 ? std::nullopt : std::optional(maker.make()));
        if (slots.back()) {
            encoder.add_sprite(*slots.back());
        } else {
            encoder.add_empty_slot();
        }
    }
    const Bytes bank = encoder.build();
    // validate_bank returns an empty string for a well-formed bank, otherwise the text that the
    // failure prints. It runs first because the line table check below decodes without a bound.
    ASSERT_EQ(sprdll::bank::validate_bank(bank.data(), bank.size()), "") << "seed " << seed;
    const BankView view(bank.data());
    ASSERT_EQ(view.count(), slots.size());
    for (std::uint32_t i = 0; i < slots.size(); ++i) {
        const std::string where = "seed " + std::to_string(seed) + " sprite " +
                                  std::to_string(i);
        // An entry of 0 marks an empty slot, so it must be zero exactly where no sprite was added.
        ASSERT_EQ(view.entry(i) == 0, !slots[i]) << where;
        if (!slots[i]) continue;
        expect_record(view.flags(), sprdll::bank::record_at(view, view.entry(i)), *slots[i],
                      where);
    }
}

void EncodeRoundTrip::two_level(std::uint32_t seed) const {
    SpriteMaker maker(seed, layout());
    BankEncoder encoder(layout());
    std::vector<std::vector<std::optional<Sprite>>> groups(kEntries);
    std::vector<std::uint32_t> sizes;
    for (auto& group : groups) {
        // A group may hold no elements at all, and about a quarter of the elements made here stay
        // empty.
        group.resize(static_cast<std::size_t>(maker.pick(0, 4)));
        for (auto& element : group) {
            if (maker.pick(0, 3) != 0) element = maker.make();
        }
        encoder.add_group(group);
        sizes.push_back(static_cast<std::uint32_t>(group.size()));
    }
    const Bytes bank = encoder.build();
    // The group sizes are passed along with the bank, so they must be collected in the order in
    // which the groups were added.
    ASSERT_EQ(sprdll::bank::validate_bank(bank.data(), bank.size(), sizes), "")
        << "seed " << seed;
    const BankView view(bank.data());
    ASSERT_EQ(view.count(), groups.size());
    for (std::uint32_t g = 0; g < groups.size(); ++g) {
        for (std::uint32_t e = 0; e < groups[g].size(); ++e) {
            const std::string where = "seed " + std::to_string(seed) + " group " +
                                      std::to_string(g) + " element " + std::to_string(e);
            const std::uint32_t entry = view.element_entry(g, e);
            ASSERT_EQ(entry == 0, !groups[g][e]) << where;
            if (!groups[g][e]) continue;
            // Element entries count from the start of their group's sub-table, not from the start
            // of the bank. This layout sets no default position, so the record's remaining two
            // fields are zero.
            const IndexedRecord record{RecordView(view.sub_table(g) + entry), 0, 0};
            expect_record(view.flags(), record, *groups[g][e], where);
        }
    }
}

// The arrays are indexed by enumerator value, so their order must follow the enums. Names must be
// unique and free of punctuation for the test framework, for example FourKindPal16TwoLevel.
std::string param_name(const ::testing::TestParamInfo<Param>& info) {
    static const char* const kCodings[] = {"TwoKind", "FourKind", "FourKindHalf"};
    static const char* const kSources[] = {"Pal16", "Pal32", "Direct16", "Direct32"};
    static const char* const kShapes[] = {"Single", "DefaultPositions", "TwoLevel"};
    const auto [coding, source, shape] = info.param;
    return std::string(kCodings[int(coding)]) + kSources[int(source)] + kShapes[int(shape)];
}

// Three codings, four colour sources and three shapes give 36 tests, each running eight seeds.
INSTANTIATE_TEST_SUITE_P(
    AllLayouts, EncodeRoundTrip,
    ::testing::Combine(::testing::Values(LineCoding::kTwoKind, LineCoding::kFourKind,
                                         LineCoding::kFourKindHalf),
                       ::testing::Values(ColourSource::kPal16, ColourSource::kPal32,
                                         ColourSource::kDirect16, ColourSource::kDirect32),
                       ::testing::Values(Shape::kSingle, Shape::kDefaultPositions,
                                         Shape::kTwoLevel)),
    param_name);

}  // namespace
