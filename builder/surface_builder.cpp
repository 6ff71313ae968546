#include "builder/surface_builder.h"

#include <cmath>

#include "builder/fit_plan.h"
#include "builder/grid_helpers.h"
#include "builder/platform_builder.h"
#include "core_interface.h"
#include "no_throw.h"
#include "param_block2.h"
#include "terrain/land_params.h"

namespace {

// The host process this builder runs in is 32-bit: a build whose arrays need more than its
// 2 GiB of address space cannot be made there, so it is refused before anything is allocated.
constexpr long long kMemoryBudget = 2LL << 30;

// Bytes per grid node at the build's peak, the metric stage: heights, IDs, the metric and its
// tensor scratch, and the stretch grid. The platform stage needs less (heights, IDs and eight
// envelope and surface grids of four bytes).
constexpr long long kPeakBytesPerNode = sizeof(float) + sizeof(int) + 2 * sizeof(Matrix2x2) + sizeof(float);

constexpr int kFitIterations = 10;
constexpr int kFinalSmoothingPasses = 5;

}  // namespace

DWORD WINAPI ProgressNoop(LPVOID) { return 0; }

SurfaceBuilder::~SurfaceBuilder() { Clear(); }

void SurfaceBuilder::Clear() {
    if (!built) return;
    FreeArrays();
    built = false;
}

void SurfaceBuilder::FreeArrays() {
    MaxHeapOperators::operator delete[](samples);
    samples = nullptr;
    sampleCount = 0;
    delete[] heights;
    heights = nullptr;
    delete[] metric;
    metric = nullptr;
    delete[] points;
    points = nullptr;
    pointCount = pointCapacity = 0;
    delete[] triangles;
    triangles = nullptr;
    triangleCount = triangleCapacity = 0;
    delete[] ids;
    ids = nullptr;
    FreeInserts();
}

bool SurfaceBuilder::FitsMemoryBudget(int levels, long long sampleCount) {
    long long n = 2;
    for (int i = 0; i < levels; ++i) {
        n = (n - 1) * static_cast<int>(RefineFactor) + static_cast<int>(RefineOffset);
        if (n * n > kMemoryBudget) return false;
    }
    const long long bytes = n * n * kPeakBytesPerNode + sampleCount * static_cast<long long>(sizeof(SplineSample));
    return bytes <= kMemoryBudget;
}

bool SurfaceBuilder::Build(IParamBlock2* block) {
    if (built) Clear();
    const int levels = block->GetInt(pb_iterations, 0, 0);
    // Without a refinement level no sample is ever fitted and the grid stays the 2 x 2 start. The
    // spinner stops at 1, but a scene file or a script can hold any count.
    if (levels < 1) return false;
    if (!InitFromSplines(block, levels)) return false;
    // From here on a failed allocation gives the whole build back and reports false.
    auto fail = [this]() {
        FreeArrays();
        return false;
    };
    if (!InitHeightGrid()) return fail();

    int stride = 1;
    for (int i = 0; i < levels; ++i) stride *= static_cast<int>(RefineFactor);

    Interface* ip = GetCOREInterface();
    ip->ProgressStart(_M("Surface Building"), TRUE, ProgressNoop, nullptr);
    ip->ProgressUpdate(0, TRUE, nullptr);
    for (int level = 0; level < levels; ++level) {
        if (!RefineGrid()) {
            ip->ProgressEnd();
            return fail();
        }
        // The level's samples are resolved to their cells once for its ten sweeps.
        FitPlan plan(*this, stride);
        for (int j = 0; j < kFitIterations; ++j) {
            plan.Sweep(heights);
            if (!SmoothHeightGrid(heights, nodeCount, threadCount)) {
                ip->ProgressEnd();
                return fail();
            }
            ip->ProgressUpdate((level * kFitIterations + j) * 10 / levels, TRUE, nullptr);
            // A cancel ends this level's iterations only; the grid still reaches its resolution.
            if (ip->GetCancel()) break;
        }
        stride /= 2;
    }
    ip->ProgressEnd();

    const size_t nodes = static_cast<size_t>(nodeCount) * nodeCount;
    ids = NewArrayNoThrow<int>(nodes).release();
    if (!ids) return fail();
    baseId = block->GetInt(pb_spline_id, 0, 0);
    for (size_t k = 0; k < nodes; ++k) ids[k] = baseId;

    {
        PlatformBuilder platformBuilder(origin, cell, nodeCount, baseId);
        if (!platformBuilder.Allocated()) return fail();
        for (int i = 0; i < kListSize; ++i) platformBuilder.BuildPlatform(block, i);
        platformBuilder.ApplyEnvelopes(heights, ids);
    }
    for (int pass = 0; pass < kFinalSmoothingPasses; ++pass)
        if (!SmoothHeightGrid(heights, nodeCount, threadCount)) return fail();

    if (!BuildMetric()) return fail();
    built = true;
    if (!InitFront()) {
        Clear();
        return false;
    }

    ip->ProgressStart(_M("Mesh Building"), TRUE, ProgressNoop, nullptr);
    const float w = static_cast<float>(nodeCount) * cell / static_cast<float>(std::sqrt(2.0));
    int last = 0;
    while (GrowStep()) {
        const int percent = static_cast<int>(radius * 100.0f / w);
        if (percent != last) {
            ip->ProgressUpdate(percent, TRUE, nullptr);
            last = percent;
        }
        if (ip->GetCancel()) break;
    }
    SmoothLabels();
    SmoothLabels();
    ip->ProgressEnd();
    return true;
}
