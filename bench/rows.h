// The benchmark's rows of a scene: the timing loop every row runs, and the
// source files of rows registering theirs scene by scene.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "scene.h"

namespace sprdll::bench {

// Runs draw(place) at every grid place per iteration and sets the rate of
// covered pixels.
template <class Draw>
void draw_loop(benchmark::State& state, const std::vector<Place>& places, std::int64_t covered,
               Draw&& draw) {
    for (const Place& place : places) draw(place);  // warms caches and lazy set-up
    for (auto _ : state) {
        for (const Place& place : places) draw(place);
        benchmark::ClobberMemory();
    }
    const auto drawn = static_cast<double>(state.iterations()) * static_cast<double>(places.size());
    state.counters["pixels"] =
        benchmark::Counter(drawn * static_cast<double>(covered), benchmark::Counter::kIsRate);
}

// Each source file of rows adds a function that registers its rows for a
// scene; main calls them scene by scene, so that the rows of one scene run
// next to each other. The scene outlives its rows: they may keep a
// reference to it.
using RowProvider = void (*)(const Scene& scene);
std::vector<RowProvider>& row_providers();
struct ProvideRows {
    explicit ProvideRows(RowProvider provider) { row_providers().push_back(provider); }
};

}  // namespace sprdll::bench
