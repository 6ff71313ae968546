#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "builder/grid_helpers.h"
#include "builder/triangle_locator.h"

namespace {

// The rule the locator stands in for: the first triangle in array order that holds p.
int FirstByScan(const std::vector<MesherPoint>& points, const std::vector<MesherTriangle>& triangles, Point2 p) {
    for (size_t t = 0; t < triangles.size(); ++t) {
        const MesherTriangle& tri = triangles[t];
        const Point2 ring[3] = {points[tri.a].position, points[tri.b].position, points[tri.c].position};
        if (PointInPolygon(p, ring, 3)) return static_cast<int>(t);
    }
    return -1;
}

// Overlapping, sliver and collinear triangles on a coarse lattice, so that many queries fall in
// several triangles at once or exactly on their edges and corners; the queries mix lattice points,
// half steps and points anywhere, within the triangles' reach and beyond it.
TEST(TriangleLocator, AnswersAsTheScanDoes) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        const float step = round % 2 ? 0.1f : 3.0f;
        const Point2 offset(round % 3 ? 0.0f : 1000.0f, round % 5 ? 0.0f : -250.0f);
        std::uniform_int_distribution<int> lattice(0, 8);
        std::vector<MesherPoint> points;
        for (int i = 0; i < 30; ++i)
            points.emplace_back(Point2(offset.x + step * lattice(random), offset.y + step * lattice(random)));
        std::uniform_int_distribution<int> corner(0, static_cast<int>(points.size()) - 1);
        std::vector<MesherTriangle> triangles;
        const int count = 1 + round * 3;
        for (int t = 0; t < count; ++t) triangles.emplace_back(corner(random), corner(random), corner(random), t + 1);

        const TriangleLocator locator(points.data(), triangles.data(), static_cast<int>(triangles.size()));
        std::uniform_int_distribution<int> query(-2, 18);
        std::uniform_real_distribution<float> anywhere(-2.0f, 10.0f);
        for (int q = 0; q < 400; ++q) {
            const Point2 p = q % 2 ? Point2(offset.x + step * 0.5f * query(random), offset.y + step * 0.5f * query(random))
                                   : Point2(offset.x + step * anywhere(random), offset.y + step * anywhere(random));
            ASSERT_EQ(locator.FirstHolding(p), FirstByScan(points, triangles, p))
                << "round " << round << " at " << p.x << ", " << p.y;
        }
        // Every corner of every triangle, where the ties between neighbours are closest.
        for (const MesherPoint& point : points)
            ASSERT_EQ(locator.FirstHolding(point.position), FirstByScan(points, triangles, point.position)) << round;
    }
}

TEST(TriangleLocator, NoTriangleHoldsNothing) {
    const std::vector<MesherPoint> points;
    const TriangleLocator locator(points.data(), nullptr, 0);
    EXPECT_EQ(locator.FirstHolding(Point2(0.0f, 0.0f)), -1);
}

}  // namespace
