// The colours and levels of a run's pixels, gathered into vectors of the
// target's pixel lanes, for the kernels that compute with them. The generic
// forms read pixel by pixel through the colour source, exactly as the
// scalar loop does; the specialisations below read contiguous payload with
// partial moves (levels and direct colours) and, on AVX-512, select palette
// entries held in registers.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include "draw/simd/lanes.h"
#include "draw/simd/partial_moves.h"
#include "sprdll/bank_kind.h"

namespace sprdll::simd {

// The vector of Pixel lanes of a set: u16 lanes for the 16-bit set, u32
// lanes for the 32-bit set.
template <class Isa, class Pixel>
struct PixelLanes;
template <class Isa>
struct PixelLanes<Isa, std::uint16_t> {
    using V = typename Isa::L::u16;
    static constexpr std::uint32_t kCount = Isa::kBytes / 2;
};
template <class Isa>
struct PixelLanes<Isa, std::uint32_t> {
    using V = typename Isa::L::u32;
    static constexpr std::uint32_t kCount = Isa::kBytes / 4;
};

namespace {
// The mask of lanes [0, n), n <= 32.
inline std::uint32_t first_lanes32(std::uint32_t n) {
    return n >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << n) - 1u;
}
}  // namespace

// n narrow values (bytes or 16-bit words) from p, zero-extended into the
// first n Pixel lanes; lanes from n on are 0 and nothing past p + n is read.
template <class Isa, class Pixel, class Narrow>
typename PixelLanes<Isa, Pixel>::V widen_lanes(const void* p, std::uint32_t n) {
    using V = typename PixelLanes<Isa, Pixel>::V;
    constexpr std::uint32_t kCount = PixelLanes<Isa, Pixel>::kCount;
    static_assert(sizeof(Narrow) < sizeof(Pixel));
#if defined(__AVX512BW__)
    if constexpr (Isa::kBytes == 64) {
        // The zero-masked forms: the unmasked ones read an undefined register.
        if constexpr (sizeof(Pixel) == 2) {
            const __mmask32 k = _cvtu32_mask32(first_lanes32(n));
            return V(_mm512_maskz_cvtepu8_epi16(k, _mm256_maskz_loadu_epi8(k, p)));
        } else if constexpr (sizeof(Narrow) == 1) {
            const __mmask16 k = _cvtu32_mask16(first_lanes32(n));
            return V(_mm512_maskz_cvtepu8_epi32(k, _mm_maskz_loadu_epi8(k, p)));
        } else {
            const __mmask16 k = _cvtu32_mask16(first_lanes32(n));
            return V(_mm512_maskz_cvtepu16_epi32(k, _mm256_maskz_loadu_epi16(k, p)));
        }
    } else
#endif
    {
        typedef Narrow N __attribute__((vector_size(kCount * sizeof(Narrow))));
        return __builtin_convertvector(load_partial<N>(p, n * std::uint32_t{sizeof(Narrow)}), V);
    }
}

// A 256-entry palette held in registers, turning vectors of indices into
// vectors of Pixel entries; kExists is false where the set has no faster
// form than reading entries one by one.
template <class Isa, class Source, class Pixel, class Enable = void>
struct PaletteTable {
    static constexpr bool kExists = false;
    static constexpr bool kFreeToLoad = false;
    explicit PaletteTable(const std::uint8_t*) {}
};

#if defined(__AVX512BW__)
namespace {

// 256 16-bit entries as eight vectors of 32, t0..t7, selected by idx (32
// u16 lanes of indices 0..255): vpermt2w picks by the index's low 6 bits
// from a pair of vectors, bits 6 and 7 choose the pair.
inline __m512i select_words(__m512i t0, __m512i t1, __m512i t2, __m512i t3, __m512i t4,
                            __m512i t5, __m512i t6, __m512i t7, __m512i idx) {
    const __m512i a = _mm512_permutex2var_epi16(t0, idx, t1);
    const __m512i b = _mm512_permutex2var_epi16(t2, idx, t3);
    const __m512i c = _mm512_permutex2var_epi16(t4, idx, t5);
    const __m512i d = _mm512_permutex2var_epi16(t6, idx, t7);
    const __mmask32 bit6 = _mm512_test_epi16_mask(idx, _mm512_set1_epi16(64));
    const __mmask32 bit7 = _mm512_test_epi16_mask(idx, _mm512_set1_epi16(128));
    return _mm512_mask_blend_epi16(bit7, _mm512_mask_blend_epi16(bit6, a, b),
                                   _mm512_mask_blend_epi16(bit6, c, d));
}

// The 256 16-bit entries held in 8 registers.
struct WordTable512 {
    __m512i t0, t1, t2, t3, t4, t5, t6, t7;

