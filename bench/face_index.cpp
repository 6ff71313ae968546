// MeshFaceIndex over a terrain-like mesh of about 200,000 faces: the build, height queries at random
// points, and the same number of queries walking a grid row by row, where neighbouring queries
// reach the same leaves. Target: a random query within 1 microsecond.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "builder/face_index.h"
#include "mesh.h"

namespace {

constexpr int kCells = 316;  // 2 x 316 x 316 = 199,712 faces
constexpr float kCell = 3.0f;
constexpr int kQueries = 1 << 16;

// Rolling hills on a grid of cells whose inner vertices are moved off the grid, as a grown mesh's
// would be, split along alternating diagonals.
Mesh& TerrainMesh() {
    static Mesh mesh = [] {
        std::mt19937 rng(7u);
        std::uniform_real_distribution<float> jitter(-0.3f * kCell, 0.3f * kCell);
        const int side = kCells + 1;
        Mesh m;
        m.setNumVerts(side * side);
        for (int iy = 0; iy < side; ++iy)
            for (int ix = 0; ix < side; ++ix) {
                const bool inner = ix > 0 && iy > 0 && ix < kCells && iy < kCells;
                const float x = float(ix) * kCell + (inner ? jitter(rng) : 0.0f);
                const float y = float(iy) * kCell + (inner ? jitter(rng) : 0.0f);
                const float z = 40.0f * std::sin(x * 0.01f) * std::cos(y * 0.013f) + 0.002f * x * y;
                m.setVert(iy * side + ix, x, y, z);
            }
        m.setNumFaces(2 * kCells * kCells);
        for (int iy = 0; iy < kCells; ++iy)
            for (int ix = 0; ix < kCells; ++ix) {
                const int a = iy * side + ix, f = 2 * (iy * kCells + ix);
                if ((ix + iy) & 1) {
                    m.faces[f].setVerts(a, a + 1, a + side + 1);
                    m.faces[f + 1].setVerts(a, a + side + 1, a + side);
                } else {
                    m.faces[f].setVerts(a, a + 1, a + side);
                    m.faces[f + 1].setVerts(a + 1, a + side + 1, a + side);
                }
            }
        return m;
    }();
    return mesh;
}

const MeshFaceIndex& BuiltIndex() {
    static MeshFaceIndex index;
    if (!index.Root()) index.Build(TerrainMesh());
    return index;
}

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
