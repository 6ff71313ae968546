/*
 * Tests the grid helpers against slow reference forms and worked cases. SmoothHeightGrid must
 * equal ScatterSmooth bit for bit at every size and thread count, and LimitSlopeGrid must equal
 * SweepLimit's eight sweeps. PointInPolygon, SegmentsCross2D and FBox2 are pinned down by tables
 * of edge cases.
 */
#include "builder/grid_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// The smoothing pass as a scatter into a zeroed scratch grid, centre family by centre family:
// the slow, obvious form that the gathering implementation must match bit for bit.
std::vector<float> ScatterSmooth(const std::vector<float>& v, int n) {
    // Residuals collect in a separate scratch grid and are added only at the end, so every family
    // reads the original values.
    std::vector<float> scratch(v.size(), 0.0f);
    // r is the centre's distance from its two neighbours' mean, times w; each neighbour gains r
    // and the centre loses 2r, so a family leaves the grid's sum unchanged.
    auto spread = [&](int c, int a, int b, float w) {
        const float r = (v[c] - (v[a] + v[b]) * 0.5f) * w;
        scratch[a] += r;
        scratch[c] += -2.0f * r;
        scratch[b] += r;
    };
    auto at = [n](int x, int y) { return y * n + x; };
    // A node is a centre only where it has both neighbours in that direction: border rows and
    // columns still smooth along the border, and corners are never centres.
    for (int y = 0; y < n; ++y)
        for (int x = 1; x <= n - 2; ++x) spread(at(x, y), at(x - 1, y), at(x + 1, y), 0.125f);
    for (int y = 1; y <= n - 2; ++y)
        for (int x = 0; x < n; ++x) spread(at(x, y), at(x, y - 1), at(x, y + 1), 0.125f);
    for (int y = 1; y <= n - 2; ++y)
        for (int x = 1; x <= n - 2; ++x) spread(at(x, y), at(x - 1, y - 1), at(x + 1, y + 1), 0.0625f);
    for (int y = 1; y <= n - 2; ++y)
        for (int x = 1; x <= n - 2; ++x) spread(at(x, y), at(x - 1, y + 1), at(x + 1, y - 1), 0.0625f);
    std::vector<float> out(v.size());
    for (size_t i = 0; i < v.size(); ++i) out[i] = v[i] + 0.5f * scratch[i];
    return out;
}

// The eight slope-limit sweeps written out as a table of loops, in their listed orders.
std::vector<float> SweepLimit(std::vector<float> g, int n, float step) {
    // The diagonal step is step times root 2, computed in double and rounded once to float.
    const float diag = static_cast<float>(static_cast<double>(step) * std::sqrt(2.0));
    // Lowers the target to the source plus s when that is smaller, so sweeps never raise a height
    // and an infinite node takes a finite neighbour's value plus the step.
    auto lim = [&](int tx, int ty, int sx, int sy, float s) {
        const float b = g[sy * n + sx] + s;
        if (b < g[ty * n + tx]) g[ty * n + tx] = b;
    };
    // Each sweep walks away from its sources and reads values it has just lowered, so one low node
    // can cap a whole row in a single sweep; the order of the eight sweeps changes the result.
    for (int y = 0; y < n; ++y) for (int x = 0; x <= n - 2; ++x) lim(x + 1, y, x, y, step);
    for (int y = 0; y < n; ++y) for (int x = n - 1; x >= 1; --x) lim(x - 1, y, x, y, step);
    for (int y = 0; y <= n - 2; ++y) for (int x = 0; x < n; ++x) lim(x, y + 1, x, y, step);
    for (int y = n - 1; y >= 1; --y) for (int x = 0; x < n; ++x) lim(x, y - 1, x, y, step);
    for (int y = 0; y <= n - 2; ++y) for (int x = 0; x <= n - 2; ++x) lim(x + 1, y + 1, x, y, diag);
    for (int y = n - 1; y >= 1; --y) for (int x = n - 1; x >= 1; --x) lim(x - 1, y - 1, x, y, diag);
    for (int y = 0; y <= n - 2; ++y) for (int x = n - 1; x >= 1; --x) lim(x - 1, y + 1, x, y, diag);
    for (int y = n - 1; y >= 1; --y) for (int x = 0; x <= n - 2; ++x) lim(x + 1, y - 1, x, y, diag);
    return g;
}

std::vector<float> RandomGrid(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-50.0f, 50.0f);
    std::vector<float> g(static_cast<size_t>(n) * n);
    for (float& v : g) v = dist(rng);
    return g;
}

// ASSERT_EQ stops at the first differing node and reports it as (x, y) from its flat index.
void ExpectBitwiseEqual(const std::vector<float>& got, const std::vector<float>& want, int n) {
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << "node (" << i % n << ", " << i / n << ") of " << n << " x " << n;
}