    explicit WordTable512(const std::uint8_t* p)
        : t0(_mm512_loadu_si512(p)), t1(_mm512_loadu_si512(p + 64)),
          t2(_mm512_loadu_si512(p + 128)), t3(_mm512_loadu_si512(p + 192)),
          t4(_mm512_loadu_si512(p + 256)), t5(_mm512_loadu_si512(p + 320)),
          t6(_mm512_loadu_si512(p + 384)), t7(_mm512_loadu_si512(p + 448)) {}
    // The low halves of 256 32-bit entries.
    struct LowHalves {};
    WordTable512(const std::uint8_t* p, LowHalves)
        : t0(low_halves(p)), t1(low_halves(p + 128)), t2(low_halves(p + 256)),
          t3(low_halves(p + 384)), t4(low_halves(p + 512)), t5(low_halves(p + 640)),
          t6(low_halves(p + 768)), t7(low_halves(p + 896)) {}
    static __m512i low_halves(const std::uint8_t* p) {
        const __m512i evens = _mm512_set_epi16(62, 60, 58, 56, 54, 52, 50, 48, 46, 44, 42, 40, 38,
                                               36, 34, 32, 30, 28, 26, 24, 22, 20, 18, 16, 14, 12,
                                               10, 8, 6, 4, 2, 0);
        return _mm512_permutex2var_epi16(_mm512_loadu_si512(p), evens, _mm512_loadu_si512(p + 64));
    }
    __m512i select(__m512i idx) const { return select_words(t0, t1, t2, t3, t4, t5, t6, t7, idx); }
};

}  // namespace

#if !defined(__x86_64__)
// The same 256 16-bit entries where only eight vector registers exist
// (32-bit builds): held in registers they would all be spilled, each run
// copying the palette to the stack first. Here each select reads them from
// memory as permute operands: from the palette itself, or from the low
// halves of 32-bit entries gathered once per run into this table.
struct WordTableInMemory {
    const std::uint8_t* entries;
    alignas(64) std::uint8_t halves[512];

    explicit WordTableInMemory(const std::uint8_t* p) : entries(p) {}
    WordTableInMemory(const std::uint8_t* p, WordTable512::LowHalves) : entries(halves) {
        for (int i = 0; i < 8; ++i) {
            _mm512_store_si512(halves + 64 * i, WordTable512::low_halves(p + 128 * i));
        }
    }
    WordTableInMemory(const WordTableInMemory&) = delete;
    WordTableInMemory& operator=(const WordTableInMemory&) = delete;

    __m512i part(int i) const { return _mm512_loadu_si512(entries + 64 * i); }
    __m512i select(__m512i idx) const {
        return select_words(part(0), part(1), part(2), part(3), part(4), part(5), part(6), part(7),
                            idx);
    }
};
using WordTable = WordTableInMemory;
#else
using WordTable = WordTable512;
#endif

