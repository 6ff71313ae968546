// The curvature metric's per-node arithmetic, written once for lanes of nodes: V is a float,
// FloatLanes or WideLanes (builder/vector_code.h), and every lane gets the bits the float form gives
// its node. No include guard: metric_lanes.h includes it twice, the second time for wide lanes.
#include "builder/metric.h"
#include "builder/surface_builder.h"
#include "builder/vector_code.h"

// ClampStretch of lanes of matrices.
template <class V>
void ClampStretchLanes(V& r0x, V& r0y, V& r1x, V& r1y, float maxLength) {
    const V zero = SplatLanes(V{}, 0.0f);
    const V det = FabsLanes(r1y * r0x - r1x * r0y);
    V bestX = zero, bestY = zero, bestSquared = zero;
    for (const Point2& direction : StretchDirections) {
        const V x = r0x * direction.x + r1x * direction.y;
        const V y = r0y * direction.x + r1y * direction.y;
        const V squared = x * x + y * y;
        const auto longer = squared > bestSquared;
        bestSquared = longer ? squared : bestSquared;
        bestX = longer ? x : bestX;
        bestY = longer ? y : bestY;
    }
    const V major = SqrtLanes(bestSquared);
    const auto bends = major > zero;
    const V dirX = bends ? bestX / major : zero;
    const V dirY = bends ? bestY / major : SplatLanes(V{}, 1.0f);
    const V minor = bends ? det / major : zero;
    const V limit = SplatLanes(V{}, maxLength);
    const V root1 = SqrtLanes(major);
    const V root2 = SqrtLanes(minor);
    const V l1 = limit < root1 ? limit : root1;
    const V l2 = limit < root2 ? limit : root2;
    r0x = -dirY * l2;
    r0y = dirX * l2;
    r1x = dirX * l1;
    r1y = dirY * l1;
}

// The curvature tensors of lanes of neighbouring nodes, from the heights of the rows below, at and
// above them, each pointer at the column left of the first node; t receives the rows of the
// transposed clamped matrix (r0.x, r0.y, r1.x, r1.y).
template <class V>
void CurvatureLanes(const float* below, const float* at, const float* above, float c, V (&t)[4]) {
    V h[3][3];  // h[dy + 1][dx + 1]
    const float* rows[3] = {below, at, above};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) LoadLanes(rows[r] + k, h[r][k]);
    auto column = [&](int k) { return h[0][k] + h[1][k] + h[2][k]; };
    auto row = [&](int r) { return h[r][0] + h[r][1] + h[r][2]; };

    const V gy = (h[2][0] + h[2][1] + h[2][2] - h[0][0] - h[0][1] - h[0][2]) / c / 6.0f;
    const V gx = (h[0][2] + h[1][2] + h[2][2] - h[0][0] - h[1][0] - h[2][0]) / c / 6.0f;
    const V s = SqrtLanes(1.0f / (gx * gx + gy * gy + 1.0f));

    const float c2 = c * c;
    const V hxx = ((column(0) + column(2)) - 2.0f * column(1)) / c2 / SurfaceBuilder::CurvatureScale * s;
    const V hyy = ((row(0) + row(2)) - 2.0f * row(1)) / c2 / SurfaceBuilder::CurvatureScale * s;
    const V hxy = (h[2][2] - h[2][0] + h[0][0] - h[0][2]) / c2 / SurfaceBuilder::MixedCurvatureScale * s;

    const float f = c * SurfaceBuilder::MixedCurvatureScale;
    V r0x = hxx / f, r0y = hxy / f, r1x = hxy / f, r1y = hyy / f;
    ClampStretchLanes(r0x, r0y, r1x, r1y, 1.0f / c);
    t[0] = r0x;
    t[1] = r1x;
    t[2] = r0y;
    t[3] = r1y;
}

// Edge length along dir of lanes of tensors: the reciprocal of the tensor's image of dir (infinite
// where the relief does not bend along dir).
template <class V>
V StretchLanes(V r0x, V r0y, V r1x, V r1y, Point2 dir) {
    const V x = r0x * dir.x + r1x * dir.y;
    const V y = r0y * dir.x + r1y * dir.y;
    return 1.0f / SqrtLanes(x * x + y * y);
}

// The lanes where the edge of length s along dir reaches farther in y than the second metric row.
template <class V>
auto FartherLanes(V s, Point2 dir, V y) {
    return y < s * dir.y;
}

// The second metric row (x, y) becomes the edge of length s along dir where that reaches farther in y.
template <class V>
void TakeFartherLanes(V s, Point2 dir, V& x, V& y) {
    const auto farther = (FartherLanes)(s, dir, y);
    x = farther ? dir.x * s : x;
    y = farther ? dir.y * s : y;
}

// Loops over the nodes of a row from i on in whole lanes of V, while they fit; each returns the
// node where it stopped, for narrower lanes to finish the row. A call whose arguments include a
// Point2 names its function in parentheses, so that it is the one of this copy of the header and
// not found again in the other through the argument's namespace.

// Tensors of nodes i .. end - 1 of the row at `at` (heights, pointing at the column left of node 0,
// with the rows below and above n floats away), into the planes t from index `base` on.
template <class V>
size_t CurvatureSpan(const float* at, size_t n, float c, float* const* t, size_t base, size_t i, size_t end) {
    for (; i + sizeof(V) / sizeof(float) <= end; i += sizeof(V) / sizeof(float)) {
        V m[4];
        CurvatureLanes(at - n + i, at + i, at + n + i, c, m);
        for (int p = 0; p < 4; ++p) StoreLanes(t[p] + base + i, m[p]);
    }
    return i;
}

// Stretch values along dir of the tensors in the planes t, into grid.
template <class V>
size_t StretchSpan(const float* const* t, Point2 dir, float* grid, size_t i, size_t end) {
    for (; i + sizeof(V) / sizeof(float) <= end; i += sizeof(V) / sizeof(float)) {
        V r0x, r0y, r1x, r1y;
        LoadLanes(t[0] + i, r0x);
        LoadLanes(t[1] + i, r0y);
        LoadLanes(t[2] + i, r1x);
        LoadLanes(t[3] + i, r1y);
        StoreLanes(grid + i, (StretchLanes)(r0x, r0y, r1x, r1y, dir));
    }
    return i;
}

// The second rows (sx, sy) take the edges of the limited stretch grid along dir where they reach
// farther in y.
template <class V>
size_t TakeFartherSpan(const float* grid, Point2 dir, float* sx, float* sy, size_t i, size_t end) {
    for (; i + sizeof(V) / sizeof(float) <= end; i += sizeof(V) / sizeof(float)) {
        V s, x, y;
        LoadLanes(grid + i, s);
        LoadLanes(sy + i, y);
        // Most nodes keep their second row from one direction to the next: their rows are then not
        // read in full nor written, and their cache lines stay clean.
        if (!AnyLanes((FartherLanes)(s, dir, y))) continue;
        LoadLanes(sx + i, x);
        (TakeFartherLanes)(s, dir, x, y);
        StoreLanes(sx + i, x);
        StoreLanes(sy + i, y);
    }
    return i;
}
