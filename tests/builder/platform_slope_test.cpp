#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "builder/platform_builder.h"
#include "builder/slope_segment.h"

namespace {

// Bands: inside them the surface is the plane through the edge whose steepest slope is the rise.
// For an edge along x from (0, 0, 0) to (4, 0, 2) (grade 0.5) and rise 1 that plane is
// z = 0.5 x -/+ sqrt(0.75) |y|.
TEST(SlopeSegment, BandsArePlanesThroughTheEdgeAtTheRise) {
    const SlopeSegment line(Point3(0.0f, 0.0f, 0.0f), Point3(4.0f, 0.0f, 2.0f), 1.0f, 1.0f);
    ASSERT_FALSE(line.fillDegenerate);
    ASSERT_FALSE(line.cutDegenerate);
    const float b = std::sqrt(0.75f);
    for (Point2 p : {Point2(2, 1), Point2(1.5f, -1), Point2(3.5f, 0.5f), Point2(2, 0)}) {
        EXPECT_NEAR(line.FillHeightAt(p), 0.5f * p.x - b * std::fabs(p.y), 1e-5f) << p.x << ", " << p.y;
        EXPECT_NEAR(line.CutHeightAt(p), 0.5f * p.x + b * std::fabs(p.y), 1e-5f) << p.x << ", " << p.y;
    }
}

TEST(SlopeSegment, ConesBeyondTheEndsAndForSteepOrPointEdges) {
    struct Case {
        const char* what;
        Point3 start, end;
        float downRise, upRise;
        Point2 p;
        float fill, cut;
        bool fillDegenerate, cutDegenerate;
    } cases[] = {
        {"level edge, beside it", {0, 0, 10}, {4, 0, 10}, 1, 2, {2, 3}, 7, 16, false, false},
        {"level edge, past its end", {0, 0, 10}, {4, 0, 10}, 1, 2, {7, 4}, 5, 20, false, false},
        {"level edge, before its start", {0, 0, 10}, {4, 0, 10}, 1, 2, {-3, -4}, 5, 20, false, false},
        // Grade 3 beats both rises: the fill side takes the cone of the higher end (1, 0, 3), the
        // cut side the cone of the lower end (0, 0, 0), whichever way the edge runs.
        {"steep edge", {0, 0, 0}, {1, 0, 3}, 1, 2, {1, 2}, 1, 2 * std::sqrt(5.0f), true, true},
        {"steep edge reversed", {1, 0, 3}, {0, 0, 0}, 1, 2, {1, 2}, 1, 2 * std::sqrt(5.0f), true, true},
        {"grade equal to the fill rise", {0, 0, 0}, {1, 0, 1}, 1, 2, {1, 2}, -1, 2 * std::sqrt(5.0f), true, false},
        {"point edge", {1, 1, 5}, {1, 1, 5}, 0.5f, 2, {4, 5}, 2.5f, 15, true, true},
    };
    for (const Case& c : cases) {
        const SlopeSegment line(c.start, c.end, c.downRise, c.upRise);
        EXPECT_EQ(line.fillDegenerate, c.fillDegenerate) << c.what;
        EXPECT_EQ(line.cutDegenerate, c.cutDegenerate) << c.what;
        EXPECT_NEAR(line.FillHeightAt(c.p), c.fill, 1e-5f) << c.what;
        EXPECT_NEAR(line.CutHeightAt(c.p), c.cut, 1e-5f) << c.what;
    }
}

TEST(PlatformSteps, ListsTheCoprimeDirectionsWithinTheCircle) {
    GridStep steps[PlatformBuilder::kStepSlots];
    ASSERT_EQ(PlatformBuilder::FillSteps(steps), 136);
    auto pairOf = [](const GridStep& s) { return std::pair{s.dx, s.dy}; };
    EXPECT_EQ(pairOf(steps[0]), std::pair(-1, -8));
    EXPECT_EQ(pairOf(steps[1]), std::pair(1, -8));
    EXPECT_EQ(pairOf(steps[135]), std::pair(1, 8));
    std::set<std::pair<int, int>> listed;
    for (int i = 0; i < 136; ++i) listed.insert(pairOf(steps[i]));
    for (auto absent : {std::pair{0, 0}, {2, 0}, {2, 4}, {6, 6}, {8, 3}}) EXPECT_FALSE(listed.count(absent));
    for (auto present : {std::pair{1, 0}, {0, 1}, {8, 1}, {7, 2}, {-5, -6}}) EXPECT_TRUE(listed.count(present));
}

// Spreading every direction from one node gives the exact distance cost at every node whose
// offset is a whole multiple of a listed direction: no lattice path is cheaper than the straight
// one.
TEST(PlatformSteps, SpreadingFromOneNodeIsExactAlongListedDirections) {
    const int n = 21;
    const float rise = 0.5f;
    std::vector<float> fill(n * n, -1e30f), cut(n * n, 1e30f);
    fill[10 * n + 10] = 0.0f;
    cut[10 * n + 10] = 0.0f;
    GridStep steps[PlatformBuilder::kStepSlots];
    const int count = PlatformBuilder::FillSteps(steps);
    for (int i = 0; i < count; ++i) {
        PlatformBuilder::PropagateFill(fill.data(), n, rise, steps[i].dx, steps[i].dy);
        PlatformBuilder::PropagateCut(cut.data(), n, rise, steps[i].dx, steps[i].dy);
    }
    for (int i = 0; i < count; ++i) {
        for (int k = 1;; ++k) {
            const int x = 10 + k * steps[i].dx, y = 10 + k * steps[i].dy;
            if (x < 0 || y < 0 || x >= n || y >= n) break;
            const float d = std::hypot(float(x - 10), float(y - 10)) * rise;
            EXPECT_NEAR(fill[y * n + x], -d, 2e-5f) << x << ", " << y;
            EXPECT_NEAR(cut[y * n + x], d, 2e-5f) << x << ", " << y;
        }
    }
    // Every node is reached, including the far border rows and columns.
    EXPECT_GT(*std::min_element(fill.begin(), fill.end()), -1e29f);
    EXPECT_LT(*std::max_element(cut.begin(), cut.end()), 1e29f);
}

TEST(PlatformEnvelopes, LowerWinsWhereItLiesAboveTheUpper) {
    PlatformBuilder b(Point2(0, 0), 1.0f, 2, 1);
    ASSERT_TRUE(b.Allocated());
    // node 0: upper 5 (ID 3) below lower 8 (ID 4); node 1: only an upper 5; node 2: only a lower
    // 8; node 3: untouched envelopes.
    b.upper[0] = 5, b.upperIds[0] = 3, b.lower[0] = 8, b.lowerIds[0] = 4;
    b.upper[1] = 5, b.upperIds[1] = 3;
    b.lower[2] = 8, b.lowerIds[2] = 4;
    struct Case {
        float height;
        float want[4];
        int wantIds[4];
    } cases[] = {
        {0, {8, 0, 8, 0}, {4, 1, 4, 1}},
        {6, {8, 5, 8, 6}, {4, 3, 4, 1}},
        {10, {8, 5, 10, 10}, {4, 3, 1, 1}},
    };
    for (const Case& c : cases) {
        float heights[4] = {c.height, c.height, c.height, c.height};
        int ids[4] = {1, 1, 1, 1};
        b.ApplyEnvelopes(heights, ids);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(heights[k], c.want[k]) << "height " << c.height << " node " << k;
            EXPECT_EQ(ids[k], c.wantIds[k]) << "height " << c.height << " node " << k;
        }
    }
}