// 16-bit lanes from 16-bit entries or from the low halves of 32-bit ones.
template <class Isa, class Source>
struct PaletteTable<Isa, Source, std::uint16_t,
                    std::enable_if_t<Isa::kBytes == 64 && (Source::kId == bank::ColourSource::kPal16 ||
                                                           Source::kId == bank::ColourSource::kPal32)>> {
    static constexpr bool kExists = true;
    static constexpr bool kFreeToLoad = false;
    using V = typename PixelLanes<Isa, std::uint16_t>::V;
    WordTable words;

    explicit PaletteTable(const std::uint8_t* palette) : words(make(palette)) {}
    static WordTable make(const std::uint8_t* palette) {
        if constexpr (Source::kId == bank::ColourSource::kPal16) {
            return WordTable(palette);
        } else {
            return WordTable(palette, WordTable512::LowHalves{});
        }
    }
    V colours(V indices) const { return V(words.select(__m512i(indices))); }
    // The entries of the first n lanes; the others 0.
    V colours(V indices, std::uint32_t n) const {
        return V(_mm512_maskz_mov_epi16(_cvtu32_mask32(first_lanes32(n)), words.select(__m512i(indices))));
    }
};

// Whole 32-bit entries into 32-bit lanes: one gather of 16 entries, which
// measured faster than selecting from the palette in 16 registers (eight
// two-register permutes and seven blends), and needs no register to hold
// it. A masked gather reads the entries of the first n lanes only. It
// serves runs from half a vector (kFreeToLoad) in the 64-bit build; in the
// 32-bit builds only whole vectors, where the stripes of 9 pixels of 50 %
// drew 1.14-1.22x faster with their entries read one by one.
template <class Isa, class Source>
struct PaletteTable<Isa, Source, std::uint32_t,
                    std::enable_if_t<Isa::kBytes == 64 && Source::kId == bank::ColourSource::kPal32>> {
    static constexpr bool kExists = true;
    static constexpr bool kFreeToLoad = sizeof(void*) == 8;
    using V = typename PixelLanes<Isa, std::uint32_t>::V;
    const std::uint8_t* entries;

    explicit PaletteTable(const std::uint8_t* palette) : entries(palette) {}
    // The masked form with a zero source: the plain one starts from an
    // undefined register, which GCC 12 warns of.
    V colours(V indices) const {
        return V(_mm512_mask_i32gather_epi32(_mm512_setzero_si512(), __mmask16{0xFFFF},
                                             __m512i(indices), entries, 4));
    }
    V colours(V indices, std::uint32_t n) const {
        return V(_mm512_mask_i32gather_epi32(_mm512_setzero_si512(), _cvtu32_mask16(first_lanes32(n)),
                                             __m512i(indices), entries, 4));
    }
};
#endif

