// Text laid out in a rectangle: mnemonic marks taken out, lines broken at line ends and, when
// asked, between words, placed by the alignment and kept inside the rectangle.
#include "text_canvas.h"

namespace {

class DrawText : public TextCanvas {
protected:
    // The single-line extent of the text in the canvas's font; every expected size below is built
    // from it.
    LONG Width(const std::wstring& text) { return Extent(text).cx; }

    // With DT_CALCRECT, DrawTextW only measures: the rectangle starts at 5, 5 with no height, and
    // DrawTextW sets its right and bottom edges. The height it returns must match the rectangle it
    // sets.
    RECT Measured(const std::wstring& text, LONG width, UINT format) {
        RECT r{5, 5, 5 + width, 5};
        const int height = DrawTextW(dc, text.c_str(), -1, &r, format | DT_CALCRECT);
        EXPECT_EQ(height, r.bottom - r.top);
        return r;
    }
};

TEST_F(DrawText, MnemonicMarksAreTakenOutUnlessToldNot) {
    // One '&' is dropped and '&&' shows as one, so the widths match the text without marks;
    // DT_NOPREFIX keeps the mark.
    EXPECT_EQ(Measured(L"&Add", 100, DT_SINGLELINE).right - 5, Width(L"Add"));
    EXPECT_EQ(Measured(L"Up && Down", 100, DT_SINGLELINE).right - 5, Width(L"Up & Down"));
    EXPECT_EQ(Measured(L"&Add", 100, DT_SINGLELINE | DT_NOPREFIX).right - 5, Width(L"&Add"));
}

TEST_F(DrawText, LinesBreakAtLineEndsAndBetweenWordsThatDoNotFit) {
    // CR LF gives two lines, and the wider second line sets the width.
    const RECT two = Measured(L"Slope Up\r\nSlope Down", 100, 0);
    EXPECT_EQ(two.bottom - two.top, 2 * tm.tmHeight);
    EXPECT_EQ(two.right - two.left, Width(L"Slope Down"));

    const LONG narrow = Width(L"Slope Down");
    // In a rectangle just wide enough for "Slope Down", DT_WORDBREAK moves that phrase to a second
    // line; without the flag the text stays on one line and overflows.
    const RECT wrapped = Measured(L"Slope Up Slope Down", narrow, DT_WORDBREAK);
    EXPECT_EQ(wrapped.bottom - wrapped.top, 2 * tm.tmHeight);
    EXPECT_LE(wrapped.right - wrapped.left, narrow);
    EXPECT_EQ(Measured(L"Slope Up Slope Down", narrow, 0).bottom - 5, tm.tmHeight);
    // A word longer than the line stays whole on a line of its own.
    const RECT longWord = Measured(L"a Interpolation b", Width(L"Interp"), DT_WORDBREAK);
    EXPECT_EQ(longWord.bottom - longWord.top, 3 * tm.tmHeight);
    EXPECT_EQ(longWord.right - longWord.left, Width(L"Interpolation"));
}

TEST_F(DrawText, AlignmentPlacesTheSingleLineInTheRectangle) {
    const std::wstring text = L"Pick";
    const LONG w = Width(text);
    struct Case {
        UINT format;
        LONG left, top;
    };
    const RECT box{10, 10, 90, 40};
    // "Pick" is placed in the 80 x 30 box at 10, 10: at the left, at the right, centred both ways,
    // or at the bottom.
    const Case cases[] = {
        {DT_SINGLELINE, 10, 10},
        {DT_SINGLELINE | DT_RIGHT, 90 - w, 10},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 10 + (80 - w) / 2, 10 + (30 - tm.tmHeight) / 2},
        {DT_SINGLELINE | DT_BOTTOM, 10, 40 - tm.tmHeight},
    };
    for (const Case& c : cases) {
        // Each case starts from a blank 120 x 60 buffer, so Bounds sees only its own text.
        buffer.Resize(120, 60, Background);
        RECT r = box;
        const int result = DrawTextW(dc, text.c_str(), -1, &r, c.format);
        SCOPED_TRACE(c.format);
        const RECT touched = Bounds();
        EXPECT_EQ(touched.left, c.left);
        EXPECT_EQ(touched.top, c.top);
        EXPECT_EQ(touched.right, c.left + w);
        EXPECT_EQ(touched.bottom, c.top + tm.tmHeight);
        // The result is the text's height measured from the rectangle's top, so text moved down
        // returns its bottom minus 10.
        EXPECT_EQ(result, c.format & (DT_VCENTER | DT_BOTTOM) ? c.top + tm.tmHeight - 10 : tm.tmHeight);
    }
}

TEST_F(DrawText, TextStaysInsideItsRectangleUnlessNotClipped) {
    const std::wstring text = L"Mesh Distortion";
    ASSERT_LT(Width(text), 100);
    RECT r{10, 10, 40, 20};
    // Without DT_NOCLIP the 30 x 10 rectangle cuts the text at right 40 and bottom 20.
    DrawTextW(dc, text.c_str(), -1, &r, DT_SINGLELINE);
    const RECT clipped = Bounds();
    EXPECT_EQ(clipped.right, 40);
    EXPECT_EQ(clipped.bottom, 20);

    buffer.Resize(120, 60, Background);
    // DT_NOCLIP lets the text run its whole width from 10.
    DrawTextW(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_EQ(Bounds().right, 10 + Width(text));
}

}  // namespace
