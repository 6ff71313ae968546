#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "builder/fit_plan.h"
#include "builder/surface_builder.h"

namespace {

// A sample path over the 9 x 9 grid of unit cells at the origin, and the stride it is swept at.
struct PathCase {
    const char* name;
    std::vector<SplineSample> samples;
    int stride;
};

std::vector<SplineSample> Ring(float cx, float cy, float r, int count) {
    std::vector<SplineSample> out;
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        out.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a), 2.0f * std::sin(3.0f * a));
    }
    return out;
}

std::vector<SplineSample> Line(float x0, float y0, float x1, float y1, int count, float z0, float z1) {
    std::vector<SplineSample> out;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        out.emplace_back(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, z0 + (z1 - z0) * t);
    }
    return out;
}

std::vector<SplineSample> Joined(std::vector<std::vector<SplineSample>> parts) {
    std::vector<SplineSample> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The grid the sweep starts from: uneven, so that a sample seeing a corner at the wrong time shows.
std::vector<float> StartGrid(int n) {
    std::vector<float> g(static_cast<size_t>(n) * n);
    for (size_t k = 0; k < g.size(); ++k) g[k] = std::sin(0.7f * static_cast<float>(k)) * 3.0f;
    return g;
}

// Three sweeps of the plan against three sweeps of the passes one after the other, on an n x n grid
// of unit cells at the origin.
void ExpectSameBits(const PathCase& c, int n, int threads) {
    SurfaceBuilder b;
    b.nodeCount = n;
    b.cell = 1.0f;
    b.threadCount = threads;
    b.samples = const_cast<SplineSample*>(c.samples.data());
    b.sampleCount = static_cast<int>(c.samples.size());
    std::vector<float> inOrder = StartGrid(n), sideBySide = StartGrid(n);
    for (int sweep = 0; sweep < 3; ++sweep) FitPlan::SweepInOrder(b, c.stride, inOrder.data());
    FitPlan plan(b, c.stride);
    for (int sweep = 0; sweep < 3; ++sweep) plan.Sweep(sideBySide.data());
    EXPECT_NE(inOrder, StartGrid(n)) << c.name;
    EXPECT_EQ(std::memcmp(inOrder.data(), sideBySide.data(), inOrder.size() * sizeof(float)), 0)
        << c.name << ", " << threads << " threads";
    b.samples = nullptr;
}

// Paths that come back to cells they used much earlier, where running the passes side by side could
// let a later pass see a corner too soon.
TEST(FitPlan, SweepsTheSameBitsAsPassesOneAfterTheOther) {
    const PathCase cases[] = {
        {"ring closing on itself", Ring(4.0f, 4.0f, 3.0f, 200), 1},
        {"line coming back along itself",
         Joined({Line(0.5f, 2.3f, 7.5f, 2.6f, 60, 0, 5), Line(7.5f, 2.6f, 0.5f, 2.2f, 60, 5, -1)}), 1},
        {"lines crossing and a ring over both",
         Joined({Line(0.2f, 4.1f, 7.9f, 4.4f, 80, 1, 3), Line(4.2f, 0.1f, 3.9f, 7.9f, 80, -2, 2),
                 Ring(4.0f, 4.0f, 2.0f, 90)}),
         1},
        {"every sample in one cell", Line(3.1f, 5.2f, 3.9f, 5.8f, 40, -3, 3), 1},
        {"stride over a ring and a first sample off the grid",
         Joined({{SplineSample(-1.5f, 0.5f, 9.0f)}, Ring(4.5f, 3.5f, 3.2f, 301)}), 3},
    };
    for (const PathCase& c : cases) ExpectSameBits(c, 9, 1);
}

// A grid too wide for one entry of the plan's table a node, so that the passes wait on tiles of
// several nodes: a path that comes back past tiles it used long before.
TEST(FitPlan, SweepsTheSameBitsOnTilesOfSeveralNodes) {
    const PathCase path{"ring and a line back along it",
                        Joined({Ring(300.0f, 300.0f, 250.0f, 20000),
                                Line(551.5f, 298.0f, 48.5f, 303.5f, 9000, -3, 4)}),
                        1};
    ExpectSameBits(path, 601, 1);
}

// Enough samples for the passes to be shared out among threads, so that a later pass reads corners
// an earlier pass wrote on another thread: every thread count gives the bits of one thread. The path
// ends in the cell it starts in, so every pass after the first waits, asleep, for the whole of the
// pass before it, and is woken only by that pass's end.
TEST(FitPlanThreads, SweepTheSameBitsAsPassesOneAfterTheOther) {
    const PathCase path{"rings and crossing lines",
                        Joined({Ring(32.0f, 32.0f, 20.0f, 40000), Line(3.0f, 30.5f, 60.0f, 33.5f, 18000, -4, 6),
                                Ring(30.0f, 34.0f, 9.0f, 24000), Line(31.5f, 2.0f, 33.5f, 61.0f, 18000, 5, -5),
                                {SplineSample(52.0f, 32.0f, 1.0f)}}),
                        1};
    for (int threads : {1, 2, 3, 4, 8}) ExpectSameBits(path, 65, threads);
}

}  // namespace