namespace {

// Lanes 0 .. n - 1 of a vector of 16-bit lanes set to value(i), the others
// 0, each put into its lane in a register (n <= lanes). Written lane by lane
// through memory, as GCC does in the 32-bit builds, the vector's load waits
// for the lanes' stores to be written, a wait on every run: there the AVX2
// set's 16-bit transparency drew 1.1-1.3x faster so, 50 % 1.5x on discs and
// blocks (0.87-0.97x on stripes). A whole vector takes one insert a lane; a
// part shifts each lane in from the top down.
template <std::size_t... kLane, class Value>
[[gnu::always_inline]] inline __m128i eight_words(Value& value, std::size_t from,
                                                  std::index_sequence<kLane...>) {
    __m128i v = _mm_setzero_si128();
    ((v = _mm_insert_epi16(v, static_cast<int>(value(from + kLane)), kLane)), ...);
    return v;
}
template <class Value>
[[gnu::always_inline]] inline __m128i words_upto8(Value& value, std::size_t from, std::uint32_t n) {
    if (n >= 8) return eight_words(value, from, std::make_index_sequence<8>{});
    __m128i v = _mm_setzero_si128();
    for (std::uint32_t i = n; i-- > 0;) {
        v = _mm_insert_epi16(_mm_slli_si128(v, 2), static_cast<int>(value(from + i)), 0);
    }
    return v;
}
// Where the lanes are built so: in the AVX2 set's unit. The SSE2 set's run
// kernels, larger with it, were no longer inlined (16-bit 50 % and
// transparency at medians of 0.86-0.93x in the 32-bit builds), and the
// AVX-512 set's narrow runs gained nothing (medians 0.96-1.0x).
#if defined(__AVX2__) && !defined(__AVX512F__)
constexpr bool kWordLanesInRegisters = true;
#else
constexpr bool kWordLanesInRegisters = false;
#endif

// A 16-byte vector of 32-bit lanes set to value(from + i), each moved
// into a register and the registers interleaved.
template <class Value>
[[gnu::always_inline]] inline __m128i four_dwords(Value& value, std::size_t from) {
    const __m128i a = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(value(from))),
                                         _mm_cvtsi32_si128(static_cast<int>(value(from + 1))));
    const __m128i b = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(value(from + 2))),
                                         _mm_cvtsi32_si128(static_cast<int>(value(from + 3))));
    return _mm_unpacklo_epi64(a, b);
}
// By default in the 64-bit build only: in the 32-bit ones the SSE2 50 %
// drew its 16 bpp stripes at 0.88x and its sparse box at 0.79x so (GCC
// inlined its 16-bit members differently), though their code is not this.
// An operation may ask for it there (blend32_kernels.h).
#if defined(__x86_64__)
constexpr bool kDwordLanesInRegisters = true;
#else
constexpr bool kDwordLanesInRegisters = false;
#endif
// A call of its own, not four_dwords inlined by hand: without it GCC
// inlined the SSE2 units' other members differently.
template <class V, class Value>
[[gnu::always_inline]] inline V dword_lanes(Value value) {
    static_assert(sizeof(V) == 16);
    return V(four_dwords(value, 0));
}
// 32-byte vectors of them too, in the sets that say so (Avx2Isa).
template <class Isa, class = void>
struct WideDwordLanes : std::false_type {};
template <class Isa>
struct WideDwordLanes<Isa, std::enable_if_t<Isa::kWideDwordLanes>> : std::true_type {};
template <class V, class Value>
[[gnu::always_inline]] inline V wide_dword_lanes(Value value) {
    static_assert(sizeof(V) == 32);
    return V(_mm256_set_m128i(four_dwords(value, 4), four_dwords(value, 0)));
}

template <class V, class Value>
[[gnu::always_inline]] inline V word_lanes(std::uint32_t n, Value value) {
    if constexpr (sizeof(V) == 16) {
        return V(words_upto8(value, 0, n));
    } else {
        static_assert(sizeof(V) == 32);
        const __m128i low = words_upto8(value, 0, n);
        const __m128i high = n > 8 ? words_upto8(value, 8, n - 8) : _mm_setzero_si128();
        return V(_mm256_set_m128i(high, low));
    }
}

}  // namespace

// The generic forms, pixel by pixel through the colour source. A fetch is
// built once per run (a palette held in registers is loaded once there)
// and asked for one vector of the run's pixels at a time.
// kDwords: 32-bit colours put together in registers (colour_lanes).
template <class Isa, class Source, class Pixel, bool kDwords = kDwordLanesInRegisters>
class FetchEach {
public:
    using V = typename PixelLanes<Isa, Pixel>::V;

    FetchEach(const std::uint8_t* palette, std::uint32_t /*run_pixels*/) : palette_(palette) {}

    // Colours of copy pixels first .. first + n - 1 (n <= lanes; lanes
    // beyond n are 0), as the scalar loop reads them, cut to Pixel.
    template <class Line>
    V copy_colours(const Line& line, std::uint32_t first, std::uint32_t n) const {
        return colour_lanes(n, [&](std::size_t i) {
            return static_cast<Pixel>(Source::copy_colour(line, first + i, palette_));
        });
    }

    // Colours of copy pixels first .. first + 7 in the low half of a
    // 32-byte vector, first + count - 8 .. first + count - 1 in the high
    // half (8 <= count <= 16), in the unit that builds word lanes so (the
    // paletted copies of transparency and 50 %). The high half is the low
    // one slid down a pixel at a time, reading only the colours it lacks:
    // the 32-bit builds' transparency drew its 9-pixel stripes 1.17-1.21x
    // so, its other rows 1.02-1.04x, against reading 8 more. The loop is
    // slide_colours' (plain16_kernels.h) written out: moved here and called,
    // that helper changed GCC's inlining of the unit, stripes 0.91-0.94x.
    template <class Line>
    V copy_colour_halves(const Line& line, std::uint32_t first, std::uint32_t count) const {
        static_assert(kWordLanesInRegisters && sizeof(V) == 32 && sizeof(Pixel) == 2);
        auto value = [&](std::size_t i) {
            return static_cast<Pixel>(Source::copy_colour(line, first + i, palette_));
        };
        const __m128i low = eight_words(value, 0, std::make_index_sequence<8>{});
        __m128i high = low;
        for (std::uint32_t i = 8; i < count; ++i) {
            high = _mm_insert_epi16(_mm_srli_si128(high, 2), value(i), 7);
        }
        return V(_mm256_set_m128i(high, low));
    }

