// Selecting objects hands back the ones replaced, deletion spares what is selected or stock, and
// DC_PEN and DC_BRUSH follow the device context's colours.
#include "canvas.h"

namespace {

using GdiObjects = Canvas;

TEST_F(GdiObjects, SelectReturnsThePreviousObjectAndDeleteSparesSelectedOnes) {
    const HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    EXPECT_EQ(SelectObject(dc, red), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, green), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), red);
    EXPECT_FALSE(DeleteObject(green));

    // A context that ends lets go of what it held.
    PixelBuffer other;
    other.Resize(2, 2, 0);
    const HDC second = CreateBufferDC(other, nullptr);
    SelectObject(second, red);
    DeleteBufferDC(second);

    EXPECT_TRUE(DeleteObject(red));
    EXPECT_FALSE(DeleteObject(red));
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), green);
    EXPECT_TRUE(DeleteObject(green));
    EXPECT_EQ(SelectObject(dc, green), nullptr);

    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(DeleteObject(GetSysColorBrush(COLOR_BTNFACE)));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(CreatePen(PS_SOLID + 1, 1, 0), nullptr);
}

TEST_F(GdiObjects, DcPenAndBrushDrawInTheContextsColours) {
    EXPECT_EQ(SetDCPenColor(dc, RGB(10, 20, 30)), RGB(0, 0, 0));
    EXPECT_EQ(SetDCBrushColor(dc, RGB(40, 50, 60)), RGB(255, 255, 255));
    EXPECT_EQ(SetDCPenColor(dc, RGB(11, 22, 33)), RGB(10, 20, 30));
    SelectObject(dc, GetStockObject(DC_PEN));
    SelectObject(dc, GetStockObject(DC_BRUSH));
    Rectangle(dc, 0, 0, 5, 5);
    EXPECT_EQ(buffer.At(0, 0), RGB(11, 22, 33));
    EXPECT_EQ(buffer.At(2, 2), RGB(40, 50, 60));
    // The colour is read when drawing, not when selecting.
    SetDCBrushColor(dc, RGB(70, 80, 90));
    Rectangle(dc, 0, 0, 5, 5);
    EXPECT_EQ(buffer.At(2, 2), RGB(70, 80, 90));
}

TEST_F(GdiObjects, StockAndSystemColourBrushesPaintTheirColours) {
    struct Case {
        HBRUSH brush;
        COLORREF colour;
    };
    const Case cases[] = {
        {static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), RGB(0, 0, 0)},
        {static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), RGB(255, 255, 255)},
        {GetSysColorBrush(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHT)},
        // A class background given as a system colour index plus one.
        {reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1)), GetSysColor(COLOR_BTNFACE)},
    };
    for (const Case& c : cases) {
        const RECT all{0, 0, 4, 4};
        EXPECT_TRUE(FillRect(dc, &all, c.brush));
        EXPECT_EQ(buffer.At(3, 3), c.colour);
    }
    EXPECT_NE(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOW));
}

}  // namespace
