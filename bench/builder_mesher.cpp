// Speed of the curvature metric and of the mesher's growth on a hilly height grid of 8 and 10
// refinement levels (257 and 1025 nodes per side).
#include <benchmark/benchmark.h>

#include "builder/surface_builder.h"
#include "tests/builder/synthetic_terrain.h"

namespace {

constexpr float kSize = 1000.0f;

void FillHills(SurfaceBuilder& b, int levels) {
    const int n = (1 << levels) + 1;
    synthetic::FillGrid(b, n, kSize / static_cast<float>(n - 1), {0, 0}, synthetic::Hills(kSize));
}

void BM_BuildMetric(benchmark::State& state) {
    SurfaceBuilder b;
    FillHills(b, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        delete[] b.metric;
        b.metric = nullptr;
        benchmark::DoNotOptimize(b.BuildMetric());
    }
    state.counters["nodes"] = static_cast<double>(b.nodeCount) * b.nodeCount;
}
BENCHMARK(BM_BuildMetric)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

// The growth as the build runs it: the start fan, growth steps until the front is done, and the
// two label passes.
void BM_GrowMesh(benchmark::State& state) {
    SurfaceBuilder b;
    FillHills(b, static_cast<int>(state.range(0)));
    b.BuildMetric();
    for (auto _ : state) {
        synthetic::GrowMesh(b);
        benchmark::DoNotOptimize(b.triangleCount);
    }
    state.counters["points"] = b.pointCount;
    state.counters["triangles"] = b.triangleCount;
}
BENCHMARK(BM_GrowMesh)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