    // Colours and levels of blend pixels first .. first + n - 1.
    template <class Line>
    V blend_colours(const Line& line, std::uint32_t first, std::uint32_t n) const {
        return colour_lanes(n, [&](std::size_t i) {
            return static_cast<Pixel>(Source::blend_colour(line, first + i, palette_));
        });
    }
    // Levels need no palette: static, so a levels-only reader builds none.
    template <class Line>
    static V blend_levels(const Line& line, std::uint32_t first, std::uint32_t n) {
        return lanes(n, [&](std::size_t i) {
            return static_cast<Pixel>(Source::blend_level(line, first + i));
        });
    }

protected:
    // The same for colours. A whole 16-byte vector of 32-bit colours is put
    // together in registers where kDwords: written lane by lane through
    // memory, its load waits for the lanes' stores. 32 bpp transparency
    // under SSE2 drew 1.10-1.34x so, 50 % 1.06-1.15x, paletted copies
    // 0.98-1.02x (64-bit build; kDwordLanesInRegisters says why not by
    // default in the others). Levels so, SSE2's alpha drew its 256-pixel
    // rows at 0.83-0.90x; the AVX2 set's 32-byte vectors so, 0.63-0.93x
    // (64-bit build; the 32-bit builds' AVX2 set builds its colours so,
    // Avx2Isa::kWideDwordLanes).
    template <class Value>
    [[gnu::always_inline]] static V colour_lanes(std::uint32_t n, Value value) {
        if constexpr (kDwords && sizeof(Pixel) == 4 && sizeof(V) == 16) {
            if (n == PixelLanes<Isa, Pixel>::kCount) return dword_lanes<V>(value);
        } else if constexpr (kDwords && WideDwordLanes<Isa>::value && sizeof(Pixel) == 4 &&
                             sizeof(V) == 32) {
            if (n == PixelLanes<Isa, Pixel>::kCount) return wide_dword_lanes<V>(value);
        }
        return lanes(n, value);
    }

    // Lanes 0 .. n - 1 set to value(i), the others 0.
    template <class Value>
    [[gnu::always_inline]] static V lanes(std::uint32_t n, Value value) {
        if constexpr (kWordLanesInRegisters && sizeof(Pixel) == 2 &&
                      (sizeof(V) == 16 || sizeof(V) == 32)) {
            return word_lanes<V>(n, value);
        } else {
            V v{};
            for (std::uint32_t i = 0; i < n; ++i) v[i] = value(i);
            return v;
        }
    }

    const std::uint8_t* palette_;
};

template <class Isa, class Source, class Pixel, bool kDwords = kDwordLanesInRegisters, class Enable = void>
class ColourFetch : public FetchEach<Isa, Source, Pixel, kDwords> {
public:
    using FetchEach<Isa, Source, Pixel, kDwords>::FetchEach;
};

