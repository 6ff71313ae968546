// The advancing-front mesher: the start fan, front neighbours, the growth step's radius and tie
// rules, fans and merges, the record limits and array growth, and the label smoothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "builder/surface_builder.h"
#include "builder/synthetic_terrain.h"

namespace {

constexpr float kPi = 3.14159265f;

// A builder over the square [0, 8] x [0, 8] (N = 8, cell 1) whose metric is the identity, so the
// mesher's unit space is world space. The ID grid holds 5 at the centre node (4, 4), 1 elsewhere.
class MesherTest : public ::testing::Test {
protected:
    void SetUp() override {
        synthetic::FillGrid(b, 8, 1.0f, {0, 0}, [](float, float) { return 0.0f; },
                            [](float x, float y) { return x == 4.0f && y == 4.0f ? 5 : 1; });
        b.metric = new Matrix2x2[64];
        for (int i = 0; i < 64; ++i) b.metric[i] = Matrix2x2({1, 0}, {0, 1});
    }

    // Empty mesher arrays, the centre at the middle of the square, for hand-made fronts.
    void StartEmpty() {
        ASSERT_TRUE(b.InitFront());
        b.pointCount = 0;
        b.triangleCount = 0;
    }

    int Add(float x, float y) { return b.AddPoint({x, y}); }

    std::vector<int> Corners(int t) const { return {b.triangles[t].a, b.triangles[t].b, b.triangles[t].c}; }

    SurfaceBuilder b;
};

TEST_F(MesherTest, StartFanIsSixTrianglesOverAUnitRing) {
    ASSERT_TRUE(b.InitFront());
    EXPECT_EQ(b.centre, Point2(4, 4));
    ASSERT_EQ(b.pointCount, 1 + static_cast<int>(SurfaceBuilder::RingPointCount));
    EXPECT_EQ(b.points[0].position, b.centre);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const MesherPoint& p = b.points[i + 1];
        EXPECT_NEAR(p.position.x, 4.0f + std::cos(i * kPi / 3), 1e-6f);
        EXPECT_NEAR(p.position.y, 4.0f + std::sin(i * kPi / 3), 1e-6f);
        EXPECT_NEAR(p.distance, 1.0f, 1e-6f);
        EXPECT_TRUE(p.active);
    }
    ASSERT_EQ(b.triangleCount, 6);
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(Corners(t), (std::vector<int>{0, t + 1, (t + 1) % 6 + 1})) << t;
        EXPECT_EQ(b.triangles[t].label, 5) << t;
    }
    EXPECT_EQ(b.pointCapacity, 100);
    EXPECT_EQ(b.triangleCapacity, 100);
    EXPECT_EQ(b.frontStart, 0);
    EXPECT_EQ(b.radius, 0.0f);
}

TEST_F(MesherTest, FrontNeighboursOfTheStartFan) {
    ASSERT_TRUE(b.InitFront());
    int n1 = 0;
    int n2 = 0;
    EXPECT_FALSE(b.FindFrontNeighbours(0, n1, n2)) << "the centre is surrounded";
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(b.FindFrontNeighbours(i, n1, n2)) << i;
        EXPECT_EQ(n1, (i + 4) % 6 + 1) << i;
        EXPECT_EQ(n2, i % 6 + 1) << i;
    }
}

// The open angle at ring point 1 runs from point 6 to point 2: 4 pi / 3. With an identity metric
// its fan adds unit edges at equal steps from the direction of point 6.
TEST_F(MesherTest, GrowAroundRingPointFillsItsOpenAngle) {
    ASSERT_TRUE(b.InitFront());
    ASSERT_TRUE(b.GrowAroundPoint(1));
    const int count = static_cast<int>(4.0f / 3.0f * SurfaceBuilder::CurvatureScale + SurfaceBuilder::FanRoundingOffset);
    ASSERT_GE(count, 1);
    ASSERT_EQ(b.pointCount, 7 + count - 1);
    ASSERT_EQ(b.triangleCount, 6 + count);
    const Point2 v = b.points[1].position;
    for (int k = 1; k < count; ++k) {
        const float a = 4 * kPi / 3 + 4 * kPi / 3 * k / count;
        const Point2 p = b.points[6 + k].position;
        EXPECT_NEAR(p.x, v.x + std::cos(a), 1e-5f) << k;
        EXPECT_NEAR(p.y, v.y + std::sin(a), 1e-5f) << k;
    }
    std::vector<int> fan = {6};
    for (int k = 1; k < count; ++k) fan.push_back(6 + k);
    fan.push_back(2);
    for (int k = 0; k < count; ++k)
        EXPECT_EQ(Corners(6 + k), (std::vector<int>{1, fan[k], fan[k + 1]})) << k;
}

