// Spline sampling and the coarse-to-fine height-grid fit.
#include "builder/surface_builder.h"

#include <algorithm>
#include <new>

#include "builder/fit_plan.h"
#include "no_throw.h"

namespace {

static_assert(static_cast<int>(SurfaceBuilder::RefineFactor) == 2 &&
                  static_cast<int>(SurfaceBuilder::RefineOffset) == 1,
              "a refinement level keeps the old nodes at even indices, so it must make 2N - 1 nodes");

// The samples come from the host's array allocator; a request it cannot meet answers null.
SplineSample* AllocateSamples(int count) {
    void* raw = nullptr;
    try {
        raw = MaxHeapOperators::operator new[](sizeof(SplineSample) * static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    auto* samples = static_cast<SplineSample*>(raw);
    for (int i = 0; i < count; ++i) new (samples + i) SplineSample();
    return samples;
}

// Bilinear height in cell (ix, iy) of an n-wide grid at fractions fx, fy.
float Bilinear(const float* h, int n, int ix, int iy, float fx, float fy) {
    const float* row = h + iy * n + ix;
    return (row[0] * (1.0f - fx) + row[1] * fx) * (1.0f - fy) + (row[n] * (1.0f - fx) + row[n + 1] * fx) * fy;
}

}  // namespace

bool SurfaceBuilder::InitFromSplines(IParamBlock2* block, int levels) {
    SplineCollector collector;
    if (!collector.Collect(block) || collector.Failed()) return false;
    // The grids alone may already be beyond reach; then the sample resolution is not even computed.
    if (!FitsMemoryBudget(levels, 0)) return false;

    const FBox2 box = collector.Bounds();
    const Point2 wid = box.pmax - box.pmin;
    const float side = wid.x >= wid.y ? wid.x : wid.y;
    // Splines on one vertical line span no area: nothing to fit, as with no splines at all.
    if (!(side > 0.0f)) return false;
    const float newExtent = side * 1.1f;

    int n = 8;
    for (int i = 0; i < levels; ++i) n = static_cast<int>(static_cast<float>(n) * RefineFactor);
    const float spacing = newExtent / static_cast<float>(n);

    const int count = collector.CountSamples(spacing);
    if (count < 0 || !FitsMemoryBudget(levels, count)) return false;
    SplineSample* newSamples = AllocateSamples(count);
    if (!newSamples) return false;

    extent = newExtent;
    origin = (box.pmin + box.pmax) * 0.5f - Point2(extent, extent) * 0.5f;
    samples = newSamples;
    sampleCount = collector.Resample(spacing, samples, count);
    return true;
}

bool SurfaceBuilder::InitHeightGrid() {
    float* grid = NewArrayNoThrow<float>(4).release();
    if (!grid) return false;
    std::fill_n(grid, 4, 0.0f);
    heights = grid;
    nodeCount = 2;
    cell = extent / static_cast<float>(nodeCount - 1);
    return true;
}

bool SurfaceBuilder::RefineGrid() {
    const int N = nodeCount;
    const int M = (N - 1) * static_cast<int>(RefineFactor) + static_cast<int>(RefineOffset);
    float* G = NewArrayNoThrow<float>(static_cast<size_t>(M) * M).release();
    if (!G) return false;
    // Row by row, each new row made while the rows it reads are still in the cache: the even row of
    // an old row (its nodes, then the midpoints between them), then the odd row below it, the
    // midpoints of the two even rows around it.
    auto row = [&](int y) { return G + static_cast<size_t>(y) * M; };
    for (int iy = 0; iy < N; ++iy) {
        const float* old = heights + static_cast<size_t>(iy) * N;
        float* even = row(2 * iy);
        for (int ix = 0; ix < N; ++ix) even[2 * ix] = old[ix];
        for (int ix = 0; ix <= N - 2; ++ix) even[2 * ix + 1] = (even[2 * ix] + even[2 * ix + 2]) * 0.5f;
        if (iy == 0) continue;
        const float* below = row(2 * iy - 2);
        float* odd = row(2 * iy - 1);
        for (int c = 0; c < M; ++c) odd[c] = (below[c] + even[c]) * 0.5f;
    }
    cell = cell * 0.5f;
    nodeCount = M;
    delete[] heights;
    heights = G;
    return true;
}

void SurfaceBuilder::FitSweep(int stride) {
    FitPlan(*this, stride).Sweep(heights);
}

float SurfaceBuilder::HeightAt(Point2 p) const {
    if (!built) return 0.0f;
    const int N = nodeCount;
    const float qx = (p.x - origin.x) / cell;
    const float qy = (p.y - origin.y) / cell;
    auto cellOf = [N](float q) {
        if (!(q > 0.0f)) return 0;
        if (q >= static_cast<float>(N - 2)) return N - 2;
        return static_cast<int>(q);
    };
    const int ix = cellOf(qx);
    const int iy = cellOf(qy);
    return Bilinear(heights, N, ix, iy, qx - static_cast<float>(ix), qy - static_cast<float>(iy));
}

Point3 SurfaceBuilder::SurfacePointAt(Point2 p) const { return Point3(p.x, p.y, HeightAt(p)); }