// Direct-colour lines: colours are contiguous in the pixel stream, levels
// in the control stream. Without masked moves only whole vectors are
// loaded at once; a run's last, partial vector is filled pixel by pixel
// (a variable-length copy costs more than it saves there).
template <class Isa, class Source, class Pixel, bool kDwords>
class ColourFetch<Isa, Source, Pixel, kDwords, std::enable_if_t<Source::Line::kDirect>>
    : public FetchEach<Isa, Source, Pixel, kDwords> {
public:
    using Each = FetchEach<Isa, Source, Pixel, kDwords>;
    using V = typename PixelLanes<Isa, Pixel>::V;
    static constexpr unsigned kColourBytes = Source::Line::kColourBytes;
    static constexpr std::uint32_t kCount = PixelLanes<Isa, Pixel>::kCount;
    using Each::Each;

    template <class Line>
    V copy_colours(const Line& line, std::uint32_t first, std::uint32_t n) const {
        if constexpr (kColourBytes == sizeof(Pixel)) {
            const std::uint8_t* p = line.colour_cursor() + std::size_t{first} * kColourBytes;
            if constexpr (Isa::kMaskedMoves) {
                return Isa::template load_n<V>(p, n * kColourBytes);
            } else {
                if (n == kCount) return load<V>(p);
                return Each::copy_colours(line, first, n);
            }
        } else {
            return Each::copy_colours(line, first, n);
        }
    }
    template <class Line>
    V blend_colours(const Line& line, std::uint32_t first, std::uint32_t n) const {
        return copy_colours(line, first, n);
    }
    template <class Line>
    static V blend_levels(const Line& line, std::uint32_t first, std::uint32_t n) {
        if constexpr (!Isa::kMaskedMoves) {
            if (n != kCount) return Each::blend_levels(line, first, n);
        }
        return widen_lanes<Isa, Pixel, std::uint8_t>(line.control_cursor() + first, n);
    }
};

// Paletted lines: a copy run's payload is n indices, a blend run's n
// (level, index) pairs. Where the set can hold the palette in registers,
// it is loaded when the fetch is built.
template <class Isa, class Source, class Pixel, bool kDwords>
class ColourFetch<Isa, Source, Pixel, kDwords, std::enable_if_t<!Source::Line::kDirect>>
    : public FetchEach<Isa, Source, Pixel, kDwords> {
public:
    using Each = FetchEach<Isa, Source, Pixel, kDwords>;
    using V = typename PixelLanes<Isa, Pixel>::V;
    using Table = PaletteTable<Isa, Source, Pixel>;
    static constexpr std::uint32_t kCount = PixelLanes<Isa, Pixel>::kCount;

    // The palette goes into registers for runs of a whole vector or more;
    // for shorter ones loading it costs more than reading entries one by one.
    // A table that loads nothing (gathers) serves runs from half a vector.
    ColourFetch(const std::uint8_t* palette, std::uint32_t run_pixels) : Each(palette, run_pixels) {
        if (Table::kExists && run_pixels >= (Table::kFreeToLoad ? kCount / 2 : kCount)) {
            table_.emplace(palette);
        }
    }

    template <class Line>
    V copy_colours(const Line& line, std::uint32_t first, std::uint32_t n) const {
        if constexpr (Table::kExists) {
            if (table_) {
                const V indices =
                    widen_lanes<Isa, Pixel, std::uint8_t>(line.control_cursor() + first, n);
                return table_->colours(indices, n);
            }
        }
        return Each::copy_colours(line, first, n);
    }
    template <class Line>
    V blend_colours(const Line& line, std::uint32_t first, std::uint32_t n) const {
        if constexpr (Table::kExists) {
            if (table_) return table_->colours(pairs(line, first, n) >> 8, n);
        }
        return Each::blend_colours(line, first, n);
    }
    template <class Line>
    static V blend_levels(const Line& line, std::uint32_t first, std::uint32_t n) {
        if constexpr (!Isa::kMaskedMoves) {
            if (n != kCount) return Each::blend_levels(line, first, n);
        }
        return pairs(line, first, n) & 0xFF;
    }

private:
    // Pair i as level | index << 8 in lane i.
    template <class Line>
    static V pairs(const Line& line, std::uint32_t first, std::uint32_t n) {
        const std::uint8_t* p = line.control_cursor() + 2u * std::size_t{first};
        if constexpr (sizeof(Pixel) == 2) {
            return Isa::template load_n<V>(p, 2u * n);
        } else {
            return widen_lanes<Isa, Pixel, std::uint16_t>(p, n);
        }
    }

    std::optional<Table> table_;
};

}  // namespace sprdll::simd