// Front edges longer than one unit are shortened before the fan: the edge toward the next
// neighbour by the tuning constants, the edge from the previous one by 0.6 and 0.4.
TEST_F(MesherTest, LongFrontEdgesAreShortened) {
    StartEmpty();
    const int v = Add(4, 4);
    const int n2 = Add(7, 4);                    // length 3 toward the next neighbour
    const int n1 = Add(4 - std::sqrt(3.0f), 5);  // length 2 from the previous one, at 150 degrees
    b.AddTriangle(v, n2, n1, 1);
    ASSERT_TRUE(b.GrowAroundPoint(v));
    const float l2 = 3.0f * SurfaceBuilder::EdgeShortenScale + SurfaceBuilder::EdgeShortenOffset;
    EXPECT_NEAR(b.points[n2].position.x, 4.0f + l2, 1e-5f);
    EXPECT_NEAR(b.points[n2].position.y, 4.0f, 1e-5f);
    EXPECT_NEAR(b.points[n2].distance, l2, 1e-5f);
    const float l1 = 2.0f * 0.6f + 0.4f;
    EXPECT_NEAR(b.points[n1].position.x, 4.0f - l1 * std::sqrt(3.0f) / 2, 1e-5f);
    EXPECT_NEAR(b.points[n1].position.y, 4.0f + l1 / 2, 1e-5f);
}

// A neighbour that was already picked (outside the domain) keeps its place: pulled inside, it would
// leave a gap at the border, since it is never grown again.
TEST_F(MesherTest, PickedNeighboursAreNotShortened) {
    StartEmpty();
    const int v = Add(4, 4);
    const int n2 = Add(7, 4);
    const int n1 = Add(4 - std::sqrt(3.0f), 5);
    b.AddTriangle(v, n2, n1, 1);
    b.points[n2].active = false;
    b.points[n1].active = false;
    ASSERT_TRUE(b.GrowAroundPoint(v));
    EXPECT_EQ(b.points[n2].position, Point2(7, 4));
    EXPECT_EQ(b.points[n1].position, Point2(4 - std::sqrt(3.0f), 5));
    EXPECT_GT(b.triangleCount, 1);
}

// A point with a single triangle whose angle there is a: its open angle is 2 pi - a. An open angle
// beyond the gap limit counts as negative; too small a count merges the neighbours instead.
TEST_F(MesherTest, OpenAngleGivesAFanOrAMerge) {
    for (const float degrees : {20.0f, 30.0f, 65.0f, 90.0f, 150.0f, 170.0f}) {
        SCOPED_TRACE(degrees);
        StartEmpty();
        const float a = degrees * kPi / 180;
        const int v = Add(4, 4);
        const int n2 = Add(5, 4);
        const int n1 = Add(4 + std::cos(a), 4 + std::sin(a));
        b.AddTriangle(v, n2, n1, 1);
        float gap = 2 * kPi - a;
        if (gap > SurfaceBuilder::GapAngleLimit / 3 * kPi) gap -= 2 * kPi;
        const int count = static_cast<int>(gap / kPi * SurfaceBuilder::CurvatureScale + SurfaceBuilder::FanRoundingOffset);
        ASSERT_TRUE(b.GrowAroundPoint(v));
        if (count < 1) {
            EXPECT_EQ(b.triangleCount, 1);
            EXPECT_FALSE(b.points[n2].active);
            EXPECT_EQ(b.triangles[0].c, n1) << "the triangle now uses the merged point";
            EXPECT_EQ(b.triangles[0].b, n1);
        } else {
            EXPECT_EQ(b.triangleCount, 1 + count);
            EXPECT_EQ(b.pointCount, 3 + count - 1);
        }
    }
}

