// MeshFaceIndex over a terrain-like mesh of about 200,000 faces: the build, height queries at random
// points, and the same number of queries walking a grid row by row, where neighbouring queries
// reach the same leaves. Target: a random query within 1 microsecond.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "builder/face_index.h"
#include "hills_mesh.h"
#include "mesh.h"

namespace {

constexpr int kCells = 316;  // 2 x 316 x 316 = 199,712 faces
constexpr float kCell = 3.0f;
// Both query benchmarks run this many points: 65,536 random ones, or 256 rows of 65,536 / 256 =
// 256 grid points.
constexpr int kQueries = 1 << 16;

// The mesh is built once, on first use, and shared by every benchmark, so its construction is
// never timed.
Mesh& TerrainMesh() {
    static Mesh mesh = [] {
        Mesh m;
        FillHillsMesh(m, kCells, kCell);
        return m;
    }();
    return mesh;
}

// The index is built lazily on the first query benchmark; a null Root() marks it as not yet built.
const MeshFaceIndex& BuiltIndex() {
    static MeshFaceIndex index;
    if (!index.Root()) index.Build(TerrainMesh());
    return index;
}

// The heights are summed and the sum kept, so no query can be optimised away.
void RunQueries(benchmark::State& state, const std::vector<Point2>& points) {
    const MeshFaceIndex& index = BuiltIndex();
    for (auto _ : state) {
        float sum = 0.0f;
        for (const Point2& p : points) {
            float h = 0.0f;
            index.HeightAt(p, h);
            sum += h;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}

// Each iteration builds a fresh index and destroys it at the loop's end, so freeing the tree is
// timed too.
void BM_FaceIndexBuild(benchmark::State& state) {
    Mesh& mesh = TerrainMesh();
    for (auto _ : state) {
        MeshFaceIndex index;
        index.Build(mesh);
        benchmark::DoNotOptimize(index.Root());
    }
    state.counters["faces"] = mesh.getNumFaces();
}
BENCHMARK(BM_FaceIndexBuild)->Unit(benchmark::kMillisecond);

void BM_FaceIndexRandomQuery(benchmark::State& state) {
    std::mt19937 rng(3u);
    std::uniform_real_distribution<float> coord(0.0f, kCells * kCell);
    std::vector<Point2> points(kQueries);
    for (Point2& p : points) p = Point2(coord(rng), coord(rng));
    RunQueries(state, points);
}
BENCHMARK(BM_FaceIndexRandomQuery)->Unit(benchmark::kMicrosecond);

void BM_FaceIndexGridQuery(benchmark::State& state) {
    const int rows = 256;
    // With 948 units over 256 rows, the step is about 3.70; points sit at half-step offsets, from
    // about 1.85 to 946.2.
    const float step = kCells * kCell / rows;
    std::vector<Point2> points;
    points.reserve(kQueries);
    for (int iy = 0; iy < rows; ++iy)
        for (int ix = 0; ix < kQueries / rows; ++ix)
            points.push_back(Point2((float(ix) + 0.5f) * step, (float(iy) + 0.5f) * step));
    RunQueries(state, points);
}
BENCHMARK(BM_FaceIndexGridQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
