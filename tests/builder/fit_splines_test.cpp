/*
 * Runs SplineCollector and SurfaceBuilder::InitFromSplines on spline nodes placed in the fixture's
 * parameter block. The tests check that node transforms reach the collected segments, that the
 * sample domain is a square around the splines' bounds, and that inputs with no planar length
 * leave the builder unallocated.
 */
#include <gtest/gtest.h>

#include "builder/spline_collector.h"
#include "builder/surface_builder.h"
#include "builder_scene.h"

namespace {

using FitSplines = scene::SceneTest;

TEST_F(FitSplines, CollectsClosedAndOpenPolylinesThroughTheNodeTransform) {
    const std::vector<Point3> square{{0, 0, 1}, {2, 0, 1}, {2, 2, 1}, {0, 2, 1}};
    INode* closed = scene::AddSpline(square, true);
    Matrix3 moved;
    moved.SetTrans(Point3(10.0f, 0.0f, 0.0f));
    closed->SetNodeTM(0, moved);
    block->SetValue(pb_spline_node, 0, closed, 3);
    block->SetValue(pb_spline_node, 0, scene::AddSpline(square, false), 7);
    // A mesh is not a shape: it adds nothing and is not an error.
    block->SetValue(pb_spline_node, 0, scene::AddRectangle(0, 0, 1, 1, 0), 9);

    SplineCollector c;
    ASSERT_TRUE(c.Collect(block));
    // The closed square gives four segments, its closing one included, the open one three, and the
    // mesh none.
    ASSERT_EQ(c.Count(), 4 + 3);
    const SplineSegment* s = c.Segments();
    // The translation by 10 in x moves every point of the closed spline; the open spline keeps its
    // own points.
    EXPECT_EQ(s[0].start, Point3(10.0f, 0.0f, 1.0f));
    EXPECT_EQ(s[3].start, Point3(10.0f, 2.0f, 1.0f));  // the closing segment back to the first point
    EXPECT_EQ(s[3].end, Point3(10.0f, 0.0f, 1.0f));
    EXPECT_EQ(s[6].end, Point3(0.0f, 2.0f, 1.0f));
}

TEST_F(FitSplines, StraightSplineSetsTheSquareDomain) {
    block->SetValue(pb_spline_node, 0, scene::AddSpline({{-2, 3, 0}, {8, 3, 5}}), 0);
    SurfaceBuilder b;
    ASSERT_TRUE(b.InitFromSplines(block, 1));
    // The planar bounds span 10 in x and 0 in y, giving an extent of 11 for both axes; the origin
    // sits half of it below the bounds' centre (3, 3).
    EXPECT_EQ(b.extent, 10.0f * 1.1f);
    EXPECT_EQ(b.origin, Point2(3.0f - 5.5f, 3.0f - 5.5f));
    // Spacing 11 / 16 over a length of 10: trunc((0.34375 + 10) / 0.6875) samples.
    EXPECT_EQ(b.sampleCount, 15);
    // The first sample lies half a spacing past the segment's end at x 8, as in the collector's
    // own tests.
    EXPECT_EQ(b.samples[0].x, 8.0f + 0.34375f);
    b.built = true;  // hand the samples back through Clear
}

TEST_F(FitSplines, NoUsableSplinesAllocateNothing) {
    struct Case {
        const char* what;
        std::vector<Point3> points;
    } cases[] = {
        {"empty list", {}},
        {"single points only", {{1, 1, 1}}},
        {"all on one vertical line", {{1, 1, 0}, {1, 1, 9}}},
    };
    for (const Case& c : cases) {
        if (!c.points.empty()) block->SetValue(pb_spline_node, 0, scene::AddSpline(c.points), 0);
        SurfaceBuilder b;
        // Each case must fail without leaving samples or an extent behind.
        EXPECT_FALSE(b.InitFromSplines(block, 3)) << c.what;
        EXPECT_EQ(b.samples, nullptr) << c.what;
        EXPECT_EQ(b.extent, 0.0f) << c.what;
    }
}

}  // namespace