TEST(SmoothHeightGrid, SpikeOnSevenBySevenSpreadsAsDescribed) {
    std::vector<float> g(49, 0.0f);
    // As a centre the spike loses 2r in each family, 4 + 4 + 2 + 2 = 12, and as a neighbour of the
    // eight nodes around it 6 more: 16 + 0.5 * -18 = 7.
    g[3 * 7 + 3] = 16.0f;
    ASSERT_TRUE(SmoothHeightGrid(g.data(), 7));
    auto at = [&](int x, int y) { return g[y * 7 + x]; };
    EXPECT_EQ(at(3, 3), 7.0f);
    // An axial neighbour gains 2 from the spike's family and 2 as a centre itself, so 0.5 * 4 = 2.
    for (auto [x, y] : {std::pair{2, 3}, {4, 3}, {3, 2}, {3, 4}}) EXPECT_EQ(at(x, y), 2.0f);
    for (auto [x, y] : {std::pair{2, 2}, {4, 4}, {2, 4}, {4, 2}}) EXPECT_EQ(at(x, y), 1.0f);
    // Nodes two steps out only neighbour a centre next to the spike and take that centre's r, -1
    // axially or -0.5 diagonally, halved.
    for (auto [x, y] : {std::pair{1, 3}, {5, 3}, {3, 1}, {3, 5}}) EXPECT_EQ(at(x, y), -0.5f);
    for (auto [x, y] : {std::pair{1, 1}, {5, 5}, {1, 5}, {5, 1}}) EXPECT_EQ(at(x, y), -0.25f);
    float sum = 0.0f;
    int nonZero = 0;
    for (float v : g) {
        sum += v;
        nonZero += v != 0.0f;
    }
    // Every family adds r + r - 2r, so the sum stays 16; the non-zero nodes are the spike, its
    // eight neighbours and the eight nodes two steps out in line with it.
    EXPECT_EQ(sum, 16.0f);
    EXPECT_EQ(nonZero, 17);
}

TEST(SmoothHeightGrid, KeepsTwoByTwoConstantsAndPlanes) {
    // A 2 x 2 grid has no node with both neighbours in any direction, so nothing changes.
    std::vector<float> tiny{1.0f, 5.0f, -2.0f, 7.0f};
    const std::vector<float> before = tiny;
    ASSERT_TRUE(SmoothHeightGrid(tiny.data(), 2));
    EXPECT_EQ(tiny, before);

    // On a plane each centre equals its neighbours' mean, and these coefficients keep every value
    // exact in float, so every residual is exactly zero.
    for (auto [alpha, beta, gamma] : {std::tuple{0.0f, 0.0f, 3.0f}, {2.0f, -1.0f, 4.0f}, {0.5f, 0.25f, -8.0f}}) {
        const int n = 9;
        std::vector<float> plane(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) plane[y * n + x] = alpha * x + beta * y + gamma;
        const std::vector<float> want = plane;
        ASSERT_TRUE(SmoothHeightGrid(plane.data(), n));
        EXPECT_EQ(plane, want) << "plane " << alpha << " x + " << beta << " y + " << gamma;
    }
}

TEST(SmoothHeightGrid, MatchesScatterFormBitForBit) {
    // Sizes around the border special cases: 3 and 4 have no fully interior node, 5 has one.
    for (int n : {3, 4, 5, 6, 17, 64, 600}) {
        std::vector<float> g = RandomGrid(n, 100u + n);
        const std::vector<float> want = ScatterSmooth(g, n);
        ASSERT_TRUE(SmoothHeightGrid(g.data(), n));
        ExpectBitwiseEqual(g, want, n);
    }
}

// Rows shared out among threads: the blocks' edge rows read old values that a neighbouring block
// rewrites, so every count of blocks must give the same bits, block edges next to the grid's borders
// included.
TEST(SmoothHeightGridThreads, MatchScatterFormBitForBit) {
    for (int n : {1025, 1031}) {
        const std::vector<float> start = RandomGrid(n, 300u + n);
        const std::vector<float> want = ScatterSmooth(start, n);
        for (int threads : {2, 3, 8}) {
            std::vector<float> g = start;
            ASSERT_TRUE(SmoothHeightGrid(g.data(), n, threads));
            ExpectBitwiseEqual(g, want, n);
        }
    }
}

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(LimitSlopeGrid, ThreeByThreeFromCentreAndFromCorner) {
    const float root2 = static_cast<float>(std::sqrt(2.0));
    std::vector<float> centre(9, kInf);
    centre[4] = 0.0f;
    // Axial neighbours become 0 + 1 and corners root 2, which is below the 2 that an axial path
    // would give.
    LimitSlopeGrid(3, 1.0f, centre.data());
    EXPECT_EQ(centre, (std::vector<float>{root2, 1, root2, 1, 0, 1, root2, 1, root2}));

    // The last column is limited along y like every other column.
    std::vector<float> corner(9, kInf);
    corner[2] = 0.0f;  // node (2, 0)
    LimitSlopeGrid(3, 1.0f, corner.data());
    EXPECT_EQ(corner[0], 2.0f);
    EXPECT_EQ(corner[1], 1.0f);
    EXPECT_EQ(corner[2], 0.0f);
    EXPECT_EQ(corner[5], 1.0f);
    EXPECT_EQ(corner[8], 2.0f);
    EXPECT_EQ(corner[4], root2);
}