// Open surfaces without IDs, before a platform's faces are stamped, and both slopes at rise.
void ClearSurfaces(PlatformBuilder& b, float rise) {
    const int count = b.nodeCount * b.nodeCount;
    std::fill_n(b.cut, count, 1e30f);
    std::fill_n(b.fill, count, -1e30f);
    std::fill_n(b.cutIds, count, 0);
    std::fill_n(b.fillIds, count, 0);
    b.upRise = b.downRise = rise;
}

// A face covers a node strictly above its lower and at or below its upper y, strictly right of
// its left and at or left of its right edge; the last row and column are left to the spreading.
// A covered node on an edge already holds the platform height from the edge band, so the face
// does not claim it: it keeps the slope ID.
TEST(PlatformRaster, CoversNodesByTheHalfOpenRule) {
    const int n = 7;
    PlatformBuilder b(Point2(-1, -1), 1.0f, n, 1);
    ASSERT_TRUE(b.Allocated());
    ClearSurfaces(b, 1.0f);
    // World (0, 0)-(4, 0)-(0, 4) at height 2 is grid (1, 1)-(5, 1)-(1, 5); vertex order shuffled.
    b.RasterizeTriangle(Point3(4.0f, 0.0f, 2.0f), Point3(0.0f, 4.0f, 2.0f), Point3(0.0f, 0.0f, 2.0f), 9);
    for (int iy = 0; iy < n; ++iy) {
        for (int ix = 0; ix < n; ++ix) {
            const bool covered = ix > 1 && iy > 1 && ix + iy <= 6 && ix < n - 1 && iy < n - 1;
            const bool claimed = covered && ix + iy < 6;
            const int k = iy * n + ix;
            EXPECT_EQ(b.fillIds[k] == 9, claimed) << ix << ", " << iy;
            EXPECT_EQ(b.cutIds[k] == 9, claimed) << ix << ", " << iy;
            if (covered) {
                EXPECT_EQ(b.fill[k], 2.0f) << ix << ", " << iy;
                EXPECT_EQ(b.cut[k], 2.0f) << ix << ", " << iy;
            }
        }
    }
}

