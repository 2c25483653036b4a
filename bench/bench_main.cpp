// The comparison with the peers: every scene (shape, size, pixel size) gets
// its rows from every source file of rows, one scene after another, so that
// the rows compared with each other run close together in time.
#include <deque>

#include "scene.h"

int main(int argc, char** argv) {
    using namespace sprdll::bench;
    static std::deque<Scene> scenes;  // outlives the rows, which refer to it
    for (int bpp : {16, 32}) {
        for (Shape shape : {Shape::kDisc, Shape::kBlock, Shape::kStripes}) {
            for (int size : {32, 64, 256}) scenes.push_back({make_source(shape, size), bpp});
        }
        // A small disc in a big box: the cost should follow the covered
        // pixels (those of the 32-pixel disc), not the box.
        scenes.push_back({make_source(Shape::kSparse, 256), bpp});
    }
    for (const Scene& scene : scenes) {
        for (RowProvider provide : row_providers()) provide(scene);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