TEST(LimitSlopeGrid, LeavesGentleGridsAndSingleNodesAlone) {
    std::vector<float> one{kInf};
    LimitSlopeGrid(1, 1.0f, one.data());
    EXPECT_EQ(one[0], kInf);

    // Axial neighbours differ by at most 0.5 and diagonal ones by at most 0.8, under the steps 1
    // and root 2, so no cap applies.
    std::vector<float> gentle{0.0f, 0.5f, 0.9f, 0.4f, 0.8f, 1.2f, 0.7f, 1.1f, 1.5f};
    const std::vector<float> want = gentle;
    LimitSlopeGrid(3, 1.0f, gentle.data());
    EXPECT_EQ(gentle, want);
}

TEST(LimitSlopeGrid, MatchesTheListedSweepsBitForBit) {
    // 600 and 1100: rows wider than one band segment, and a width near a page.
    for (int n : {2, 3, 7, 40, 600, 1100}) {
        std::vector<float> g = RandomGrid(n, 7u * n);
        // Every third node is infinite, so the sweeps must carry finite values into it.
        for (size_t i = 0; i < g.size(); i += 3) g[i] = kInf;
        const std::vector<float> want = SweepLimit(g, n, 0.75f);
        LimitSlopeGrid(n, 0.75f, g.data());
        ExpectBitwiseEqual(g, want, n);
    }
}

TEST(PointInPolygon, CasesOfTheParityRule) {
    const Point2 square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const Point2 pinched[] = {{0, 0}, {4, 0}, {2, 2}, {4, 4}, {0, 4}};  // vertex (2, 2) pokes inward
    // Its left edge crosses y = 5 at 5/6, just right of the float nearest 5/6 (0.833333313): with a
    // single-precision fraction the crossing would round onto that point and not count.
    const Point2 slanted[] = {{0, 0}, {1, 6}, {4, 0}};
    struct Case {
        const char* what;
        Point2 p;
        const Point2* ring;
        int count;
        bool inside;
    } cases[] = {
        {"centre of the square", {2, 2}, square, 4, true},
        {"right of the square", {5, 2}, square, 4, false},
        {"zero count", {2, 2}, square, 0, false},
        {"two points only", {2, 0}, square, 2, false},
        {"on the left edge: crossing must lie strictly right, the right edge counts", {0, 2}, square, 4, true},
        {"on the right edge: its own crossing does not count", {4, 2}, square, 4, false},
        {"level with the pinch vertex, left of it", {1, 2}, pinched, 5, true},
        {"level with the pinch vertex, right of it", {3, 2}, pinched, 5, false},
        {"on the bottom level: half-open in y takes it", {2, 0}, square, 4, true},
        {"on the top level: half-open in y drops it", {2, 4}, square, 4, false},
        {"closing edge tested (only it spans this y on the left)", {0.5f, 3}, pinched, 5, true},
        {"left of a slanted edge by less than single precision resolves", {5.0f / 6.0f, 5}, slanted, 3, false},
    };
    // The pinch vertex sits on y 2, and since lower ends count and upper ends do not, only its
    // upper edge crosses there, at x 2; the closing edge crosses at x 0, so (1, 2) has one
    // crossing to its right and (3, 2) none.
    for (const Case& c : cases) EXPECT_EQ(PointInPolygon(c.p, c.ring, c.count), c.inside) << c.what;
}

TEST(SegmentsCross2D, CasesOfTheSideRule) {
    struct Case {
        const char* what;
        Point2 p, q, a, b;
        bool cross;
    } cases[] = {
        {"X crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
        {"X crossing, segments swapped", {0, 2}, {2, 0}, {0, 0}, {2, 2}, true},
        {"X crossing, second reversed", {0, 0}, {2, 2}, {2, 0}, {0, 2}, true},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
        {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
        {"zero-length first segment", {1, 1}, {1, 1}, {0, 2}, {2, 0}, false},
        {"disjoint on both lines' sides", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false},
        {"shared end point, one orientation", {0, 0}, {2, 0}, {2, 0}, {2, 2}, true},
        {"shared end point, other orientation", {0, 0}, {2, 0}, {2, 2}, {2, 0}, false},
    };
    // Touching end points give different answers depending on segment direction, so both
    // orientations are pinned; parallel and collinear segments never count.
    for (const Case& c : cases) EXPECT_EQ(SegmentsCross2D(c.p, c.q, c.a, c.b), c.cross) << c.what;
}

TEST(FBox2, StartsEmptyAndGrowsByPoints) {
    FBox2 box;
    EXPECT_EQ(box.pmin, Point2(1e30f, 1e30f));
    EXPECT_EQ(box.pmax, Point2(-1e30f, -1e30f));
    // The default box has min above max, so the first point sets both corners and the second
    // widens them.
    box += Point2(1, -2);
    box += Point2(-3, 4);
    EXPECT_EQ(box.pmin, Point2(-3, -2));
    EXPECT_EQ(box.pmax, Point2(1, 4));
}

}  // namespace
