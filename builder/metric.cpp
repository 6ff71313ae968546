#include "builder/metric.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "builder/grid_helpers.h"
#include "builder/surface_builder.h"
#include "core_interface.h"
#include "no_throw.h"

namespace {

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

// Edge length along dir at every node: the reciprocal of the tensor's image of dir (infinite where
// the relief does not bend along dir), then limited so that lengths grow by at most step per node.
void FillStretch(const Matrix2x2* tensor, int n, float step, Point2 dir, float* stretch) {
    const int count = n * n;
    for (int i = 0; i < count; ++i) stretch[i] = 1.0f / Length(dir * tensor[i]);
    LimitSlopeGrid(n, step, stretch);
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

}  // namespace

const std::array<Point2, 8> StretchDirections = MakeStretchDirections();

void ClampStretch(Matrix2x2& m, float maxLength) {
    const float det = std::fabs(m.r1.y * m.r0.x - m.r1.x * m.r0.y);
    Point2 best;
    float bestSquared = 0.0f;
    for (const Point2& direction : StretchDirections) {
        const Point2 v = direction * m;
        const float squared = DotProd(v, v);
        if (squared > bestSquared) {
            bestSquared = squared;
            best = v;
        }
    }
    const float major = std::sqrt(bestSquared);
    Point2 dir(0.0f, 1.0f);
    float minor = 0.0f;
    if (major > 0.0f) {
        dir = best / major;
        minor = det / major;
    }
    const Point2 perp(-dir.y, dir.x);
    const float l1 = std::min(std::sqrt(major), maxLength);
    const float l2 = std::min(std::sqrt(minor), maxLength);
    m = Matrix2x2(perp * l2, dir * l1);
}

void SurfaceBuilder::NodeCurvature(int ix, int iy, Matrix2x2& out) const {
    const int n = nodeCount;
    auto h = [&](int dx, int dy) { return heights[(iy + dy) * n + ix + dx]; };
    auto column = [&](int dx) { return h(dx, -1) + h(dx, 0) + h(dx, 1); };
    auto row = [&](int dy) { return h(-1, dy) + h(0, dy) + h(1, dy); };
    const float c = cell;

    const float gy = (h(-1, 1) + h(0, 1) + h(1, 1) - h(-1, -1) - h(0, -1) - h(1, -1)) / c / 6.0f;
    const float gx = (h(1, -1) + h(1, 0) + h(1, 1) - h(-1, -1) - h(-1, 0) - h(-1, 1)) / c / 6.0f;
    const float s = std::sqrt(1.0f / (gx * gx + gy * gy + 1.0f));

    const float c2 = c * c;
    const float hxx = ((column(-1) + column(1)) - 2.0f * column(0)) / c2 / CurvatureScale * s;
    const float hyy = ((row(-1) + row(1)) - 2.0f * row(0)) / c2 / CurvatureScale * s;
    const float hxy = (h(1, 1) - h(-1, 1) + h(-1, -1) - h(1, -1)) / c2 / MixedCurvatureScale * s;

    const float f = c * MixedCurvatureScale;
    Matrix2x2 m(Point2(hxx / f, hxy / f), Point2(hxy / f, hyy / f));
    ClampStretch(m, 1.0f / c);
    out = m.Transpose();
}

bool SurfaceBuilder::BuildMetric() {
    const int n = nodeCount;
    const float maxLength = static_cast<float>(n) * cell * MaxLengthFactor;
    const float step = cell * SlopeLimitFactor;
    const int count = n * n;

    MetricProgress progress;
    const std::unique_ptr<Matrix2x2[]> tensor = NewArrayNoThrow<Matrix2x2>(count);
    const std::unique_ptr<float[]> stretch = NewArrayNoThrow<float>(count);
    std::unique_ptr<Matrix2x2[]> rows = NewArrayNoThrow<Matrix2x2>(count);
    if (!tensor || !stretch || !rows) return false;

    const Matrix2x2 flat(Point2(1.0f / maxLength, 0.0f), Point2(0.0f, 1.0f / maxLength));
    std::fill_n(tensor.get(), count, flat);
    for (int iy = 1; iy <= n - 2; ++iy) {
        for (int ix = 1; ix <= n - 2; ++ix) NodeCurvature(ix, iy, tensor[iy * n + ix]);
    }

    // The first row keeps the edge along x; the second takes, over all probed directions, the
    // edge reaching farthest in y.
    Point2 curDir(1.0f, 0.0f);
    FillStretch(tensor.get(), n, step, curDir, stretch.get());
    metric = rows.release();
    for (int i = 0; i < count; ++i) {
        const Point2 edge = curDir * stretch[i];
        metric[i] = Matrix2x2(edge, edge);
    }
    for (int k = 1; k < static_cast<int>(MetricDirectionCount); ++k) {
        progress.Update(k * 100 / 32);
        curDir = ProbeDirection(k);
        FillStretch(tensor.get(), n, step, curDir, stretch.get());
        for (int i = 0; i < count; ++i) {
            if (metric[i].r1.y < stretch[i] * curDir.y) metric[i].r1 = curDir * stretch[i];
        }
    }
    return true;
}

void SurfaceBuilder::MetricAt(Point2 point, Matrix2x2& outMetric, int& outId) const {
    const Point2 q = (point - origin) / cell;
    const int node = ClampedNode(q.y, nodeCount) * nodeCount + ClampedNode(q.x, nodeCount);
    outMetric = metric[node];
    outId = ids[node];
}
