#include "builder/triangle_locator.h"

#include <algorithm>
#include <cmath>

namespace {

// Far more than the few units in the last place that the parity test can stray by.
constexpr float kWidening = 1e-5f;
// About as many buckets as triangles, within bounds that keep the bucket table small.
constexpr int kMaxSide = 1024;

}  // namespace

TriangleLocator::TriangleLocator(const MesherPoint* pts, const MesherTriangle* tris, int triangleCount)
    : points(pts), triangles(tris) {
    // Each box is widened once and read by all three passes below.
    std::vector<FBox2> boxes(triangleCount);
    for (int t = 0; t < triangleCount; ++t) {
        boxes[t] = Widened(t);
        bounds += boxes[t].pmin;
        bounds += boxes[t].pmax;
    }
    side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(triangleCount))), 1, kMaxSide);
    cellWidth = std::max((bounds.pmax.x - bounds.pmin.x) / static_cast<float>(side), 1e-30f);
    cellHeight = std::max((bounds.pmax.y - bounds.pmin.y) / static_cast<float>(side), 1e-30f);

    // Counted first, then filled in triangle order, so each bucket lists its triangles ascending.
    bucketStart.assign(static_cast<size_t>(side) * side + 1, 0);
    auto forCells = [&](int t, auto&& visit) {
        const FBox2& box = boxes[t];
        for (int r = Row(box.pmin.y); r <= Row(box.pmax.y); ++r)
            for (int c = Column(box.pmin.x); c <= Column(box.pmax.x); ++c) visit(r * side + c);
    };
    for (int t = 0; t < triangleCount; ++t) forCells(t, [&](int cell) { ++bucketStart[cell + 1]; });
    for (size_t i = 1; i < bucketStart.size(); ++i) bucketStart[i] += bucketStart[i - 1];
    entries.resize(bucketStart.back());
    std::vector<int> filled(bucketStart.begin(), bucketStart.end() - 1);
    for (int t = 0; t < triangleCount; ++t) forCells(t, [&](int cell) { entries[filled[cell]++] = t; });
}

FBox2 TriangleLocator::Widened(int t) const {
    const MesherTriangle& tri = triangles[t];
    FBox2 box;
    box += points[tri.a].position;
    box += points[tri.b].position;
    box += points[tri.c].position;
    const float size = std::max({std::fabs(box.pmin.x), std::fabs(box.pmax.x), std::fabs(box.pmin.y),
                                 std::fabs(box.pmax.y), box.pmax.x - box.pmin.x, box.pmax.y - box.pmin.y});
    const float margin = kWidening * (1.0f + size);
    box.pmin -= Point2(margin, margin);
    box.pmax += Point2(margin, margin);
    return box;
}

// Both are monotonic in the coordinate, so a box's first and last cells bound the cells of its points.
int TriangleLocator::Column(float x) const {
    return std::clamp(static_cast<int>((x - bounds.pmin.x) / cellWidth), 0, side - 1);
}

int TriangleLocator::Row(float y) const {
    return std::clamp(static_cast<int>((y - bounds.pmin.y) / cellHeight), 0, side - 1);
}

int TriangleLocator::FirstHolding(Point2 p) const {
    if (!bounds.Contains(p)) return -1;
    const int cell = Row(p.y) * side + Column(p.x);
    for (int i = bucketStart[cell]; i < bucketStart[cell + 1]; ++i) {
        const MesherTriangle& tri = triangles[entries[i]];
        const Point2 ring[3] = {points[tri.a].position, points[tri.b].position, points[tri.c].position};
        if (PointInPolygon(p, ring, 3)) return entries[i];
    }
    return -1;
}