// Points on the domain square's border are grown; points beyond it are left alone.
TEST_F(MesherTest, OnlyPointsInsideTheDomainSquareAreGrown) {
    struct Case {
        Point2 at;
        bool grown;
    };
    const Case cases[] = {{{0, 0}, true}, {{8, 8}, true}, {{0, 8}, true}, {{-0.001f, 3}, false},
                          {{3, 8.001f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        StartEmpty();
        const int v = Add(c.at.x, c.at.y);
        b.AddTriangle(v, Add(c.at.x + 0.5f, c.at.y), Add(c.at.x - 0.3f, c.at.y + 0.5f), 1);
        EXPECT_EQ(b.GrowAroundPoint(v), c.grown);
        if (!c.grown) {
            EXPECT_EQ(b.triangleCount, 1);
        }
    }
}

// Points placed outside the domain, so that picking one adds nothing to the mesh.
TEST_F(MesherTest, GrowStepPicksTheNearestActivePointAndStopsBehindTheRadius) {
    struct Case {
        const char* why;
        std::vector<float> distances;  // of points 0, 1, ...; negative: inactive
        float radius;
        bool grows;
        int picked;
        int frontStart;
    };
    const Case cases[] = {
        {"nearest at 6 behind radius 10 ends the growth", {-1, 6, 8}, 10, false, -1, 1},
        {"nearest at 7 is grown (10 <= 10.5)", {-1, 8, 7}, 10, true, 2, 1},
        {"equal distances: the lower index", {7, -1, 7, 7}, 0, true, 0, 0},
        {"inactive prefix moves the front start", {-1, -1, 9, -1, 3}, 2, true, 4, 2},
        {"no active point", {-1, -1}, 5, false, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        StartEmpty();
        for (float d : c.distances) {
            const int p = Add(-50, -50);
            b.points[p].distance = std::fabs(d);
            b.points[p].active = d >= 0;
        }
        b.radius = c.radius;
        EXPECT_EQ(b.GrowStep(), c.grows);
        EXPECT_EQ(b.frontStart, c.frontStart);
        EXPECT_EQ(b.pointCount, static_cast<int>(c.distances.size()));
        if (c.picked >= 0) {
            EXPECT_FALSE(b.points[c.picked].active);
            EXPECT_EQ(b.radius, c.distances[c.picked]);
            for (size_t i = 0; i < c.distances.size(); ++i) {
                if (static_cast<int>(i) == c.picked) continue;
                EXPECT_EQ(b.points[i].active, c.distances[i] >= 0) << i;
            }
        }
    }
}

TEST_F(MesherTest, MergePointsMovesTrianglesToTheKeptPoint) {
    StartEmpty();
    const int a = Add(0, 0);
    const int bb = Add(2, 0);
    const int top = Add(1, 1);
    const int bottom = Add(1, -1);
    b.AddTriangle(a, bottom, bb, 1);
    b.AddTriangle(a, bb, top, 1);
    b.AddTriangle(bb, bottom, Add(3, 0), 1);
    b.MergePoints(a, bb);
    EXPECT_EQ(b.points[a].position, Point2(1, 0));
    EXPECT_NEAR(b.points[a].distance, Length(Point2(1, 0) - b.centre), 1e-6f);
    EXPECT_FALSE(b.points[bb].active);
    EXPECT_TRUE(b.points[a].active);
    EXPECT_EQ(Corners(0), (std::vector<int>{a, bottom, a}));
    EXPECT_EQ(Corners(1), (std::vector<int>{a, a, top}));
    EXPECT_EQ(Corners(2), (std::vector<int>{a, bottom, 4}));
    ASSERT_EQ(b.points[a].incidentCount, 5);
    EXPECT_EQ(std::vector<int>(b.points[a].incident, b.points[a].incident + 5), (std::vector<int>{0, 1, 0, 1, 2}));
}

// A merge involving an already picked point keeps that point's place instead of the midpoint.
TEST_F(MesherTest, MergeKeepsThePlaceOfAPickedPoint) {
    struct Case {
        bool keptActive, mergedActive;
        Point2 expected;
    };
    const Case cases[] = {{true, true, {1, 0}}, {false, true, {0, 0}}, {true, false, {2, 0}}, {false, false, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keptActive << c.mergedActive);
        StartEmpty();
        const int a = Add(0, 0);
        const int m = Add(2, 0);
        b.points[a].active = c.keptActive;
        b.points[m].active = c.mergedActive;
        b.MergePoints(a, m);
        EXPECT_EQ(b.points[a].position, c.expected);
        EXPECT_EQ(b.points[a].active, c.keptActive);
        EXPECT_FALSE(b.points[m].active);
    }
}

// A point's own growth lists 17 triangles; a merge fills its list up to 32.
TEST_F(MesherTest, IncidentListsStopAtTheirLimits) {
    MesherPoint p({0, 0});
    for (int t = 0; t < 20; ++t) p.AddIncident(t);
    EXPECT_EQ(p.incidentCount, 17);
    EXPECT_EQ(p.incident[16], 16);

    StartEmpty();
    const int a = Add(0, 0);
    const int far = Add(1, 0);
    for (int k = 0; k < 4; ++k) {
        const int bk = Add(0, static_cast<float>(k + 1));
        for (int t = 0; t < 10; ++t) b.AddTriangle(a, far, bk, 1);
        if (k == 3) break;
        b.MergePoints(a, bk);
    }
    // a lists its first 10 triangles and each merge adds the merged point's 10, until all 32
    // slots are taken; a's own later triangles find its 17 registration slots full.
    EXPECT_EQ(b.points[a].incidentCount, 32);
    const int last = b.pointCount - 1;
    const int before = b.points[last].incidentCount;
    b.MergePoints(a, last);
    EXPECT_EQ(b.points[a].incidentCount, 32);
    for (int i = 0; i < before; ++i) EXPECT_EQ(b.triangles[b.points[last].incident[i]].c, a);
}

TEST_F(MesherTest, ArraysGrowByHalfTheirCapacityAndKeepTheirRecords) {
    StartEmpty();
    std::vector<int> capacities;
    for (int i = 0; i < 400; ++i) {
        Add(static_cast<float>(i), 0.5f);
        if (capacities.empty() || capacities.back() != b.pointCapacity) capacities.push_back(b.pointCapacity);
    }
    EXPECT_EQ(capacities, (std::vector<int>{100, 150, 225, 337, 505}));
    for (int i = 0; i < 400; ++i) ASSERT_EQ(b.points[i].position.x, static_cast<float>(i));
    for (int i = 0; i < 160; ++i) b.AddTriangle(i, i + 1, i + 2, i);
    EXPECT_EQ(b.triangleCapacity, 225);
    EXPECT_EQ(b.triangles[159].label, 159);
    EXPECT_EQ(b.points[5].incidentCount, 3);
}

// A triangle (0, 1, 2) with a neighbour across each of its edges, labelled as the case says
// (0: no neighbour there). The middle triangle starts with label 9.
TEST_F(MesherTest, SmoothTriangleLabelFollowsTwoAgreeingNeighbours) {
    struct Case {
        int la, lb, lc;
        int expected;
    };
    const Case cases[] = {{2, 2, 5, 2}, {2, 5, 5, 5}, {5, 2, 5, 5}, {2, 5, 7, 9}, {4, 0, 0, 9}, {0, 0, 4, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.la << ", " << c.lb << ", " << c.lc);
        StartEmpty();
        const int p0 = Add(0, 0);
        const int p1 = Add(2, 0);
        const int p2 = Add(1, 2);
        b.AddTriangle(p0, p1, p2, 9);
        if (c.la) b.AddTriangle(p1, p0, Add(1, -1), c.la);
        if (c.lb) b.AddTriangle(p2, p1, Add(2.5f, 1.5f), c.lb);
        if (c.lc) b.AddTriangle(p0, p2, Add(-0.5f, 1.5f), c.lc);
        b.SmoothTriangleLabel(0);
        EXPECT_EQ(b.triangles[0].label, c.expected);
    }
}

// One pass works in place: around the start fan with labels 2, 1, 2, 1, 2, 1 the first triangle
// turns to 1 and so carries its successors with it; the last one sees its changed neighbours.
TEST_F(MesherTest, SmoothLabelsSeesLabelsChangedEarlierInThePass) {
    ASSERT_TRUE(b.InitFront());
    for (int t = 0; t < 6; ++t) b.triangles[t].label = t % 2 == 0 ? 2 : 1;
    b.SmoothLabels();
    for (int t = 0; t < 6; ++t) EXPECT_EQ(b.triangles[t].label, 1) << t;
}

TEST_F(MesherTest, LabelAcrossEdgeIsTheTriangleOnTheOtherSide) {
    ASSERT_TRUE(b.InitFront());
    b.triangles[2].label = 7;  // (0, 3, 4)
    EXPECT_EQ(b.LabelAcrossEdge(0, 4), 7) << "edge 0 -> 4 of triangle (0, 4, 5)";
    EXPECT_EQ(b.LabelAcrossEdge(4, 0), 5);
    EXPECT_EQ(b.LabelAcrossEdge(3, 4), 0) << "front edge";
}

}  // namespace
