// Polygon regions hold the pixels whose centres lie inside, by the fill mode's rule.
#include "canvas.h"

#include <vector>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// RegionPixels samples every integer point from -2 through 25 on both axes, a 28 x 28 grid that
// reaches past every polygon used here; a covered point outside that grid would never be reported.
Pixels RegionPixels(HRGN region) {
    Pixels inside;
    for (int y = -2; y < 26; ++y)
        for (int x = -2; x < 26; ++x)
            if (PtInRegion(region, x, y)) inside.emplace(x, y);
    return inside;
}

// Polygon creates the region, samples it and deletes it before returning, so each test compares
// plain point sets and holds no region handle.
Pixels Polygon(const std::vector<POINT>& points, int mode) {
    const HRGN region = CreatePolygonRgn(points.data(), static_cast<int>(points.size()), mode);
    Pixels inside = RegionPixels(region);
    DeleteObject(region);
    return inside;
}

TEST(PolygonRegion, SquareCoversItsCornerPixelsButNotItsRightAndBottomEdges) {
    Pixels square;
    // The square with corners (3,2) and (8,6) is expected to hold x 3 to 7 and y 2 to 5, 5 x 4 =
    // 20 pixels: column 8 and row 6 lie on its right and bottom edges and are left out.
    for (int y = 2; y < 6; ++y)
        for (int x = 3; x < 8; ++x) square.emplace(x, y);
    EXPECT_EQ(Polygon({{3, 2}, {8, 2}, {8, 6}, {3, 6}}, ALTERNATE), square);
    // The same square listed the other way round under WINDING gives the same set, so neither
    // vertex order nor fill mode changes a simple polygon.
    EXPECT_EQ(Polygon({{3, 6}, {8, 6}, {8, 2}, {3, 2}}, WINDING), square);
}

TEST(PolygonRegion, TrianglesSharingAnEdgeTileTheSquareWithoutOverlap) {
    const Pixels upper = Polygon({{0, 0}, {4, 0}, {0, 4}}, ALTERNATE);
    const Pixels lower = Polygon({{4, 0}, {4, 4}, {0, 4}}, ALTERNATE);
    // The upper triangle keeps 6 of the 16 pixels of the 4 x 4 square; the lower one must then
    // hold the other 10.
    EXPECT_EQ(upper, (Pixels{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}}));
    EXPECT_EQ(upper.size() + lower.size(), 16u);
    Pixels both = upper;
    both.insert(lower.begin(), lower.end());
    // The union still has 16 pixels, so no pixel on the shared diagonal went to both triangles.
    EXPECT_EQ(both.size(), 16u);
}

TEST(PolygonRegion, SelfCrossingStarKeepsItsCentreOnlyWhenWinding) {
    // The vertices are listed every second point of a pentagram, so the edges cross and enclose
    // the centre pentagon twice.
    const std::vector<POINT> star = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    const Pixels alternate = Polygon(star, ALTERNATE), winding = Polygon(star, WINDING);
    // The centre has an even crossing count, which ALTERNATE leaves out and WINDING, with its
    // nonzero winding, keeps.
    EXPECT_FALSE(alternate.count({10, 10}));
    EXPECT_TRUE(winding.count({10, 10}));
    for (const auto& tip : {std::pair{10, 2}, std::pair{2, 7}, std::pair{15, 17}}) {
        EXPECT_TRUE(alternate.count(tip));
        EXPECT_TRUE(winding.count(tip));
    }
    // (10,18) lies between the two lower tips, outside the star even under WINDING.
    EXPECT_FALSE(winding.count({10, 18}));
    // Two points make no polygon, and 3 is neither ALTERNATE nor WINDING; both creations return
    // null.
    EXPECT_EQ(CreatePolygonRgn(star.data(), 2, WINDING), nullptr);
    EXPECT_EQ(CreatePolygonRgn(star.data(), 5, 3), nullptr);
}

using FillRegion = Canvas;

TEST_F(FillRegion, PaintsTheRegionInTheBrushColourWhereTheViewportPutsIt) {
    const HRGN region = CreateRectRgn(1, 1, 3, 2);
    const HBRUSH brush = CreateSolidBrush(RGB(200, 0, 0));
    // With the viewport origin at (5,5) the region's rectangle (1,1)-(3,2) lands on (6,6)-(8,7):
    // two pixels, right and bottom exclusive.
    SetViewportOrgEx(dc, 5, 5, nullptr);
    EXPECT_TRUE(FillRgn(dc, region, brush));
    EXPECT_EQ(Painted(), (Pixels{{6, 6}, {7, 6}}));
    EXPECT_EQ(buffer.At(6, 6), RGB(200, 0, 0));
    // Filling with the stock null brush still reports success.
    EXPECT_TRUE(FillRgn(dc, region, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
    DeleteObject(region);
    DeleteObject(brush);
    // The region and brush handles were deleted just above, so this call fails.
    EXPECT_FALSE(FillRgn(dc, region, brush));
}

}  // namespace
