// Running a check on every routine set this processor can run, against the
// scalar set: the vector sets must draw exactly what the scalar set draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "core/isa.h"
#include "draw/routine_set.h"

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

inline const sprdll::draw::RoutineSet& scalar_set() {
    return sprdll::draw::routine_set(sprdll::core::Isa::kScalar);
}

}  // namespace sprdll_test
