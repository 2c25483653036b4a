// sprdll's rows: every drawing family on banks built with the encoder from
// the scene's pixels (families.h), under every instruction set. SPRDLL_ISA
// caps the set the library chooses at SprDll_Init, so each row sets it and
// starts the library again before it runs.
#include <cstdlib>
#include <memory>

#include "families.h"
#include "rows.h"

namespace sprdll::bench {
namespace {

void provide(const Scene& scene) {
    const Source& s = scene.source;
    for (const Family& family : families()) {
        const auto bank =
            std::make_shared<const std::vector<std::uint8_t>>(bank_of(s, family.coding, family.colours(scene.bpp)));
        const int drawn = family.drawn(s);
        const std::int64_t covered = family.covered(s);
        for (const char* isa : kIsas) {
            const int bpp = scene.bpp;
            const int size = s.size;
            const DrawCall draw = family.draw;
            benchmark::RegisterBenchmark(row_name("ours", family.name, isa, scene).c_str(),
                                         [=](benchmark::State& state) {
                setenv("SPRDLL_ISA", isa, 1);
                start_library(bpp);
                Frame frame(bpp);
                const TargetSurface target{frame.pixels(), kFrameWidth, 0, kFrameHeight, 0, kFrameWidth};
                draw_loop(state, grid(drawn), covered,
                          [&](const Place& at) { draw(bank->data(), &target, at.x, at.y, size); });
            });
        }
    }
}

const ProvideRows kRows(provide);

}  // namespace
}  // namespace sprdll::bench
