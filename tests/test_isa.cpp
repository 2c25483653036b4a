// The choice of routine set at start-up: the best set the processor runs,
// capped by SPRDLL_ISA, and the set every drawing call then uses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/isa.h"
#include "core/state.h"
#include "draw/routine_set.h"
#include "isa_support.h"
#include "test_support.h"

namespace {

using sprdll::core::Isa;
using sprdll::core::capped_isa;

struct CapCase {
    Isa best;
    const char* cap;
    Isa expected;
};

TEST(IsaChoice, CapLowersNeverRaises) {
    const CapCase cases[] = {
        {Isa::kAvx512, nullptr, Isa::kAvx512},
        {Isa::kAvx512, "scalar", Isa::kScalar},
        {Isa::kAvx512, "sse2", Isa::kSse2},
        {Isa::kAvx512, "avx2", Isa::kAvx2},
        {Isa::kAvx512, "avx512", Isa::kAvx512},
        {Isa::kAvx2, "avx512", Isa::kAvx2},  // more than the processor runs: its best
        {Isa::kSse2, "avx2", Isa::kSse2},
        {Isa::kScalar, "sse2", Isa::kScalar},
        {Isa::kAvx2, "AVX2", Isa::kAvx2},    // unknown values are ignored
        {Isa::kAvx2, "", Isa::kAvx2},
        {Isa::kAvx2, "sse", Isa::kAvx2},
        {Isa::kAvx512, "scalar ", Isa::kAvx512},
    };
    for (const CapCase& c : cases) {
        EXPECT_EQ(capped_isa(c.best, c.cap), c.expected)
            << sprdll::core::isa_name(c.best) << " capped by " << (c.cap ? c.cap : "(none)");
    }
}

using IsaEnvironment = sprdll_test::IsaForcingTest;

// SPRDLL_ISA as the test script set it, read before any test ran.
struct CapAtStart {
    bool set;
    std::string value;
};
const CapAtStart kCapAtStart = [] {
    const char* v = std::getenv("SPRDLL_ISA");
    return CapAtStart{v != nullptr, v ? v : ""};
}();

TEST_F(IsaEnvironment, StartUpReadsTheCap) {
    const Isa best = sprdll::core::detect_isa();
    for (const Isa isa : {Isa::kScalar, Isa::kSse2, Isa::kAvx2, Isa::kAvx512}) {
        sprdll_test::set_environment("SPRDLL_ISA", sprdll::core::isa_name(isa));
        sprdll_test::init_mode(2);
        const Isa expected = isa < best ? isa : best;
        EXPECT_EQ(sprdll::core::g_state.isa, expected);
        EXPECT_EQ(sprdll::draw::active_routines().isa, expected);
    }
    sprdll_test::set_environment("SPRDLL_ISA", nullptr);
    sprdll_test::init_mode(0);
    EXPECT_EQ(sprdll::draw::active_routines().isa, best);
}

// The suite runs once per level (SPRDLL_ISA set by the test script): this
// proves that the level asked for is the one drawing now, after the tests
// before this one (some of which force other sets) have run.
TEST(IsaChoice, TheSuiteRunsOnTheLevelAskedFor) {
    const char* cap = std::getenv("SPRDLL_ISA");
    ASSERT_EQ(cap != nullptr, kCapAtStart.set) << "a test before this one changed SPRDLL_ISA";
    if (cap) {
        ASSERT_EQ(std::string(cap), kCapAtStart.value) << "a test before this one changed SPRDLL_ISA";
    }
    const Isa expected = capped_isa(sprdll::core::detect_isa(), cap);
    sprdll_test::init_mode(0);
    EXPECT_EQ(sprdll::draw::active_routines().isa, expected);
    std::printf("drawing with the %s routine set (SPRDLL_ISA=%s)\n",
                sprdll::core::isa_name(expected), cap ? cap : "");
}

}  // namespace
