// The comparison with the peers: every scene (shape, size, pixel size) gets
// its rows from every source file of rows, one scene after another, so that
// the rows compared with each other run close together in time.
#include "rows.h"

namespace sprdll::bench {

std::vector<RowProvider>& row_providers() {
    static std::vector<RowProvider> providers;
    return providers;
}

}  // namespace sprdll::bench

int main(int argc, char** argv) {
    using namespace sprdll::bench;
    // The scenes outlive the rows, which refer to them.
    for (const Scene& scene : comparison_scenes()) {
        for (RowProvider provide : row_providers()) provide(scene);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
