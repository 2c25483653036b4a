// sprdll_timing: the benchmark's rows of sprdll's own families, timed
// without a benchmark library, so that the same rows time the Windows DLL
// (under wine) and the Linux builds of the same code. It links the shared
// library as a program does (on Windows the DLL), never its internals.
//
// One process times the instruction set that SPRDLL_ISA caps the library
// at, as the environment has it at start-up (and labels its rows so, or
// "best" without it). Each row prints its name, as the benchmark names it,
// and the time of one drawing of the scene's grid of sprites in
// nanoseconds: the fastest of several batches of about 20 ms.
//
//   sprdll_timing [part of the row names to time]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "families.h"

namespace {

using namespace sprdll::bench;
using Clock = std::chrono::steady_clock;

constexpr auto kBatch = std::chrono::milliseconds(20);
constexpr int kBatches = 5;

// Nanoseconds per call of pass(), the fastest of kBatches batches.
template <class Pass>
double time_per_pass(Pass&& pass) {
    pass();  // warms the caches and the library's lazy set-up
    long passes = 1;
    Clock::duration spent{};
    for (;;) {
        const auto begin = Clock::now();
        for (long i = 0; i < passes; ++i) pass();
        spent = Clock::now() - begin;
        if (spent >= kBatch) break;
        passes *= 2;
    }
    auto best = spent;
    for (int b = 1; b < kBatches; ++b) {
        const auto begin = Clock::now();
        for (long i = 0; i < passes; ++i) pass();
        best = std::min(best, Clock::now() - begin);
    }
    return std::chrono::duration<double, std::nano>(best).count() / static_cast<double>(passes);
}

}  // namespace

int main(int argc, char** argv) {
    const char* capped = std::getenv("SPRDLL_ISA");
    const std::string isa = capped != nullptr && *capped != '\0' ? capped : "best";
    const std::string filter = argc > 1 ? argv[1] : "";
    for (const Scene& scene : comparison_scenes()) {
        const Source& s = scene.source;
        for (const Family& family : families()) {
            const std::string name = row_name("ours", family.name, isa.c_str(), scene);
            if (name.find(filter) == std::string::npos) continue;
            start_library(scene.bpp);
            const std::vector<std::uint8_t> bank = bank_of(s, family.coding, family.colours(scene.bpp));
            Frame frame(scene.bpp);
            const TargetSurface target{frame.pixels(), kFrameWidth, 0, kFrameHeight, 0, kFrameWidth};
            const std::vector<Place> places = grid(family.drawn(s));
            const double ns = time_per_pass([&] {
                for (const Place& at : places) family.draw(bank.data(), &target, at.x, at.y, s.size);
            });
            std::printf("%s %.1f\n", name.c_str(), ns);
            std::fflush(stdout);
        }
    }
    SprDll_Free();
    return 0;
}
