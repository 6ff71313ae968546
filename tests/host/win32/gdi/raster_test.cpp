// The pixels rectangles and lines cover: right and bottom edges and a line's last pixel stay
// out, and everything stays inside the buffer and the clip rectangle.
#include "canvas.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Half-open like RECT: right and bottom are excluded.
Pixels Block(int left, int top, int right, int bottom) {
    Pixels block;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) block.emplace(x, y);
    return block;
}

using Raster = Canvas;

// The one-pixel ring of the block: the block minus its inside.
Pixels Outline(int left, int top, int right, int bottom) {
    Pixels outline = Block(left, top, right, bottom);
    for (const auto& p : Block(left + 1, top + 1, right - 1, bottom - 1)) outline.erase(p);
    return outline;
}

// FillRect on 2, 3, 6, 8 covers columns 2 to 5 and rows 3 to 7; FrameRect draws the ring of that
// same area.
TEST_F(Raster, FillRectAndFrameRectLeaveRightAndBottomOut) {
    const RECT r{2, 3, 6, 8};
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    FillRect(dc, &r, black);
    EXPECT_EQ(Painted(), Block(2, 3, 6, 8));
    buffer.Resize(24, 24, Background);
    FrameRect(dc, &r, black);
    EXPECT_EQ(Painted(), Outline(2, 3, 6, 8));
}

TEST_F(Raster, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    const HBRUSH brush = CreateSolidBrush(RGB(0, 0, 200));
    SelectObject(dc, brush);
    Rectangle(dc, 2, 3, 7, 9);
    EXPECT_EQ(Painted(), Block(2, 3, 7, 9));
    for (const auto& [x, y] : Block(2, 3, 7, 9)) {
        // The default black pen runs along columns 2 and 6 and rows 3 and 8, the last covered
        // ones, inside the right and bottom edges.
        const bool edge = x == 2 || x == 6 || y == 3 || y == 8;
        EXPECT_EQ(buffer.At(x, y), edge ? RGB(0, 0, 0) : RGB(0, 0, 200)) << x << "," << y;
    }
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

TEST_F(Raster, HollowBrushAndNullPenEachLeaveTheirPartUndrawn) {
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 2, 2, 6, 6);
    EXPECT_EQ(Painted(), Outline(2, 2, 6, 6));

    buffer.Resize(24, 24, Background);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 2, 2, 6, 6);
    // With no pen the fill loses one pixel on the right and bottom, covering 2 to 4 both ways.
    EXPECT_EQ(Painted(), Block(2, 2, 5, 5));
}

TEST_F(Raster, LineToLeavesItsLastPixelAndMovesThePosition) {
    struct Case {
        POINT from, to;
        Pixels pixels;
    };
    // Each line leaves out its end point. From 0, 0 to 5, 2, y steps at x 2 and 4; drawn
    // backwards, the line covers x 5 down to 1 instead, because its start is kept and its end is
    // left out. A zero-length line paints nothing.
    const Case cases[] = {
        {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {{5, 1}, {5, 4}, {{5, 1}, {5, 2}, {5, 3}}},
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {{5, 2}, {0, 0}, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {{3, 3}, {3, 3}, {}},
    };
    for (const Case& c : cases) {
        buffer.Resize(24, 24, Background);
        MoveToEx(dc, c.from.x, c.from.y, nullptr);
        LineTo(dc, c.to.x, c.to.y);
        EXPECT_EQ(Painted(), c.pixels) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
        // LineTo moves the current position to the end point even though that pixel stays undrawn.
        POINT at{};
        GetCurrentPositionEx(dc, &at);
        EXPECT_EQ(at.x, c.to.x);
        EXPECT_EQ(at.y, c.to.y);
    }
}

TEST_F(Raster, JoinedLinesDrawEveryCornerOnce) {
    const POINT square[] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}};
    // Each segment leaves out its last pixel, which is the next segment's first, so every corner
    // is drawn once; the closing point 2, 2 is the first pixel.
    Polyline(dc, square, 5);
    EXPECT_EQ(Painted(), Outline(2, 2, 7, 7));
}

TEST_F(Raster, WidePenDrawsASquareAroundEachPixel) {
    // A 3-pixel pen paints a 3 x 3 square around each of the pixels 5 to 7 on row 5, which covers
    // 4 to 8 by 4 to 6.
    SelectObject(dc, CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
    MoveToEx(dc, 5, 5, nullptr);
    LineTo(dc, 8, 5);
    EXPECT_EQ(Painted(), Block(4, 4, 9, 7));
    // Selecting the stock pen back returns the created pen, which can then be deleted.
    DeleteObject(SelectObject(dc, GetStockObject(BLACK_PEN)));
}

TEST_F(Raster, DrawingIsClippedAndMovedByTheViewportOrigin) {
    // The clip rectangle 4, 5 to 30, 9 and the 24-pixel buffer together cut the huge fill down to
    // 4 to 23 by 5 to 8.
    const RECT huge{-1000000000, -1000000000, 1000000000, 1000000000};
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(IntersectClipRect(dc, 4, 5, 30, 9), SIMPLEREGION);
    FillRect(dc, &huge, black);
    EXPECT_EQ(Painted(), Block(4, 5, 24, 9));
    // 3, 6 lies outside the clip, so SetPixel returns -1 and GetPixel returns CLR_INVALID.
    EXPECT_EQ(SetPixel(dc, 3, 6, 0), static_cast<COLORREF>(-1));
    EXPECT_EQ(GetPixel(dc, 3, 6), CLR_INVALID);

    buffer.Resize(24, 24, Background);
    // With the origin at 10, 2, logical 0, 0 is pixel 10, 2: the clip's left at pixel 4 reads -6
    // and its bottom at 9 reads 7, and logical 1, 4 lands on pixel 11, 6.
    SetViewportOrgEx(dc, 10, 2, nullptr);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, -6);
    EXPECT_EQ(box.bottom, 7);
    EXPECT_EQ(SetPixel(dc, 1, 4, RGB(9, 9, 9)), RGB(9, 9, 9));
    EXPECT_EQ(GetPixel(dc, 1, 4), RGB(9, 9, 9));
    EXPECT_EQ(Painted(), (Pixels{{11, 6}}));
    // Logical x 20 is pixel 30, the clip's right edge, so nothing is left of the clip.
    EXPECT_EQ(IntersectClipRect(dc, 20, 0, 30, 5), NULLREGION);
}

}  // namespace
