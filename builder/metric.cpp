#include "builder/metric.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "builder/grid_helpers.h"
#include "builder/metric_lanes.h"
#include "builder/parallel_rows.h"
#include "builder/surface_builder.h"
#include "builder/vector_code.h"
#include "core_interface.h"
#include "no_throw.h"

namespace {

// Runs a span loop of builder/metric_lane_math.h over nodes begin .. end - 1: wide lanes first where
// the processor has them, then FloatLanes, then single floats.
#if ORVALIS_WIDE_LANES
#define RUN_LANE_SPAN(wideLanes, span, ...)                                     \
    do {                                                                       \
        size_t at = begin;                                                     \
        if (wideLanes) at = wide::span<WideLanes>(__VA_ARGS__, at, end);       \
        span<float>(__VA_ARGS__, span<FloatLanes>(__VA_ARGS__, at, end), end); \
    } while (false)
#else
#define RUN_LANE_SPAN(wideLanes, span, ...) \
    span<float>(__VA_ARGS__, span<FloatLanes>(__VA_ARGS__, begin, end), end)
#endif

// Rows below which a thread is not worth starting for a trip over the grid.
constexpr int kMinPassRows = 32;

// Pi as the builder's single-precision angles use it.
constexpr float kPi = 3.1415927f;

// A half turn covers every line direction, so eighths of it are enough to find the longest one.
std::array<Point2, 8> MakeStretchDirections() {
    std::array<Point2, 8> table;
    for (int k = 0; k < 8; ++k) {
        const float angle = static_cast<float>(k) * (kPi / 8.0f);
        table[k] = Point2(std::cos(angle), std::sin(angle));
    }
    return table;
}

// The direction of the metric's probe pass k: pi/32 apart whatever the number of passes.
Point2 ProbeDirection(int k) {
    const float angle = static_cast<float>(k) / 32.0f * kPi;
    return Point2(std::cos(angle), std::sin(angle));
}

// Grid node of a grid coordinate: truncated toward zero, clamped to 0 .. n - 1. The clamp is made
// on the float first so that far-away or non-finite positions convert safely.
int ClampedNode(float q, int n) {
    if (!(q >= 0.0f)) return 0;
    if (q >= static_cast<float>(n)) return n - 1;
    return static_cast<int>(q);
}

// Shows the "Mesh Distortion Building" bar for as long as it lives.
class MetricProgress {
public:
    MetricProgress() {
        GetCOREInterface()->ProgressStart(_M("Mesh Distortion Building"), TRUE, ProgressNoop, nullptr);
        GetCOREInterface()->ProgressUpdate(0, TRUE, nullptr);
    }
    ~MetricProgress() { GetCOREInterface()->ProgressEnd(); }
    MetricProgress(const MetricProgress&) = delete;
    MetricProgress& operator=(const MetricProgress&) = delete;

    void Update(int percent) { GetCOREInterface()->ProgressUpdate(percent, TRUE, nullptr); }
};

// The direction loop's per-node planes (N x N floats each, in the grid's layout) and the stretch
// grids of the directions in flight.
struct DirectionPlanes {
    std::vector<Point2> directions;  // probe direction k at index k
    float* tensor[4] = {};           // the tensors' r0.x, r0.y, r1.x, r1.y
    float* first = nullptr;          // the slope-limited length along the first direction
    float* secondX = nullptr;        // the second row so far
    float* secondY = nullptr;
    std::vector<float*> grids;       // stretch grid of the batch's direction g at index g
};

// Directions first .. first + count - 1, their stretch grids in grids 0 .. count - 1.
struct DirectionBatch {
    int first = 0;
    int count = 0;
};

// One trip over rows of the grid. Each node, in this order: its tensor (on the first trip); the
// second row's updates from the limited stretch grids of the batch before, in direction order; the
// new batch's stretch values. The last trip writes the metric instead. Every node's arithmetic is
// that of one direction after the other, so the rows may be shared among threads in any way.
struct MetricPass {
    MetricPass(const SurfaceBuilder* b, DirectionPlanes* p, Matrix2x2 flatTensor)
        : builder(b), planes(p), flat(flatTensor), wide(HasWideLanes()) {}

    const SurfaceBuilder* builder;
    DirectionPlanes* planes;
    Matrix2x2 flat;
    bool wide;
    bool tensorRows = false;
    DirectionBatch taken;
    DirectionBatch fill;
    Matrix2x2* out = nullptr;

    void Rows(int y0, int y1) const {
        const int n = builder->nodeCount;
        for (int iy = y0; iy < y1; ++iy) {
            const size_t begin = static_cast<size_t>(iy) * n, end = begin + n;
            if (tensorRows) TensorRow(iy);
            for (int g = 0; g < taken.count; ++g) Take(taken.first + g, planes->grids[g], begin, end);
            for (int g = 0; g < fill.count; ++g)
                Fill(planes->directions[fill.first + g], planes->grids[g], begin, end);
            if (out) Write(begin, end);
        }
    }

private:
    // Border nodes keep the flat tensor.
    void TensorRow(int iy) const {
        const int n = builder->nodeCount;
        float* const* t = planes->tensor;
        const size_t base = static_cast<size_t>(iy) * n;
        auto flatNode = [&](size_t i) {
            t[0][i] = flat.r0.x;
            t[1][i] = flat.r0.y;
            t[2][i] = flat.r1.x;
            t[3][i] = flat.r1.y;
        };
        if (iy < 1 || iy > n - 2) {
            for (int ix = 0; ix < n; ++ix) flatNode(base + ix);
            return;
        }
        flatNode(base);
        flatNode(base + n - 1);
        const float* row = builder->heights + base - 1;
        const size_t begin = 1, end = static_cast<size_t>(n) - 1;
        RUN_LANE_SPAN(wide, CurvatureSpan, row, static_cast<size_t>(n), builder->cell, t, base);
    }

