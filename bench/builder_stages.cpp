// Speed of the surface builder's grid stages at 8 and 10 refinement levels (257 and 1025 nodes per
// side). Each grid stage reports its time against a baseline measured in the same run:
//   smooth_ratio  SmoothHeightGrid / (5 copies of the grid)
//   limit_ratio   LimitSlopeGrid / (8 copies of the grid)
//   spread_ratio  BuildSlopes / (a plain loop of 272 passes over the grid with the same
//                 compare-and-assign arithmetic, no ordering constraints)
// The targets are ratios of at most 4.
// A pass is one trip over the whole grid in the helper's algorithm: the smoothing builds its
// correction in four passes, one per centre family, and applies it in a fifth (it is "one smoothing
// pass" as one step of smoothing, not as one trip over memory); the slope limit makes one pass per
// sweep, eight. Each pass is priced at one copy of an equal-sized array, timed next to every call;
// a ratio compares the fastest call with the fastest copy, the figures a loaded machine disturbs least.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "builder/fit_plan.h"
#include "builder/grid_helpers.h"
#include "builder/platform_builder.h"
#include "builder/spline_collector.h"
#include "builder/surface_builder.h"
#include "builder/vector_code.h"

namespace {

int NodesForLevels(int levels) { return (1 << levels) + 1; }

std::vector<float> RandomGrid(int n) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> dist(0.0f, 100.0f);
    std::vector<float> g(static_cast<size_t>(n) * n);
    for (float& v : g) v = dist(rng);
    return g;
}

// Seconds per call of f, the best of several timed batches.
template <class F>
double SecondsPerCall(F&& f) {
    double best = 1e30;
    for (int batch = 0; batch < 5; ++batch) {
        const int reps = 4;
        const auto t0 = std::chrono::steady_clock::now();
        for (int r = 0; r < reps; ++r) f();
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(t1 - t0).count() / reps);
    }
    return best;
}

template <class F>
double Seconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Runs a grid helper once per iteration next to one copy of an equal-sized array, and reports the
// helper's fastest call against `passes` of the fastest copy as the counter `name`. `prepare`
// sets the grid up before each call, outside the timing.
template <class Prepare, class Helper>
void TimeAgainstCopies(benchmark::State& state, int n, double passes, const char* name, Prepare&& prepare,
                       Helper&& helper) {
    const std::vector<float> from = RandomGrid(n);
    std::vector<float> to(from.size());
    double bestCopy = 1e30, bestHelper = 1e30;
    for (auto _ : state) {
        const double copy = Seconds([&] { std::memcpy(to.data(), from.data(), from.size() * sizeof(float)); });
        bestCopy = std::min(bestCopy, copy);
        prepare();
        const double t = Seconds(helper);
        bestHelper = std::min(bestHelper, t);
        state.SetIterationTime(t);
    }
    state.counters[name] = bestHelper / (passes * bestCopy);
}

void BM_SmoothHeightGrid(benchmark::State& state) {
    const int n = NodesForLevels(static_cast<int>(state.range(0)));
    std::vector<float> g = RandomGrid(n);
    TimeAgainstCopies(state, n, 5.0, "smooth_ratio", [] {}, [&] { SmoothHeightGrid(g.data(), n); });
}
BENCHMARK(BM_SmoothHeightGrid)->Arg(8)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LimitSlopeGrid(benchmark::State& state) {
    const int n = NodesForLevels(static_cast<int>(state.range(0)));
    const std::vector<float> start = RandomGrid(n);
    std::vector<float> g = start;
    TimeAgainstCopies(state, n, 8.0, "limit_ratio", [&] { g = start; }, [&] { LimitSlopeGrid(n, 0.5f, g.data()); });
}
BENCHMARK(BM_LimitSlopeGrid)->Arg(8)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// A platform's surfaces after its faces are stamped: a square in the middle, the rest open.
void PrepareSlopes(PlatformBuilder& pb, int n) {
    const size_t count = static_cast<size_t>(n) * n;
    std::fill_n(pb.cut, count, 1e30f);
    std::fill_n(pb.fill, count, -1e30f);
    for (int iy = n / 3; iy < 2 * n / 3; ++iy)
        for (int ix = n / 3; ix < 2 * n / 3; ++ix) pb.cut[iy * n + ix] = pb.fill[iy * n + ix] = 10.0f;
    pb.upRise = pb.downRise = 0.5f;
}

