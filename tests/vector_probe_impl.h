// The probe of one vector set, over its private Isa type; included by that
// set's probe file alone.
#pragma once

#include <cstring>

#include "bank/line_layout.h"
#include "core/tables.h"
#include "draw/plain_ops.h"
#include "draw/simd/kernels.h"
#include "draw/simd/zoom_kernels.h"
#include "vector_probe.h"

namespace sprdll_test {
namespace {

// Turns choices a test makes at run time, the colour source and fetch form, into instantiations of
// one vector set's kernel templates. The fetch and copy entry points switch on the source, and the
// helpers below them build that source's line object from a raw pointer and make a single kernel
// call. The sampled copiers have their source fixed at compile time instead. All of it is gathered
// as plain function pointers in one table, and the unnamed namespace gives each including file its
// own copies, built with that file's instruction flags.
template <class Isa, class Source, class Pixel>
void fetch_from(FetchForm form, const std::uint8_t* start, std::uint32_t first, std::uint32_t n,
                const std::uint8_t* palette, Pixel* lanes) {
    using Fetch = sprdll::simd::ColourFetch<Isa, Source, Pixel>;
    const typename Source::Line line(start);
    typename Fetch::V v;
    if (form == FetchForm::kBlendLevels) {
        v = Fetch::blend_levels(line, first, n);  // levels read no palette
    } else {
        const Fetch fetch(palette, n);
        v = form == FetchForm::kCopyColours ? fetch.copy_colours(line, first, n)
                                            : fetch.blend_colours(line, first, n);
    }
    // Stores the whole vector whatever n is, so lanes must have room for sizeof v bytes even for a
    // run of one pixel; memcpy asks no alignment of it.
    std::memcpy(lanes, &v, sizeof v);
}

// Op and Source appear in no deducible parameter, so callers must name them; Op also fixes the
// pixel type of dst.
template <class Isa, class Op, class Source>
void copy_with(const std::uint8_t* start, std::uint32_t first, std::uint32_t count,
               typename Op::Pixel* dst, const std::uint8_t* palette) {
    const typename Source::Line line(start);
    sprdll::simd::VectorRuns<Isa>::template copy_run<Source>(Op(sprdll::core::tables()), line,
                                                             first, count, dst, palette);
}

template <class Isa, class Pixel>
void fetch(ProbeSource source, FetchForm form, const std::uint8_t* line, std::uint32_t first,
           std::uint32_t n, const std::uint8_t* palette, Pixel* lanes) {
    using namespace sprdll::bank;
    // A value outside the four enumerators matches no case and leaves lanes unwritten.
    switch (source) {
        case ProbeSource::kPal16: return fetch_from<Isa, Pal16>(form, line, first, n, palette, lanes);
        case ProbeSource::kPal32: return fetch_from<Isa, Pal32>(form, line, first, n, palette, lanes);
        case ProbeSource::kDirect16: return fetch_from<Isa, Direct16>(form, line, first, n, palette, lanes);
        case ProbeSource::kDirect32: return fetch_from<Isa, Direct32>(form, line, first, n, palette, lanes);
    }
}

template <class Isa, class Op>
void copy(ProbeSource source, const std::uint8_t* line, std::uint32_t first, std::uint32_t count,
          typename Op::Pixel* dst, const std::uint8_t* palette) {
    using namespace sprdll::bank;
    switch (source) {
        case ProbeSource::kPal16: return copy_with<Isa, Op, Pal16>(line, first, count, dst, palette);
        case ProbeSource::kPal32: return copy_with<Isa, Op, Pal32>(line, first, count, dst, palette);
        case ProbeSource::kDirect16: return copy_with<Isa, Op, Direct16>(line, first, count, dst, palette);
        case ProbeSource::kDirect32: return copy_with<Isa, Op, Direct32>(line, first, count, dst, palette);
    }
}

template <class Isa, class Op, class Source>
bool sample_with(const std::uint8_t* start, std::uint32_t pixels, std::uint32_t at, std::uint32_t n,
                 std::uint32_t step, const std::uint8_t* palette, typename Op::Pixel* dst) {
    using Copier = sprdll::simd::SampledCopy<sprdll::simd::VectorRuns<Isa>, Op, Source>;
    // The discarded branch is never instantiated, so a set whose copier does not exist still
    // compiles and simply reports false.
    if constexpr (!Copier::kExists) {
        return false;
    } else {
        const Copier copier(palette, step);
        // Asked before run, so a refusal returns with no pixel drawn and the caller can tell it
        // from a finished copy.
        if (!copier.serves(n)) return false;
        copier.run(typename Source::Line(start), pixels, at, n, dst);
        return true;
    }
}

// Exists to fit the sample16 pointer, which takes no palette; sample_with already has the
// signature sample32 needs.
template <class Isa>
bool sample16(const std::uint8_t* start, std::uint32_t pixels, std::uint32_t at, std::uint32_t n,
              std::uint32_t step, std::uint16_t* dst) {
    return sample_with<Isa, sprdll::draw::PlainOps16, sprdll::bank::Direct16>(start, pixels, at, n, step, nullptr,
                                                                             dst);
}

template <class Isa>
VectorProbe make_probe() {
    // Values follow the member order of VectorProbe. The two lane counts share a type, so swapping
    // them would still compile: a 32-byte vector gives 16 and then 8.
    return {Isa::kBytes / 2,
            Isa::kBytes / 4,
            &fetch<Isa, std::uint16_t>,
            &fetch<Isa, std::uint32_t>,
            &copy<Isa, sprdll::draw::PlainOps16>,
            &copy<Isa, sprdll::draw::PlainOpsMmx>,
            &sample16<Isa>,
            &sample_with<Isa, sprdll::draw::PlainOpsMmx, sprdll::bank::Pal32>};
}

}  // namespace
}  // namespace sprdll_test