// A sloped face stamps its plane: every node well inside it holds the plane's height, taken
// through the grid's origin and cell, with "Platform_ID". The rises are steep enough that the edge
// bands stay below (fill) and above (cut) the face inside it.
TEST(PlatformRaster, SlopedFaceStampsItsPlane) {
    const int n = 24;
    const Point2 origin(-1.0f, -2.0f);
    const float cell = 0.5f;
    PlatformBuilder b(origin, cell, n, 1);
    ASSERT_TRUE(b.Allocated());
    ClearSurfaces(b, 3.0f);
    auto plane = [](float x, float y) { return 0.5f * x - 0.25f * y + 1.0f; };
    const Point2 corners[3] = {{-0.3f, -1.6f}, {9.4f, 0.2f}, {1.1f, 8.7f}};
    b.RasterizeTriangle(Point3(corners[1].x, corners[1].y, plane(corners[1].x, corners[1].y)),
                        Point3(corners[2].x, corners[2].y, plane(corners[2].x, corners[2].y)),
                        Point3(corners[0].x, corners[0].y, plane(corners[0].x, corners[0].y)), 9);
    // Inside by more than a tenth of a cell from every edge (corners are counter-clockwise).
    auto wellInside = [&](Point2 p) {
        for (int i = 0; i < 3; ++i) {
            const Point2 a = corners[i];
            const Point2 d = corners[(i + 1) % 3] - a;
            if ((d.x * (p.y - a.y) - d.y * (p.x - a.x)) / d.Length() < 0.1f * cell) return false;
        }
        return true;
    };
    int inside = 0;
    for (int iy = 0; iy < n - 1; ++iy) {
        for (int ix = 0; ix < n - 1; ++ix) {
            const Point2 p = origin + Point2(static_cast<float>(ix), static_cast<float>(iy)) * cell;
            if (!wellInside(p)) continue;
            ++inside;
            const int k = iy * n + ix;
            EXPECT_NEAR(b.fill[k], plane(p.x, p.y), 1e-5f) << ix << ", " << iy;
            EXPECT_NEAR(b.cut[k], plane(p.x, p.y), 1e-5f) << ix << ", " << iy;
            EXPECT_EQ(b.fillIds[k], 9) << ix << ", " << iy;
            EXPECT_EQ(b.cutIds[k], 9) << ix << ", " << iy;
        }
    }
    EXPECT_GT(inside, 100);
}

}  // namespace
