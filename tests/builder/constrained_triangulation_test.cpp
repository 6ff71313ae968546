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

}  // namespace
