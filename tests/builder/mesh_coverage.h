#pragma once
// How well a grown point and triangle set covers the builder's grid square: a lattice over the
// square, each point tested against the triangles near it.
#include <algorithm>
#include <vector>

#include "builder/surface_builder.h"

namespace synthetic {

// Twice the signed area of a, b, c: positive when they turn counter-clockwise.
inline double Cross(const Point2& a, const Point2& b, const Point2& c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

struct Coverage {
    int samples = 0;            // lattice points tested
    int missed = 0;             // of those, the ones no triangle covers
    std::vector<Point2> holes;  // missed points away from the corners (see MeasureCoverage)
};

// Tests a lattice of (2 * cells + 1)^2 points over the grid's square, cells capped at 256. Points
// beyond the square are never grown, so a front edge between a point beyond one side and a point
// beyond the next may cut a corner of the square, by up to about two of the border's edges
// (N * cell * MaxLengthFactor each); a missed point farther from the corners than that is a hole.
inline Coverage MeasureCoverage(const SurfaceBuilder& b) {
    const int n = b.nodeCount;
    const int buckets = std::min(n - 1, 256);
    const float span = b.cell * static_cast<float>(n - 1);
    const float bucketSize = span / static_cast<float>(buckets);
    const float chamfer = 2.0f * static_cast<float>(n) * b.cell * SurfaceBuilder::MaxLengthFactor;
    auto bucketOf = [&](float v, float o) { return std::clamp(static_cast<int>((v - o) / bucketSize), 0, buckets - 1); };
    auto corner = [&](const MesherTriangle& t, int k) { return b.points[k == 0 ? t.a : k == 1 ? t.b : t.c].position; };

    std::vector<std::vector<int>> grid(static_cast<size_t>(buckets) * buckets);
    for (int t = 0; t < b.triangleCount; ++t) {
        const MesherTriangle& tri = b.triangles[t];
        const Point2 p0 = corner(tri, 0), p1 = corner(tri, 1), p2 = corner(tri, 2);
        const int x0 = bucketOf(std::min({p0.x, p1.x, p2.x}), b.origin.x);
        const int x1 = bucketOf(std::max({p0.x, p1.x, p2.x}), b.origin.x);
        const int y0 = bucketOf(std::min({p0.y, p1.y, p2.y}), b.origin.y);
        const int y1 = bucketOf(std::max({p0.y, p1.y, p2.y}), b.origin.y);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) grid[y * buckets + x].push_back(t);
    }

    Coverage c;
    const int steps = 2 * buckets;
    for (int iy = 0; iy <= steps; ++iy) {
        for (int ix = 0; ix <= steps; ++ix) {
            const Point2 p = b.origin + Point2(static_cast<float>(ix), static_cast<float>(iy)) * (bucketSize * 0.5f);
            ++c.samples;
            const auto& list = grid[bucketOf(p.y, b.origin.y) * buckets + bucketOf(p.x, b.origin.x)];
            const bool covered = std::any_of(list.begin(), list.end(), [&](int t) {
                const MesherTriangle& tri = b.triangles[t];
                const Point2 p0 = corner(tri, 0), p1 = corner(tri, 1), p2 = corner(tri, 2);
                return Cross(p0, p1, p) >= 0 && Cross(p1, p2, p) >= 0 && Cross(p2, p0, p) >= 0;
            });
            if (covered) continue;
            ++c.missed;
            const float dx = std::min(p.x - b.origin.x, b.origin.x + span - p.x);
            const float dy = std::min(p.y - b.origin.y, b.origin.y + span - p.y);
            if (dx + dy > chamfer) c.holes.push_back(p);
        }
    }
    return c;
}

}  // namespace synthetic
