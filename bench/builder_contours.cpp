// The whole surface build over a surveyed terrain: 40 closed contour rings of four hills and a
// ridge (tests/builder/contour_terrain.h), built at 8 to 11 refinement levels (257 to 2049 nodes
// per side) with one thread and with eight. Counters, in seconds where timed:
//   fit_s, platforms_s, metric_s, mesh_s  the stages' wall time, cut at the progress bars' starts and
//                   ends
//   fit_cpu_s, metric_cpu_s  the processor time of the process over those stages, every thread's
//                   summed: on a loaded machine the fairer figure for one thread
//   stream_s        the metric's memory floor: one copy of the N x N float grid for every pass the
//                   metric makes over it (the curvature pass, then per probed direction the stretch
//                   grid, the eight slope-limit sweeps and the metric update: 1 + 32 x 10 passes)
//   metric_ratio    metric_s / stream_s
//   stream_speedup  stream_s over the time of the same copies shared among the run's threads, each
//                   copying between grids of its own: how much faster those threads could run a
//                   metric that did nothing but stream
//   points, triangles, rms_error, max_error  the grown mesh, and the fitted grid against the
//                   field at the nodes whose true height lies between the lowest and highest contour
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <latch>
#include <map>
#include <thread>
#include <vector>

#include "builder/surface_builder.h"
#include "host_interface.h"
#include "tests/builder/contour_scene.h"
#include "tests/builder/contour_terrain.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::vector<Point3>>& Contours() {
    static const std::vector<std::vector<Point3>> lines = contour_terrain::Contours();
    return lines;
}

constexpr int kMetricPasses = 1 + 32 * (1 + 8 + 1);

// The fastest of a few timings of kMetricPasses copies of an N x N float grid, shared among
// `threads` threads that each copy between two grids of their own. The clock starts once every
// thread is running, as the metric's threads are before it starts.
double StreamSeconds(int n, int threads) {
    const size_t count = static_cast<size_t>(n) * n;
    std::vector<std::vector<float>> grids(2 * threads, std::vector<float>(count, 1.0f));
    auto copies = [&](int t) {
        float* a = grids[2 * t].data();
        float* b = grids[2 * t + 1].data();
        for (int pass = t; pass < kMetricPasses; pass += threads) {
            std::memcpy(pass & 1 ? a : b, pass & 1 ? b : a, count * sizeof(float));
            benchmark::ClobberMemory();
        }
    };
    double best = 1e30;
    for (int r = 0; r < 3; ++r) {
        std::latch started(threads);
        std::vector<std::thread> others;
        for (int t = 1; t < threads; ++t) others.emplace_back([&, t] {
            started.arrive_and_wait();
            copies(t);
        });
        started.arrive_and_wait();
        const auto t0 = Clock::now();
        copies(0);
        for (std::thread& other : others) other.join();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

double ProcessSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Times between the progress bars' events of one build, by stage title.
struct StageClock {
    std::map<MSTR, Clock::time_point> starts, ends;
    std::map<MSTR, double> cpuStarts, cpuEnds;
    MSTR current;

    StageClock() {
        TheHost().Progress().SetListener([this](const ProgressEvent& e) {
            if (e.kind == ProgressEvent::Start) {
                starts[current = e.title] = Clock::now();
                cpuStarts[current] = ProcessSeconds();
            }
            if (e.kind == ProgressEvent::End) {
                ends[current] = Clock::now();
                cpuEnds[current] = ProcessSeconds();
            }
        });
    }
    ~StageClock() { TheHost().Progress().SetListener(nullptr); }
    static double Seconds(Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    }
    double Of(const MSTR& title) { return Seconds(starts[title], ends[title]); }
    double CpuOf(const MSTR& title) { return cpuEnds[title] - cpuStarts[title]; }
};

// RMS and largest difference of the fitted heights from the field, over the contoured nodes.
void FitErrors(const SurfaceBuilder& b, double& rms, double& largest) {
    double sum = 0.0;
    long long count = 0;
    largest = 0.0;
    for (int iy = 0; iy < b.nodeCount; ++iy)
        for (int ix = 0; ix < b.nodeCount; ++ix) {
            const double x = b.origin.x + static_cast<double>(ix) * b.cell;
            const double y = b.origin.y + static_cast<double>(iy) * b.cell;
            const double truth = contour_terrain::Height(x, y);
            if (truth < contour_terrain::kLowest || truth > contour_terrain::kHighest) continue;
            const double e = b.heights[iy * b.nodeCount + ix] - truth;
            sum += e * e;
            largest = std::max(largest, std::fabs(e));
            ++count;
        }
    rms = count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

void BM_ContourBuild(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    IParamBlock2* block = synthetic::MakeScene(Contours(), true, {}, levels);
    double fit = 0, platforms = 0, metric = 0, mesh = 0, fitCpu = 0, metricCpu = 0;
    SurfaceBuilder b;
    for (auto _ : state) {
        b.threadCount = static_cast<int>(state.range(1));
        StageClock clock;
        b.Build(block);
        fit += clock.Of(_M("Surface Building"));
        fitCpu += clock.CpuOf(_M("Surface Building"));
        metricCpu += clock.CpuOf(_M("Mesh Distortion Building"));
        platforms += StageClock::Seconds(clock.ends[_M("Surface Building")],
                                         clock.starts[_M("Mesh Distortion Building")]);
        metric += clock.Of(_M("Mesh Distortion Building"));
        mesh += clock.Of(_M("Mesh Building"));
    }
    const double runs = static_cast<double>(state.iterations());
    const double stream = StreamSeconds(b.nodeCount, 1);
    const double streamThreads = b.threadCount > 1 ? StreamSeconds(b.nodeCount, b.threadCount) : stream;
    state.counters["fit_s"] = fit / runs;
    state.counters["platforms_s"] = platforms / runs;
    state.counters["metric_s"] = metric / runs;
    state.counters["fit_cpu_s"] = fitCpu / runs;
    state.counters["metric_cpu_s"] = metricCpu / runs;
    state.counters["mesh_s"] = mesh / runs;
    state.counters["stream_s"] = stream;
    state.counters["metric_ratio"] = metric / runs / stream;
    state.counters["stream_speedup"] = stream / streamThreads;
    state.counters["points"] = b.pointCount;
    state.counters["triangles"] = b.triangleCount;
    double rms = 0, largest = 0;
    FitErrors(b, rms, largest);
    state.counters["rms_error"] = rms;
    state.counters["max_error"] = largest;
}
BENCHMARK(BM_ContourBuild)
    ->ArgNames({"levels", "threads"})
    ->ArgsProduct({{8, 9, 10, 11}, {1, 8}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
