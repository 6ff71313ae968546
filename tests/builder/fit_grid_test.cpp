#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "builder/surface_builder.h"

namespace {

// A builder holding a grid handed in by the test; the test takes the arrays back before the
// builder is destroyed.
struct GridBuilder : SurfaceBuilder {
    GridBuilder(int n, float gridCell, std::vector<float> values) : grid(std::move(values)) {
        nodeCount = n;
        cell = gridCell;
        heights = new float[grid.size()];
        std::copy(grid.begin(), grid.end(), heights);
    }
    ~GridBuilder() {
        delete[] heights;
        heights = nullptr;
        samples = nullptr;
        built = false;
    }
    std::vector<float> Heights() const { return std::vector<float>(heights, heights + nodeCount * nodeCount); }
    std::vector<float> grid;
};

TEST(RefineGrid, TwoByTwoBecomesThreeByThree) {
    GridBuilder b(2, 4.0f, {0, 1, 2, 3});
    ASSERT_TRUE(b.RefineGrid());
    EXPECT_EQ(b.nodeCount, 3);
    EXPECT_EQ(b.cell, 2.0f);
    EXPECT_EQ(b.Heights(), (std::vector<float>{0, 0.5f, 1, 1, 1.5f, 2, 2, 2.5f, 3}));
}

// An uneven 5 x 5 grid against the refinement's rules node by node, so that a row or column taken
// from the wrong neighbour shows.
TEST(RefineGrid, EveryNewNodeFollowsItsRule) {
    const int n = 5, m = 9;
    std::vector<float> old(n * n);
    for (int k = 0; k < n * n; ++k)
        old[k] = std::sin(1.3f * static_cast<float>(k)) * 7.0f + static_cast<float>(k);
    GridBuilder b(n, 1.0f, old);
    ASSERT_TRUE(b.RefineGrid());
    ASSERT_EQ(b.nodeCount, m);
    std::vector<float> want(m * m);
    auto at = [&](int x, int y) -> float& { return want[y * m + x]; };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) at(2 * x, 2 * y) = old[y * n + x];
    for (int y = 0; y < m; y += 2)
        for (int x = 1; x < m; x += 2) at(x, y) = (at(x - 1, y) + at(x + 1, y)) * 0.5f;
    for (int y = 1; y < m; y += 2)
        for (int x = 0; x < m; ++x) at(x, y) = (at(x, y - 1) + at(x, y + 1)) * 0.5f;
    EXPECT_EQ(b.Heights(), want);
}

TEST(FitSweep, SampleOnANodeMovesOnlyThatNode) {
    GridBuilder b(3, 1.0f, std::vector<float>(9, 0.0f));
    SplineSample sample(1.0f, 1.0f, 1.0f);
    b.samples = &sample;
    b.sampleCount = 1;
    b.FitSweep(1);
    std::vector<float> want(9, 0.0f);
    want[4] = 1.0f - std::pow(0.7f, 4.0f);
    const std::vector<float> got = b.Heights();
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "node " << i;
    EXPECT_EQ(got[3], 0.0f);  // the bilinear weights of the neighbours are exactly zero
}

// A sample inside a cell spreads each pass's residual over the cell's corners by their bilinear
// weights w, so after the sweep every corner holds the same multiple of its weight, R w. The
// interpolated height then is R W with W the sum of the squared weights, and each pass closes 0.3 W
// of the remaining distance: R W = 1 - (1 - 0.3 W)^4 for a target height of 1.
TEST(FitSweep, SampleInsideACellMovesItsCornersByTheirBilinearWeights) {
    GridBuilder b(4, 2.0f, std::vector<float>(16, 0.0f));
    b.origin = Point2(10.0f, 20.0f);
    const float fx = 0.25f, fy = 0.625f;
    // In cell (1, 1): node 5 is its lower left corner.
    SplineSample sample(10.0f + (1 + fx) * 2.0f, 20.0f + (1 + fy) * 2.0f, 1.0f);
    b.samples = &sample;
    b.sampleCount = 1;
    b.FitSweep(1);
    const double weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    double squares = 0;
    for (double w : weights) squares += w * w;
    const double reach = (1 - std::pow(1 - 0.3 * squares, 4)) / squares;
    const int corners[4] = {5, 6, 9, 10};
    std::vector<float> want(16, 0.0f);
    for (int i = 0; i < 4; ++i) want[corners[i]] = static_cast<float>(reach * weights[i]);
    const std::vector<float> got = b.Heights();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "node " << i;
}

TEST(FitSweep, StrideVisitsEveryStrideThSampleAndSkipsSamplesOffTheGrid) {
    GridBuilder b(3, 1.0f, std::vector<float>(9, 0.0f));
    SplineSample samples[] = {
        {0.0f, 0.0f, 1.0f},    // visited
        {2.0f, 2.0f, 1.0f},    // skipped by the stride
        {-1.5f, 0.0f, 1.0f},   // visited but off the grid
        {2.0f, 0.0f, 1.0f},    // skipped by the stride
        {1.5f, 2.5f, 1.0f},    // visited but beyond the last cell row
    };
    b.samples = samples;
    b.sampleCount = 5;
    b.FitSweep(2);
    const std::vector<float> got = b.Heights();
    EXPECT_NEAR(got[0], 1.0f - std::pow(0.7f, 4.0f), 1e-6f);
    for (int i = 1; i < 9; ++i) EXPECT_EQ(got[i], 0.0f) << "node " << i;
}

TEST(HeightAt, ZeroUntilBuiltThenBilinearExtendedFromBorderCells) {
    // Heights ix^2 along x: cell 0 is the line x, cell 1 the line 3x - 2 (cell size 1).
    GridBuilder b(3, 1.0f, {0, 1, 4, 0, 1, 4, 0, 1, 4});
    b.origin = Point2(10.0f, 20.0f);
    EXPECT_EQ(b.HeightAt(Point2(11.0f, 21.0f)), 0.0f);
    b.built = true;
    EXPECT_EQ(b.HeightAt(Point2(11.5f, 21.0f)), 2.5f);
    EXPECT_EQ(b.HeightAt(Point2(9.0f, 21.0f)), -1.0f);    // left of the origin: column 0's cell
    EXPECT_EQ(b.HeightAt(Point2(13.0f, 25.0f)), 7.0f);    // beyond the far corner: the last cell
    EXPECT_EQ(b.SurfacePointAt(Point2(11.5f, 19.0f)), Point3(11.5f, 19.0f, 2.5f));
}

}  // namespace
