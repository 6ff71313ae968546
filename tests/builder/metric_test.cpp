// The curvature metric: the probe table, the stretch clamp, the per-node tensor, the slope-limited
// edge lengths and the lookup of a point's node.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "builder/metric.h"
#include "builder/surface_builder.h"
#include "builder/synthetic_terrain.h"
#include "host_interface.h"

namespace {

void ExpectMatrixNear(const Matrix2x2& m, Point2 r0, Point2 r1, float tolerance) {
    EXPECT_NEAR(m.r0.x, r0.x, tolerance);
    EXPECT_NEAR(m.r0.y, r0.y, tolerance);
    EXPECT_NEAR(m.r1.x, r1.x, tolerance);
    EXPECT_NEAR(m.r1.y, r1.y, tolerance);
}

TEST(StretchDirections, AreEighthsOfAHalfTurnInSinglePrecision) {
    const float angles[8] = {0.0f, 0.39269909f, 0.78539819f, 1.1780972f,
                             1.5707964f, 1.9634955f, 2.3561945f, 2.7488937f};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(StretchDirections[k].x, std::cos(angles[k]));
        EXPECT_EQ(StretchDirections[k].y, std::sin(angles[k]));
    }
}

TEST(ClampStretch, TurnsTheLongestProbeIntoTheSecondRow) {
    struct Case {
        const char* why;
        Matrix2x2 m;
        float maxLength;
        Point2 r0, r1;
    };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {"zero matrix: direction (0, 1), both lengths 0", {}, 10.0f, {0.0f, 0.0f}, {0.0f, 0.0f}},
        {"diagonal 4, 1: x wins with 4, minor 1", {{4, 0}, {0, 1}}, 100.0f, {0, 1}, {2, 0}},
        {"both lengths clamped", {{4, 0}, {0, 1}}, 0.5f, {0, 0.5f}, {0.5f, 0}},
        {"identity: the tie goes to the first probe", {{1, 0}, {0, 1}}, 100.0f, {0, 1}, {1, 0}},
        {"diagonal 1, 4: y wins", {{1, 0}, {0, 4}}, 100.0f, {-1, 0}, {0, 2}},
        {"eigenvalues 3 and 1 on the diagonals", {{2, 1}, {1, 2}}, 100.0f, {-s, s},
         {std::sqrt(3.0f) * s, std::sqrt(3.0f) * s}},
        {"a reflection keeps the size of its determinant", {{0, 1}, {1, 0}}, 100.0f, {-1, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Matrix2x2 m = c.m;
        ClampStretch(m, c.maxLength);
        ExpectMatrixNear(m, c.r0, c.r1, 1e-6f);
    }
}

TEST(Matrix2x2, InverseTransposeAndRowProducts) {
    const Matrix2x2 m({2, 1}, {1, 3});
    const Matrix2x2 inv = m.Inverse();
    ExpectMatrixNear(inv, {0.6f, -0.2f}, {-0.2f, 0.4f}, 1e-7f);
    const Point2 v(1, 2);
    EXPECT_EQ(v * m, Point2(4, 7));
    EXPECT_EQ(m * v, v * m);
    const Point2 back = (v * m) * inv;
    EXPECT_NEAR(back.x, 1.0f, 1e-6f);
    EXPECT_NEAR(back.y, 2.0f, 1e-6f);
    ExpectMatrixNear(Matrix2x2({1, 2}, {3, 4}).Transpose(), {1, 3}, {2, 4}, 0.0f);
}

class MetricTest : public ::testing::Test {
protected:
    SurfaceBuilder builder;
};

// The tensor of a node on the parabola h = a (x - 2)^2 (cell 1, crest at node 2): the second difference
// sums three rows to 6a, the slope there is zero, so only the x entry is left before the clamp.
TEST_F(MetricTest, NodeCurvatureOfAParabolaAndOfPlanes) {
    struct Case {
        const char* why;
        synthetic::HeightFunction height;
        float expected;  // the tensor's only non-zero entry, rows (0, e) and (0, 0)
    };
    const float scale = SurfaceBuilder::CurvatureScale * SurfaceBuilder::MixedCurvatureScale;
    const Case cases[] = {
        {"flat", [](float, float) { return 5.0f; }, 0.0f},
        {"inclined plane", [](float x, float y) { return 0.25f * x - 0.75f * y + 2.0f; }, 0.0f},
        {"gentle parabola", [](float x, float) { return 0.25f * (x - 2) * (x - 2); }, std::sqrt(1.5f / scale)},
        {"sharp parabola, clamped to 1 / cell", [](float x, float) { return 100.0f * (x - 2) * (x - 2); }, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SurfaceBuilder b;
        synthetic::FillGrid(b, 5, 1.0f, {-7, 3}, c.height);
        Matrix2x2 out;
        b.NodeCurvature(2, 2, out);
        ExpectMatrixNear(out, {0, c.expected}, {0, 0}, 1e-6f);
    }
}

// On h = a x^2 + m x y + p x + q y every stencil of the tensor is exact: the gradient is
// (2 a x + m y + p, m x + q), the second differences along x sum three columns to 6 a, along y to 0,
// and the mixed one is 4 m. Each node's tensor is the clamped stretch of those, scaled as the
// metric scales them, the slope factor shrinking them where the relief is steep.
TEST_F(MetricTest, NodeCurvatureOfASlopedSaddleFollowsItsDerivatives) {
    const double a = 0.3, m = 0.8, p = 0.4, q = -0.6;
    const float cell = 0.5f;
    const int n = 7;
    synthetic::FillGrid(builder, n, cell, {-3, 2}, [&](float x, float y) {
        return static_cast<float>(a * x * x + m * x * y + p * x + q * y);
    });
    const double curvatureScale = SurfaceBuilder::CurvatureScale;
    const double mixedScale = SurfaceBuilder::MixedCurvatureScale;
    for (int iy = 1; iy <= n - 2; ++iy) {
        for (int ix = 1; ix <= n - 2; ++ix) {
            SCOPED_TRACE(testing::Message() << "node " << ix << ", " << iy);
            const double x = cell * ix, y = cell * iy;
            const double gx = 2 * a * x + m * y + p, gy = m * x + q;
            const double slope = std::sqrt(1 / (gx * gx + gy * gy + 1));
            const double f = cell * mixedScale;
            const float hxx = static_cast<float>(6 * a / curvatureScale * slope / f);
            const float hxy = static_cast<float>(4 * m / mixedScale * slope / f);
            Matrix2x2 expected({hxx, hxy}, {hxy, 0.0f});
            ClampStretch(expected, 1.0f / cell);
            expected = expected.Transpose();
            Matrix2x2 out;
            builder.NodeCurvature(ix, iy, out);
            ExpectMatrixNear(out, expected.r0, expected.r1, 1e-4f);
        }
    }
}

// Flat relief has no curvature: every length comes from the border's largest length, growing by
// the slope limit once per grid step inward, the same in every probed direction.
TEST_F(MetricTest, FlatGridGrowsLengthsFromTheBorderByTheSlopeLimit) {
    const int n = 9;
    const float cell = 2.0f;
    synthetic::FillGrid(builder, n, cell, {0, 0}, [](float, float) { return 1.0f; });
    ASSERT_TRUE(builder.BuildMetric());
    const float a = static_cast<float>(n) * cell * SurfaceBuilder::MaxLengthFactor;
    const float step = cell * SurfaceBuilder::SlopeLimitFactor;
    for (int iy = 0; iy < n; ++iy) {
        for (int ix = 0; ix < n; ++ix) {
            SCOPED_TRACE(testing::Message() << "node " << ix << ", " << iy);
            const int d = std::min(std::min(ix, iy), std::min(n - 1 - ix, n - 1 - iy));
            float expected = 1.0f / (1.0f / a);
            for (int k = 0; k < d; ++k) expected += step;
            const Matrix2x2& m = builder.metric[iy * n + ix];
            EXPECT_FLOAT_EQ(m.r0.x, expected);
            EXPECT_EQ(m.r0.y, 0.0f);
            // The y-farthest probe is the quarter turn.
            EXPECT_NEAR(m.r1.y, expected, expected * 1e-6f);
            EXPECT_NEAR(m.r1.x, 0.0f, expected * 1e-6f);
        }
    }
}

// However sharp the relief, no edge is shorter than a cell (or the largest length, where that is
// shorter) and no metric is singular.
TEST_F(MetricTest, RoughGridKeepsEdgesAtLeastACellAndTheMetricInvertible) {
    const int n = 17;
    synthetic::FillGrid(builder, n, 0.5f, {0, 0}, [](float x, float y) {
        return 40.0f * std::sin(7.0f * x) * std::cos(5.0f * y) + ((static_cast<int>(x * 2) % 3 == 0) ? 9.0f : 0.0f);
    });
    ASSERT_TRUE(builder.BuildMetric());
    const float shortest = std::min(0.5f, n * 0.5f * SurfaceBuilder::MaxLengthFactor) * (1 - 1e-6f);
    for (int i = 0; i < n * n; ++i) {
        const Matrix2x2& m = builder.metric[i];
        EXPECT_GE(m.r0.x, shortest) << i;
        EXPECT_GE(m.r1.Length(), shortest) << i;
        EXPECT_GT(m.r0.x * m.r1.y - m.r0.y * m.r1.x, 0.0f) << i;
    }
}

TEST_F(MetricTest, ReportsItsProgressPerProbedDirection) {
    std::vector<ProgressEvent> events;
    TheHost().Progress().SetListener([&](const ProgressEvent& e) { events.push_back(e); });
    synthetic::FillGrid(builder, 5, 1.0f, {0, 0}, [](float x, float y) { return x * y; });
    ASSERT_TRUE(builder.BuildMetric());
    TheHost().Progress().SetListener(nullptr);

    const int directions = static_cast<int>(SurfaceBuilder::MetricDirectionCount);
    ASSERT_EQ(events.size(), static_cast<size_t>(directions + 2));
    EXPECT_EQ(events.front().kind, ProgressEvent::Start);
    EXPECT_EQ(events.front().title, MSTR(_M("Mesh Distortion Building")));
    for (int k = 0; k < directions; ++k) {
        EXPECT_EQ(events[k + 1].kind, ProgressEvent::Update);
        EXPECT_EQ(events[k + 1].percent, k * 100 / 32);
    }
    EXPECT_EQ(events.back().kind, ProgressEvent::End);
}

TEST_F(MetricTest, MetricAtTruncatesAndClampsToTheNearestNode) {
    const int n = 4;
    const float cell = 2.0f;
    const Point2 origin(10, 20);
    synthetic::FillGrid(builder, n, cell, origin, [](float, float) { return 0.0f; });
    builder.metric = new Matrix2x2[n * n];
    for (int i = 0; i < n * n; ++i) {
        builder.metric[i] = Matrix2x2({static_cast<float>(i), 0}, {0, 1});
        builder.ids[i] = 100 + i;
    }
    struct Case {
        const char* why;
        Point2 point;
        int ix, iy;
    };
    const Case cases[] = {
        {"origin", origin, 0, 0},
        {"0.9 into node 1, 2", origin + Point2(1.9f, 2.9f) * cell, 1, 2},
        {"left of and below the origin", origin - Point2(0.5f, 7.0f), 0, 0},
        {"half a cell left of the origin truncates toward zero", origin - Point2(1, 0), 0, 0},
        {"on the last node", origin + Point2(3, 3) * cell, 3, 3},
        {"beyond the far edge", origin + Point2(4.5f, 100.0f) * cell, 3, 3},
        {"far beyond int range", Point2(1e30f, -1e30f), 3, 0},
        {"not a number", Point2(NAN, 21.0f), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Matrix2x2 m;
        int id = 0;
        builder.MetricAt(c.point, m, id);
        const int node = c.iy * n + c.ix;
        EXPECT_EQ(m.r0.x, static_cast<float>(node));
        EXPECT_EQ(id, 100 + node);
    }
}

}  // namespace
