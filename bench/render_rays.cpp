// The renderer's speed in rays per second over a hilly mesh of about 80,000 faces: closest-hit
// casts alone on one thread, the ray caster's build that starts every render, then whole renders
// (the build, then per pixel the cast, the shading context and the lighting) with 1 and 8 workers,
// where rays per second should grow with the workers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

#include "host_interface.h"
#include "ray_caster.h"
#include "renderer.h"
#include "tri_object.h"

namespace {

constexpr int kCells = 200;  // 2 x 200 x 200 = 80,000 faces
constexpr float kCell = 1.0f;

Mesh hills() {
    const int side = kCells + 1;
    Mesh m;
    m.setNumVerts(side * side);
    for (int iy = 0; iy < side; ++iy)
        for (int ix = 0; ix < side; ++ix) {
            const float x = float(ix) * kCell, y = float(iy) * kCell;
            m.setVert(iy * side + ix, x, y, 8.0f * std::sin(x * 0.05f) * std::cos(y * 0.07f));
        }
    m.setNumFaces(2 * kCells * kCells);
    for (int iy = 0; iy < kCells; ++iy)
        for (int ix = 0; ix < kCells; ++ix) {
            const int a = iy * side + ix, f = 2 * (iy * kCells + ix);
            m.faces[f].setVerts(a, a + 1, a + side + 1);
            m.faces[f + 1].setVerts(a, a + side + 1, a + side);
            m.faces[f].setSmGroup(1);
            m.faces[f + 1].setSmGroup(1);
        }
    return m;
}

// The scene holds the hills once for every benchmark of the program.
std::vector<INode*> scene() {
    static std::vector<INode*> nodes = [] {
        auto* object = new TriObject();
        object->mesh = hills();
        TheHost().CreateObjectNode(object);
        return TheHost().Scene().Nodes();
    }();
    return nodes;
}

void BM_CastRays(benchmark::State& state) {
    RayCaster caster;
    std::string error;
    if (!caster.Build(scene(), 0, error)) state.SkipWithError(error.c_str());
    std::mt19937 rng(3u);
    std::uniform_real_distribution<float> spread(0.0f, kCells * kCell);
    std::uniform_real_distribution<float> tilt(-0.5f, 0.5f);
    RayHit hit;
    for (auto _ : state) {
        const Point3 origin(spread(rng), spread(rng), 50.0f);
        benchmark::DoNotOptimize(caster.Cast(origin, Point3(tilt(rng), tilt(rng), -1.0f), hit));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CastRays);

void BM_BuildRayCaster(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        RayCaster caster;
        if (!caster.Build(scene(), 0, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_BuildRayCaster)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderRays(benchmark::State& state) {
    RenderSettings settings;
    settings.width = 640;
    settings.height = 480;
    settings.threads = static_cast<int>(state.range(0));
    RenderedImage image;
    std::string error;
    for (auto _ : state)
        if (Render(scene(), settings, image, error) != RenderResult::Done) state.SkipWithError(error.c_str());
    state.SetItemsProcessed(state.iterations() * settings.width * settings.height);
}
BENCHMARK(BM_RenderRays)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