// The same number of node visits with the same arithmetic, in a plain loop.
double PlainSpreadSeconds(int n) {
    const size_t count = static_cast<size_t>(n) * n;
    std::vector<float> src = RandomGrid(n), dst(count, -1e30f);
    return SecondsPerCall([&] {
        for (int pass = 0; pass < 272; ++pass) {
            const float offset = pass & 1 ? 0.7f : -0.7f;
            float* VECTOR_RESTRICT d = dst.data();
            const float* VECTOR_RESTRICT s = src.data();
            if (pass & 1)
                for (size_t k = 0; k < count; ++k) d[k] = s[k] + offset < d[k] ? s[k] + offset : d[k];
            else
                for (size_t k = 0; k < count; ++k) d[k] = s[k] + offset > d[k] ? s[k] + offset : d[k];
            benchmark::ClobberMemory();
        }
    });
}

void BM_PlatformSlopes(benchmark::State& state) {
    const int n = NodesForLevels(static_cast<int>(state.range(0)));
    PlatformBuilder pb(Point2(0, 0), 1.0f, n, 1);
    const double baseline = PlainSpreadSeconds(n);
    PrepareSlopes(pb, n);
    const double own = SecondsPerCall([&] {
        PrepareSlopes(pb, n);
        pb.BuildSlopes();
    });
    for (auto _ : state) {
        state.PauseTiming();
        PrepareSlopes(pb, n);
        state.ResumeTiming();
        pb.BuildSlopes();
        benchmark::ClobberMemory();
    }
    state.counters["spread_ratio"] = own / baseline;
}
BENCHMARK(BM_PlatformSlopes)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole fit as the build runs it: refinement, the level's sweep plan, ten sweeps and smoothing
// passes per level, over the samples of a wavy closed contour and a crossing line on a 100-unit
// domain, with one thread and with eight.
void BM_Fit(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    SplineCollector splines;
    const int ring = 400;
    for (int i = 0; i < ring; ++i) {
        const float a0 = 6.2831853f * i / ring, a1 = 6.2831853f * (i + 1) / ring;
        auto at = [](float a) { return Point3(50.0f * std::cos(a), 50.0f * std::sin(a), 5.0f * std::sin(7.0f * a)); };
        splines.AddSegment(SplineSegment{at(a0), at(a1)});
    }
    splines.AddSegment(SplineSegment{Point3(-40.0f, -10.0f, 20.0f), Point3(40.0f, 10.0f, 30.0f)});
    int divisions = 8;
    for (int i = 0; i < levels; ++i) divisions *= 2;
    const float extent = 110.0f;
    const float spacing = extent / static_cast<float>(divisions);
    std::vector<SplineSample> samples(splines.CountSamples(spacing));
    const int sampleCount = splines.Resample(spacing, samples.data(), static_cast<int>(samples.size()));

    for (auto _ : state) {
        SurfaceBuilder b;
        b.threadCount = static_cast<int>(state.range(1));
        b.extent = extent;
        b.origin = Point2(-55.0f, -55.0f);
        b.samples = samples.data();
        b.sampleCount = sampleCount;
        b.InitHeightGrid();
        int stride = 1 << levels;
        for (int level = 0; level < levels; ++level) {
            b.RefineGrid();
            FitPlan plan(b, stride);
            for (int j = 0; j < 10; ++j) {
                plan.Sweep(b.heights);
                SmoothHeightGrid(b.heights, b.nodeCount, b.threadCount);
            }
            stride /= 2;
        }
        benchmark::DoNotOptimize(b.heights[0]);
        delete[] b.heights;
        b.heights = nullptr;
        b.samples = nullptr;
    }
    state.counters["samples"] = sampleCount;
}
BENCHMARK(BM_Fit)
    ->ArgNames({"levels", "threads"})
    ->ArgsProduct({{8, 10}, {1, 8}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
