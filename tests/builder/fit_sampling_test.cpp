/*
 * Checks how SplineCollector stores segments and spreads samples along them by planar length.
 * CountSamples gives how many samples a spacing yields, and Resample writes at most a limit of
 * them and returns how many it wrote. The expected points fix where samples fall and how z follows
 * each segment. Empty bounds and growth past the first thousand segments are checked as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "builder/spline_collector.h"

namespace {

SplineSegment Seg(Point3 a, Point3 b) { return SplineSegment{a, b}; }

// Fills one slot past the limit with a sentinel so that a write beyond the returned count shows,
// then trims the vector to that count.
std::vector<Point3> ResampleAll(const SplineCollector& c, double spacing, int limit) {
    std::vector<Point3> out(static_cast<size_t>(limit) + 1, Point3(-99.0f, -99.0f, -99.0f));
    const int n = c.Resample(spacing, out.data(), limit);
    EXPECT_EQ(out[n], Point3(-99.0f, -99.0f, -99.0f)) << "wrote past the count it returned";
    out.resize(n);
    return out;
}

TEST(SplineSampling, OneSlopedSegment) {
    SplineCollector c;
    c.AddSegment(Seg({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 2.0f}));
    ASSERT_EQ(c.CountSamples(1.0), 2);  // T = 0.5 + 2 = 2.5
    // Both points lie on the segment's line with z equal to x, the first at x 2.5, half a spacing
    // past the end (2, 0, 2).
    EXPECT_EQ(ResampleAll(c, 1.0, 2), (std::vector<Point3>{{2.5f, 0.0f, 2.5f}, {1.5f, 0.0f, 1.5f}}));
}

TEST(SplineSampling, OffsetCarriesAcrossSegmentsAndStopsOnTheLimit) {
    SplineCollector c;
    c.AddSegment(Seg({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}));
    c.AddSegment(Seg({2.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 4.0f}));
    // Planar lengths 2 + 2 plus half a spacing make 4.5, so four samples fit at spacing 1.
    ASSERT_EQ(c.CountSamples(1.0), 4);
    // Three samples lie on the first segment's line and the fourth lies on the second at x 3.5,
    // three quarters along it, so z is 3 of its rise of 4.
    EXPECT_EQ(ResampleAll(c, 1.0, 4),
              (std::vector<Point3>{{2.5f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {3.5f, 0.0f, 3.0f}}));
}

TEST(SplineSampling, SegmentsWithoutPlanarLengthAddNothing) {
    SplineCollector plain;
    plain.AddSegment(Seg({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}));
    plain.AddSegment(Seg({2.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 4.0f}));

    SplineCollector withDegenerate;
    withDegenerate.AddSegment(Seg({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}));
    withDegenerate.AddSegment(Seg({2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 9.0f}));  // vertical
    withDegenerate.AddSegment(Seg({2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}));  // a point
    withDegenerate.AddSegment(Seg({2.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 4.0f}));

    // A vertical segment and a lone point have zero planar length, so they change neither the
    // count nor the points.
    EXPECT_EQ(withDegenerate.CountSamples(1.0), plain.CountSamples(1.0));
    EXPECT_EQ(ResampleAll(withDegenerate, 1.0, 4), ResampleAll(plain, 1.0, 4));
}

TEST(SplineSampling, ShortSplinesAndZeroLimitWriteNothing) {
    SplineCollector c;
    c.AddSegment(Seg({0.0f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f}));
    // 0.2 plus half a spacing is 0.7, under one spacing, so the count is 0.
    EXPECT_EQ(c.CountSamples(1.0), 0);
    EXPECT_TRUE(ResampleAll(c, 1.0, 0).empty());
}

TEST(SplineSampling, CountBeyondAnIntIsRefused) {
    SplineCollector c;
    c.AddSegment(Seg({0.0f, 0.0f, 0.0f}, {3e9f, 0.0f, 0.0f}));
    // 3e9 plus 0.5 over a spacing of 1 exceeds the largest int, so -1 reports the refusal; at
    // spacing 2 the same length gives (3e9 + 1) / 2, which truncates to 1500000000 and fits.
    EXPECT_EQ(c.CountSamples(1.0), -1);
    EXPECT_EQ(c.CountSamples(2.0), 1500000000);
}

// An empty collector reports the same inverted box as a fresh FBox2, with min above max.
TEST(SplineCollector, BoundsOfNothingIsTheEmptyBox) {
    const FBox2 box = SplineCollector().Bounds();
    EXPECT_EQ(box.pmin, Point2(1e30f, 1e30f));
    EXPECT_EQ(box.pmax, Point2(-1e30f, -1e30f));
}

TEST(SplineCollector, GrowsPastItsFirstThousandSegmentsKeepingOrder) {
    SplineCollector c;
    const int n = 2300;  // past 1000 and 1500, into the third array of 2250 -> 3375
    // Segment i runs from (i, 0) to (i, 1), so the box spans x 0 to n - 1 and y 0 to 1.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(c.AddSegment(Seg({float(i), 0.0f, 0.0f}, {float(i), 1.0f, 0.0f})));
    ASSERT_EQ(c.Count(), n);
    for (int i = 0; i < n; ++i) ASSERT_EQ(c.Segments()[i].start.x, float(i));
    const FBox2 box = c.Bounds();
    EXPECT_EQ(box.pmin, Point2(0, 0));
    EXPECT_EQ(box.pmax, Point2(float(n - 1), 1));
}

}  // namespace