    void Fill(Point2 dir, float* grid, size_t begin, size_t end) const {
        const float* const* t = planes->tensor;
        RUN_LANE_SPAN(wide, StretchSpan, t, dir, grid);
    }

    // The first direction sets both rows; every later one replaces the second row when its edge
    // reaches farther in y.
    void Take(int k, const float* VECTOR_RESTRICT grid, size_t begin, size_t end) const {
        const Point2 dir = planes->directions[k];
        float* VECTOR_RESTRICT sx = planes->secondX;
        float* VECTOR_RESTRICT sy = planes->secondY;
        if (k == 0) {
            float* VECTOR_RESTRICT first = planes->first;
            for (size_t i = begin; i < end; ++i) {
                first[i] = grid[i];
                sx[i] = dir.x * grid[i];
                sy[i] = dir.y * grid[i];
            }
            return;
        }
        RUN_LANE_SPAN(wide, TakeFartherSpan, grid, dir, sx, sy);
    }

    void Write(size_t begin, size_t end) const {
        const Point2 dir = planes->directions[0];
        for (size_t i = begin; i < end; ++i)
            out[i] = Matrix2x2(dir * planes->first[i], Point2(planes->secondX[i], planes->secondY[i]));
    }
};

}  // namespace

const std::array<Point2, 8> StretchDirections = MakeStretchDirections();

void ClampStretch(Matrix2x2& m, float maxLength) {
    ClampStretchLanes(m.r0.x, m.r0.y, m.r1.x, m.r1.y, maxLength);
}

void SurfaceBuilder::NodeCurvature(int ix, int iy, Matrix2x2& out) const {
    const float* row = heights + static_cast<size_t>(iy) * nodeCount + ix - 1;
    float t[4];
    CurvatureLanes(row - nodeCount, row, row + nodeCount, cell, t);
    out = Matrix2x2(Point2(t[0], t[1]), Point2(t[2], t[3]));
}

bool SurfaceBuilder::BuildMetric() {
    const int n = nodeCount;
    const float maxLength = static_cast<float>(n) * cell * MaxLengthFactor;
    const float step = cell * SlopeLimitFactor;
    const size_t count = static_cast<size_t>(n) * n;
    const int threads = std::max(1, threadCount);

    MetricProgress progress;
    DirectionPlanes planes;
    planes.directions.push_back(Point2(1.0f, 0.0f));
    for (int k = 1; k < static_cast<int>(MetricDirectionCount); ++k)
        planes.directions.push_back(ProbeDirection(k));
    std::unique_ptr<float[]> tensor = NewArrayNoThrow<float>(4 * count);
    const std::unique_ptr<float[]> rows = NewArrayNoThrow<float>(3 * count);
    if (!tensor || !rows) return false;
    // A grid for each thread, or as many as can be had: fewer only means fewer directions at once.
    // The directions are then dealt out in batches of equal size, so no round of slope limits leaves
    // most threads idle.
    const int directionCount = static_cast<int>(planes.directions.size());
    const int rounds = (directionCount + threads - 1) / threads;
    const int wanted = (directionCount + rounds - 1) / rounds;
    std::vector<std::unique_ptr<float[]>> grids;
    while (static_cast<int>(grids.size()) < wanted) {
        std::unique_ptr<float[]> grid = NewArrayNoThrow<float>(count);
        if (!grid) break;
        grids.push_back(std::move(grid));
    }
    if (grids.empty()) return false;
    for (int p = 0; p < 4; ++p) planes.tensor[p] = tensor.get() + p * count;
    planes.first = rows.get();
    planes.secondX = rows.get() + count;
    planes.secondY = rows.get() + 2 * count;
    for (const std::unique_ptr<float[]>& grid : grids) planes.grids.push_back(grid.get());

    const int batch = static_cast<int>(grids.size());
    const Matrix2x2 flat(Point2(1.0f / maxLength, 0.0f), Point2(0.0f, 1.0f / maxLength));
    MetricPass pass(this, &planes, flat);
    for (int first = 0; first < directionCount; first += batch) {
        for (int k = std::max(first, 1); k < std::min(first + batch, directionCount); ++k)
            progress.Update(k * 100 / 32);
        pass.tensorRows = first == 0;
        pass.taken = pass.fill;
        pass.fill = {first, std::min(batch, directionCount - first)};
        ParallelRows(threads, n, [&pass](int y0, int y1) { pass.Rows(y0, y1); }, kMinPassRows);
        ParallelRows(threads, pass.fill.count, [&](int g0, int g1) {
            for (int g = g0; g < g1; ++g) LimitSlopeGrid(n, step, planes.grids[g]);
        });
    }
    tensor.reset();
    pass.tensorRows = false;
    pass.taken = pass.fill;
    pass.fill = {};
    pass.out = NewArrayNoThrow<Matrix2x2>(count).release();
    if (!pass.out) return false;
    ParallelRows(threads, n, [&pass](int y0, int y1) { pass.Rows(y0, y1); }, kMinPassRows);
    metric = pass.out;
    return true;
}

void SurfaceBuilder::MetricAt(Point2 point, Matrix2x2& outMetric, int& outId) const {
    const Point2 q = (point - origin) / cell;
    const int node = ClampedNode(q.y, nodeCount) * nodeCount + ClampedNode(q.x, nodeCount);
    outMetric = metric[node];
    outId = ids[node];
}
