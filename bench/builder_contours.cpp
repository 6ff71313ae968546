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
//
// BM_LoadedBuild: the whole build at 10 and 11 levels, on the machine as it is (busy = 0) and beside
// eight busy processes that the benchmark starts before the runs and ends after them (busy = 8), as
// a host's other programs would run. Each iteration builds with one thread and then with eight, so
// both meet the same load. Counters:
//   wall_1_s, wall_8_s  the builds' wall time
//   cpu_1_s, cpu_8_s    their processor time, every thread of the process summed
//   speedup             wall_1_s / wall_8_s (the target: at least 1, loaded too)
//   cpu_ratio           cpu_8_s / cpu_1_s (the target: at most 1.3)
//   same_bits           1 when the eight-thread build's heights, metric, points and triangles are the
//                       one-thread build's, bit for bit
//   digest              the low 32 bits of a digest of those arrays, to compare with another build
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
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

// Processes that do nothing but count, for as long as this lives. The child only loops, so forking
// from a process that already runs threads is safe.
class BusyProcesses {
public:
    explicit BusyProcesses(int count) {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long counter = 0;
                for (;;) counter = counter + 1;
            }
            if (pid > 0) children.push_back(pid);
        }
    }
    ~BusyProcesses() {
        for (pid_t pid : children) kill(pid, SIGKILL);
        for (pid_t pid : children) waitpid(pid, nullptr, 0);
    }
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;

private:
    std::vector<pid_t> children;
};

// FNV-1a over the raw bytes of the build's arrays.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void Add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
};

uint64_t BuildDigest(const SurfaceBuilder& b) {
    const size_t nodes = static_cast<size_t>(b.nodeCount) * b.nodeCount;
    Digest d;
    d.Add(b.heights, nodes * sizeof(float));
    d.Add(b.metric, nodes * sizeof(Matrix2x2));
    for (int i = 0; i < b.pointCount; ++i) d.Add(&b.points[i].position, sizeof(Point2));
    for (int i = 0; i < b.triangleCount; ++i) {
        const MesherTriangle& t = b.triangles[i];
        const int corners[4] = {t.a, t.b, t.c, t.label};
        d.Add(corners, sizeof corners);
    }
    return d.h;
}

// One build's wall and processor time, and its digest.
struct Run {
    double wall = 0, cpu = 0;
    uint64_t digest = 0;
};

Run TimedBuild(IParamBlock2* block, int threads) {
    SurfaceBuilder b;
    b.threadCount = threads;
    const double cpu0 = ProcessSeconds();
    const auto t0 = Clock::now();
    b.Build(block);
    Run run;
    run.wall = StageClock::Seconds(t0, Clock::now());
    run.cpu = ProcessSeconds() - cpu0;
    run.digest = BuildDigest(b);
    return run;
}

void BM_LoadedBuild(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    IParamBlock2* block = synthetic::MakeScene(Contours(), true, {}, levels);
    BusyProcesses busy(static_cast<int>(state.range(1)));
    Run one, eight;
    bool same = true;
    for (auto _ : state) {
        const Run a = TimedBuild(block, 1);
        const Run b = TimedBuild(block, 8);
        one.wall += a.wall;
        one.cpu += a.cpu;
        eight.wall += b.wall;
        eight.cpu += b.cpu;
        same = same && a.digest == b.digest;
        one.digest = a.digest;
        state.SetIterationTime(b.wall);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["wall_1_s"] = one.wall / runs;
    state.counters["wall_8_s"] = eight.wall / runs;
    state.counters["cpu_1_s"] = one.cpu / runs;
    state.counters["cpu_8_s"] = eight.cpu / runs;
    state.counters["speedup"] = one.wall / eight.wall;
    state.counters["cpu_ratio"] = eight.cpu / one.cpu;
    state.counters["same_bits"] = same ? 1 : 0;
    state.counters["digest"] = static_cast<double>(one.digest & 0xffffffffu);
}
BENCHMARK(BM_LoadedBuild)
    ->ArgNames({"levels", "busy"})
    ->ArgsProduct({{10, 11}, {0, 8}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
