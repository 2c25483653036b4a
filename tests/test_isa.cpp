// The choice of routine set at start-up: the best set the processor runs,
// capped by SPRDLL_ISA, and the set every drawing call then uses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/isa.h"
#include "core/state.h"
#include "draw/routine_set.h"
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

// Restores SPRDLL_ISA as the test found it.
class IsaEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        const char* v = std::getenv("SPRDLL_ISA");
        had_ = v != nullptr;
        if (had_) saved_ = v;
    }
    void TearDown() override {
        sprdll_test::set_environment("SPRDLL_ISA", had_ ? saved_.c_str() : nullptr);
        sprdll_test::init_mode(0);
    }

private:
    bool had_ = false;
    std::string saved_;
};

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
// proves that the level asked for is the one drawing now.
TEST(IsaChoice, TheSuiteRunsOnTheLevelAskedFor) {
    sprdll_test::init_mode(0);
    const char* cap = std::getenv("SPRDLL_ISA");
    const Isa expected = capped_isa(sprdll::core::detect_isa(), cap);
    EXPECT_EQ(sprdll::draw::active_routines().isa, expected);
    std::printf("drawing with the %s routine set (SPRDLL_ISA=%s)\n",
                sprdll::core::isa_name(expected), cap ? cap : "");
}

}  // namespace
