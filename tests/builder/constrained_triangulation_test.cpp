#include <gtest/gtest.h>

#include <cfenv>

#include "builder/constrained_triangulation.h"

namespace {

// The library sets the processor's floating-point control word for its exact arithmetic; a trap it
// left enabled would stop the process at the next division by zero anywhere in the host.
TEST(ConstrainedTriangulation, LeavesNoFloatingPointTrapEnabled) {
    ASSERT_EQ(fegetexcept(), 0);
    ConstrainedTriangulation tri(4, 0);
    ASSERT_TRUE(tri.Allocated());
    const Point2 corners[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) tri.SetPoint(i, corners[i]);
    tri.Run();
    EXPECT_GT(tri.TriangleCount(), 0);
    EXPECT_EQ(fegetexcept(), 0);
}

// Two segments a ten-thousandth apart across a unit square: the quality refinement would fill the
// strip between them with thousands of points. It stops at four times as many added points as it
// was handed (here 8), after doing at least the work of a pass that doubles them.
TEST(ConstrainedTriangulation, RefinementAddsAtMostFourTimesThePointsHandedOver) {
    const Point2 points[8] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f},
                              {0.1f, 0.5f}, {0.9f, 0.5f}, {0.1f, 0.5001f}, {0.9f, 0.5001f}};
    ConstrainedTriangulation tri(8, 2);
    ASSERT_TRUE(tri.Allocated());
    for (int i = 0; i < 8; ++i) tri.SetPoint(i, points[i]);
    tri.SetSegment(0, 4, 5, 0);
    tri.SetSegment(1, 6, 7, 1);
    ASSERT_TRUE(tri.Run());
    EXPECT_LE(tri.PointCount(), 8 + 4 * 8);
    EXPECT_GT(tri.PointCount(), 8 + 2 * 8);
}

}  // namespace
