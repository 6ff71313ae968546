// Text lands in its cell in the text colour, the background mode decides what happens to the
// rest of the cell, and measurements agree with what is drawn.
#include "text_canvas.h"

namespace {

using Text = TextCanvas;

TEST_F(Text, DialogFontMeasuresAsTheDialogFontDoes) {
    ASSERT_TRUE(GetTextMetricsW(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    const std::wstring alphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The alphabet has 52 letters, so cx / 26 is the width of two; adding 1 and halving rounds the
    // average letter width, e.g. cx 312 gives 12, then 13 / 2 = 6.
    EXPECT_EQ((Extent(alphabet).cx / 26 + 1) / 2, 6);
    EXPECT_EQ(Extent(L"Slope").cy, tm.tmHeight);
}

TEST_F(Text, ExtentGrowsWithTheStringAndTheFont) {
    // An empty string measures 0 wide.
    EXPECT_EQ(Extent(L"").cx, 0);
    EXPECT_LT(Extent(L"i").cx, Extent(L"ii").cx);
    EXPECT_LT(Extent(L"ii").cx, Extent(L"iiW").cx);
    EXPECT_LT(Extent(L"i").cx, Extent(L"W").cx);

    // A negative height asks for a character height in pixels, 22 for the Tahoma font and 11 for
    // the bold one.
    const HFONT big = CreateFontW(-22, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    const HFONT bold = CreateFontW(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Shell Dlg");
    const SIZE normal = Extent(L"Generate Surface");
    const HGDIOBJ old = SelectObject(dc, big);
    EXPECT_GT(Extent(L"Generate Surface").cx, normal.cx);
    EXPECT_GT(Extent(L"Generate Surface").cy, normal.cy);
    SelectObject(dc, bold);
    EXPECT_GT(Extent(L"Generate Surface").cx, normal.cx);
    // The bold font is wider but no taller than the selected dialog font.
    EXPECT_EQ(Extent(L"Generate Surface").cy, normal.cy);
    // The original font is selected back before both fonts are deleted, so neither is deleted
    // while selected.
    SelectObject(dc, old);
    DeleteObject(big);
    DeleteObject(bold);
}

TEST_F(Text, OpaqueModeFillsTheCellAndTransparentModeKeepsWhatIsThere) {
    const std::wstring text = L"Spline 1";
    const SIZE size = Extent(text);
    for (const int mode : {OPAQUE, TRANSPARENT}) {
        // Each mode starts from a fresh buffer so pixels from the previous pass are not counted.
        buffer.Resize(120, 60, Background);
        SetBkMode(dc, mode);
        ASSERT_TRUE(TextOutW(dc, 11, 7, text.c_str(), static_cast<int>(text.size())));
        const RECT cell{11, 7, 11 + size.cx, 7 + size.cy};
        // Ink must stay inside the cell that Extent reports at (11,7) and cover more than half its
        // width.
        const RECT ink = Bounds({Ink});
        EXPECT_GE(ink.left, cell.left);
        EXPECT_GE(ink.top, cell.top);
        EXPECT_LE(ink.right, cell.right);
        EXPECT_LE(ink.bottom, cell.bottom);
        EXPECT_GT(ink.right - ink.left, size.cx / 2);
        if (mode == OPAQUE) {
            // In OPAQUE mode the paper fill makes the painted area exactly the cell, down to its
            // top-left pixel.
            ExpectRect(Bounds({Ink, Paper}), cell);
            EXPECT_EQ(buffer.At(cell.left, cell.top), Paper);
        } else {
            // Bounds returns right 0 when no Paper pixel exists, so TRANSPARENT mode filled
            // nothing.
            EXPECT_EQ(Bounds({Paper}).right, 0);
        }
    }
    // SetBkMode returns the previous mode, TRANSPARENT from the loop's last pass.
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
}

TEST_F(Text, AlignmentPicksWhichPointOfTheCellTheReferenceIs) {
    const std::wstring text = L"W";
    const SIZE size = Extent(text);
    struct Case {
        UINT align;
        LONG left, top;
    };
    // Each case gives the expected cell for the reference point (50,20): TA_RIGHT puts the cell's
    // left at 50 - cx, TA_CENTER at 50 - cx / 2 with integer division, and TA_BASELINE puts its
    // top one ascent above 20.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, 50, 20},
        {TA_RIGHT | TA_TOP, 50 - size.cx, 20},
        {TA_CENTER | TA_TOP, 50 - size.cx / 2, 20},
        {TA_LEFT | TA_BOTTOM, 50, 20 - size.cy},
        {TA_LEFT | TA_BASELINE, 50, 20 - tm.tmAscent},
    };
    for (const Case& c : cases) {
        buffer.Resize(120, 60, Background);
        SetTextAlign(dc, c.align);
        TextOutW(dc, 50, 20, text.c_str(), 1);
        // A failure is labelled with the alignment flags of the case.
        SCOPED_TRACE(c.align);
        ExpectRect(Bounds({Ink, Paper}), RECT{c.left, c.top, c.left + size.cx, c.top + size.cy});
    }
}

TEST_F(Text, ExtTextOutFillsAndClipsToItsRectangle) {
    const RECT box{20, 5, 30, 30};
    SetBkMode(dc, TRANSPARENT);
    // The text starts at (10,10), left of the box; ETO_OPAQUE fills the box with Paper despite
    // TRANSPARENT mode, and ETO_CLIPPED cuts the text at the box, so the painted bounds equal the
    // box.
    ExtTextOutW(dc, 10, 10, ETO_OPAQUE | ETO_CLIPPED, &box, L"WWWWWW", 6, nullptr);
    ExpectRect(Bounds({Ink, Paper}), box);
    // Some ink still shows inside the box.
    EXPECT_NE(Bounds({Ink}).right, 0);
}

}  // namespace
