// Running a check on every routine set this processor can run, against the
// scalar set: the vector sets must draw exactly what the scalar set draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/isa.h"
#include "draw/routine_set.h"
#include "test_support.h"

namespace sprdll_test {

// The vector sets this processor runs; each one it lacks is named once on
// standard output with the reason it is skipped.
inline std::vector<sprdll::core::Isa> vector_isas() {
    using sprdll::core::Isa;
    const Isa best = sprdll::core::detect_isa();
    std::vector<Isa> isas;
    for (const Isa isa : {Isa::kSse2, Isa::kAvx2, Isa::kAvx512}) {
        if (isa <= best) {
            isas.push_back(isa);
        } else {
            static bool told[sprdll::core::kIsaCount] = {};
            if (!told[static_cast<int>(isa)]) {
                std::printf("skipping the %s set: this processor lacks it\n",
                            sprdll::core::isa_name(isa));
                told[static_cast<int>(isa)] = true;
            }
        }
    }
    return isas;
}

// The scalar set, then every vector set this processor runs.
inline std::vector<sprdll::core::Isa> every_isa() {
    std::vector<sprdll::core::Isa> isas = vector_isas();
    isas.insert(isas.begin(), sprdll::core::Isa::kScalar);
    return isas;
}

// Tests that force a set with SPRDLL_ISA and SprDll_Init: after each, the
// variable is put back as the test found it and SprDll_Init run again, so
// that the rest of the suite draws with the set its run asked for.
template <class Base = ::testing::Test>
class IsaForcingTestOf : public Base {
protected:
    IsaForcingTestOf() {
        const char* v = std::getenv("SPRDLL_ISA");
        had_cap_ = v != nullptr;
        if (had_cap_) cap_ = v;
    }
    void TearDown() override {
        set_environment("SPRDLL_ISA", had_cap_ ? cap_.c_str() : nullptr);
        init_mode(0);
    }

private:
    bool had_cap_ = false;
    std::string cap_;
};
using IsaForcingTest = IsaForcingTestOf<>;

inline const sprdll::draw::RoutineSet& scalar_set() {
    return sprdll::draw::routine_set(sprdll::core::Isa::kScalar);
}

}  // namespace sprdll_test
