// The edge-distance texture map on a render's inner loop: the colour of one shading sample on a
// mesh of about 100k marked edges, the sample's colour cache missing (each sample is new), on 1
// and on 8 threads, with the samples in random order and in a renderer's pixel order; and the
// edge cache build of a mesh of about 200k faces.
// Targets: at most 200 ns a sample on one thread; 8 threads at least 6x the samples of 1.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "edgemap/gradient_edge.h"
#include "edgemap/gradient_edge_desc.h"
#include "host_interface.h"
#include "inode.h"
#include "tri_object.h"

namespace {

// The relief of the terrain at a grid corner.
float Height(int c, int r) { return 0.5f * std::sin(c * 0.21f) * std::cos(r * 0.17f); }

// An n by n grid of unit squares, split along their diagonals, with a gentle relief: 3n² + 2n
// edges, 2n² faces.
TriObject* Terrain(int n) {
    auto* tri = new TriObject();
    Mesh& m = tri->mesh;
    m.setNumVerts((n + 1) * (n + 1));
    for (int r = 0; r <= n; ++r)
        for (int c = 0; c <= n; ++c)
            m.setVert(r * (n + 1) + c, float(c), float(r), Height(c, r));
    m.setNumFaces(2 * n * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int k = r * n + c, v0 = r * (n + 1) + c, v1 = v0 + 1, v2 = v0 + n + 2, v3 = v0 + n + 1;
            m.faces[2 * k].setVerts(v0, v1, v2);
            m.faces[2 * k + 1].setVerts(v0, v2, v3);
            m.faces[2 * k].setEdgeVisFlags(1, 1, 1);
            m.faces[2 * k + 1].setEdgeVisFlags(1, 1, 1);
        }
    return tri;
}

// One map shading one node; every edge marked.
struct Scene {
    explicit Scene(int n) {
        TheHost().ResetScene();
        node = TheHost().CreateObjectNode(Terrain(n));
        map = static_cast<GradientEdge*>(GetGradientEdgeDesc()->Create(FALSE));
        map->GetParamBlock(0)->SetValue(ge_distance, 0, 1.5f);
        Interval valid;
        map->Update(0, valid);
    }
    ~Scene() {
        map->DeleteThis();
        TheHost().ResetScene();
    }
    INode* node;
    GradientEdge* map;
};

constexpr int kTerrainForShading = 182;  // 99,736 edges
constexpr int kTerrainForBuild = 317;    // 200,978 faces

// The height of the terrain's surface above (x, y).
float SurfaceHeight(float x, float y) {
    const int c = int(x), r = int(y);
    const float fx = x - float(c), fy = y - float(r);
    const float h0 = Height(c, r), h1 = Height(c + 1, r), h2 = Height(c + 1, r + 1), h3 = Height(c, r + 1);
    // The square's two triangles meet along its diagonal from (c, r) to (c + 1, r + 1).
    return fx >= fy ? h0 + (h1 - h0) * fx + (h2 - h1) * fy : h0 + (h3 - h0) * fy + (h2 - h3) * fx;
}

// Where a renderer shades: random points on the terrain's triangles, over a square of the given
// side in the middle of the terrain. Or, with lift, as far as that above and below them, which asks
// the query to look farther around.
std::vector<Point3> ShadingPoints(unsigned seed, float lift, float side = float(kTerrainForShading)) {
    std::mt19937 random(seed);
    const float from = 0.5f * (float(kTerrainForShading) - side);
    std::uniform_real_distribution<float> along(from, from + side), up(-lift, lift);
    std::vector<Point3> points(4096);
    for (Point3& p : points) {
        const float x = along(random), y = along(random);
        p = Point3(x, y, SurfaceHeight(x, y) + up(random));
    }
    return points;
}

// The terrain as a renderer's rows reach it: a camera straight above it sees the whole terrain,
// one sample a pixel, pixel by pixel along each row and row after row. A pixel is a quarter of a
// unit edge of the mesh (the squares' diagonals are 1.4 units), so neighbouring samples share
// their cells as a render's do.
constexpr int kPixelsPerUnit = 4;
constexpr int kPictureSide = kTerrainForShading * kPixelsPerUnit;

const std::vector<Point3>& PicturePoints() {
    static const std::vector<Point3> points = [] {
        std::vector<Point3> all;
        all.reserve(std::size_t(kPictureSide) * kPictureSide);
        for (int row = 0; row < kPictureSide; ++row)
            for (int column = 0; column < kPictureSide; ++column) {
                const float x = (float(column) + 0.5f) / kPixelsPerUnit, y = (float(row) + 0.5f) / kPixelsPerUnit;
                all.push_back(Point3(x, y, SurfaceHeight(x, y)));
            }
        return all;
    }();
    return points;
}

Scene& ShadingScene() {
    static Scene scene(kTerrainForShading);
    return scene;
}

// Shades one sample a timing iteration, each at the point next() gives.
template <class NextPoint>
void ShadeSamples(benchmark::State& state, NextPoint next) {
    Scene& scene = ShadingScene();
    ShadeContext sc;
    sc.node = scene.node;
    // The node's cache is built by the first sample of the first run, outside the timing.
    scene.map->GetEdgeCache(scene.node->GetHandle(), 0);
    for (auto _ : state) {
        sc.NewSample();
        sc.point = next();
        AColor c = scene.map->EvalColor(sc);
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations());
}

void ColourPerSample(benchmark::State& state) {
    const std::vector<Point3> points = ShadingPoints(11 + state.thread_index(), 0.0f);
    std::size_t i = 0;
    ShadeSamples(state, [&] { return points[i++ & 4095]; });
}
BENCHMARK(ColourPerSample)->Threads(1)->Threads(8)->UseRealTime();

// The same in pixel order. Each thread shades its own band of whole rows, as a renderer hands
// bands out to its workers, over and over.
void ColourPerSampleInPixelOrder(benchmark::State& state) {
    const std::vector<Point3>& points = PicturePoints();
    const std::size_t count = std::size_t(kPictureSide / state.threads()) * kPictureSide;
    const Point3* band = points.data() + std::size_t(state.thread_index()) * count;
    std::size_t i = 0;
    ShadeSamples(state, [&] {
        if (i == count) i = 0;
        return band[i++];
    });
}
BENCHMARK(ColourPerSampleInPixelOrder)->Threads(1)->Threads(8)->UseRealTime();

// Times the nearest-edge query alone, at each of the points in turn.
void QueryAt(benchmark::State& state, const std::vector<Point3>& points) {
    Scene& scene = ShadingScene();
    const EdgeCacheLease cache = scene.map->GetEdgeCache(scene.node->GetHandle(), 0);
    std::size_t i = 0;
    for (auto _ : state) {
        Point3 nearest;
        float d = NearestEdgeDistance(*cache, points[i++ & 4095], nearest);
        benchmark::DoNotOptimize(d);
    }
}

// The query on the same points, for the share of the sample it takes; and on points up to a unit
// off the terrain.
void NearestEdgeQuery(benchmark::State& state) {
    QueryAt(state, ShadingPoints(11, static_cast<float>(state.range(0))));
}
BENCHMARK(NearestEdgeQuery)->Arg(0)->Arg(1);

// The same on a patch of 12 by 12 units in the middle, whose few hundred segments stay in the
// processor's own caches: what the query costs in its own work, apart from waiting on memory.
void NearestEdgeQueryOnPatch(benchmark::State& state) { QueryAt(state, ShadingPoints(11, 0.0f, 12.0f)); }
BENCHMARK(NearestEdgeQueryOnPatch);

void EdgeCacheBuild(benchmark::State& state) {
    Scene scene(kTerrainForBuild);
    for (auto _ : state) {
        scene.map->ClearEdgeCaches();
        const EdgeCache* cache = scene.map->GetEdgeCache(scene.node->GetHandle(), 0).get();
        benchmark::DoNotOptimize(cache);
    }
    state.counters["faces"] = 2.0 * kTerrainForBuild * kTerrainForBuild;
}
BENCHMARK(EdgeCacheBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
