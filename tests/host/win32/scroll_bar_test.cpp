// A window's own scroll bars: positions kept within the range, the client area they take, and
// what a click on each part of a bar tells the window.
#include <gtest/gtest.h>

#include <windows.h>
#include "input_injector.h"
#include "message_log.h"
#include "message_pump.h"

namespace {

using namespace message_log;
TEST_F(MessageTest, PositionsStayWithinTheRangeLessThePage) {
    const HWND hwnd = Create("list", WS_POPUP);
    int low = -1, high = -1;
    ASSERT_TRUE(GetScrollRange(hwnd, SB_VERT, &low, &high));
    // A window whose range was never set reports an upper bound of 100.
    EXPECT_EQ(high, 100) << "the default range";
    SetScrollRange(hwnd, SB_VERT, 0, 7, FALSE);
    const struct {
        int set, kept, previous;
    } moves[] = {{5, 5, 0}, {9, 7, 5}, {-3, 0, 7}, {7, 7, 0}};
    for (const auto& m : moves) {
        EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, m.set, TRUE), m.previous) << m.set;
        EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), m.kept) << m.set;
    }
    SetScrollRange(hwnd, SB_VERT, 0, 3, FALSE);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 3) << "a narrower range takes the position with it";
    // The fields are size, mask, minimum 0, maximum 20, page 5, position and track position; only
    // the range and page are set.
    const SCROLLINFO page{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 20, 5, 0, 0};
    SetScrollInfo(hwnd, SB_VERT, &page, FALSE);
    SetScrollPos(hwnd, SB_VERT, 20, FALSE);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 16) << "the last page starts at 20 - 5 + 1";
    EXPECT_EQ(GetScrollPos(hwnd, SB_HORZ), 0) << "the bars are separate";
}

TEST_F(MessageTest, ARangeShowsOrHidesTheBarAndTheBarTakesItsWidthOffTheClientArea) {
    const HWND hwnd = Create("list", WS_POPUP, nullptr, 0, {0, 0, 150, 144});
    ASSERT_TRUE(ShowScrollBar(hwnd, SB_VERT, TRUE));
    RECT client;
    GetClientRect(hwnd, &client);
    // The 17-pixel bar leaves a client area 133 wide.
    EXPECT_EQ(client.right, 150 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
    // WM_SIZE comes once at creation and once when the bar takes its width.
    ASSERT_EQ(Only({WM_SIZE}).size(), 2u);
    EXPECT_EQ(Only({WM_SIZE}).back().lParam, MAKELPARAM(133, 144));
    SetScrollRange(hwnd, SB_VERT, 0, 0, FALSE);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 150) << "an empty range hides the bar";
    // A non-empty range brings the bar back, shown by WS_VSCROLL in the style.
    SetScrollRange(hwnd, SB_VERT, 0, 4, FALSE);
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_VSCROLL);
    // A page of 5 covers the whole range 0 to 4, so the bar hides again.
    const SCROLLINFO whole{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 5, 0, 0};
    SetScrollInfo(hwnd, SB_VERT, &whole, FALSE);
    EXPECT_FALSE(GetWindowLongW(hwnd, GWL_STYLE) & WS_VSCROLL) << "a page as large as the range";
}

// The list of the tests: 150 x 144 pixels with a vertical bar whose range is 0 to 10.
class ScrollBarClicks : public MessageTest {
protected:
    // The list sits at (10,10) in top, 150 x 144 with its bar shown, range 0 to 10 and position 5;
    // the log is cleared after setup so tests see only their own messages.
    void SetUp() override {
        MessageTest::SetUp();
        top = Create("top", WS_POPUP | WS_VISIBLE, nullptr, 0, {0, 0, 400, 400});
        list = Create("list", WS_CHILD | WS_VISIBLE, top, 1179, {10, 10, 160, 154});
        ShowScrollBar(list, SB_VERT, TRUE);
        SetScrollRange(list, SB_VERT, 0, 10, FALSE);
        SetScrollPos(list, SB_VERT, 5, FALSE);
        PumpMessages();
        Entries().clear();
    }

    // A client-relative point of the list on its bar, `along` pixels down the bar.
    POINT OnBar(int along) const { return {133 + 8, along}; }

    // Scrolls reads each WM_VSCROLL as a pair: the scroll code from the low word of wParam and the
    // position from the high word.
    std::vector<std::pair<WORD, WORD>> Scrolls() const {
        std::vector<std::pair<WORD, WORD>> out;
        for (const Entry& e : Only({WM_VSCROLL})) out.emplace_back(LOWORD(e.wParam), HIWORD(e.wParam));
        return out;
    }

    HWND top = nullptr, list = nullptr;
};

TEST_F(ScrollBarClicks, ArrowsAndTrackSendLineAndPageCodes) {
    const struct {
        int along;
        WORD code;
    } clicks[] = {{3, SB_LINEUP}, {140, SB_LINEDOWN}, {20, SB_PAGEUP}, {120, SB_PAGEDOWN}};
    for (const auto& c : clicks) {
        Entries().clear();
        InjectClick(list, OnBar(c.along));
        PumpMessages();
        // Each click gives its code and then SB_ENDSCROLL, both with position 0 in the high word.
        EXPECT_EQ(Scrolls(), (std::vector<std::pair<WORD, WORD>>{{c.code, 0}, {SB_ENDSCROLL, 0}})) << c.along;
        EXPECT_TRUE(Only({WM_LBUTTONDOWN, WM_LBUTTONUP}).empty()) << "the bar takes the clicks";
        // The recording window does not act on WM_VSCROLL, so the position stays at 5.
        EXPECT_EQ(GetScrollPos(list, SB_VERT), 5) << "the window moves the position itself";
    }
    // The bar gives up capture once the button comes up.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarClicks, DraggingTheThumbTracksThePositionUnderThePointer) {
    // Track from 17 to 127 with a 17-pixel thumb: position 5 puts the thumb at 17 + 93 * 5 / 10.
    const int thumbMiddle = 17 + 47 + 8;
    InjectMouseButton(list, OnBar(thumbMiddle), WM_LBUTTONDOWN);
    // Moving 93 * 3 / 10 = 27 pixels down is about three positions of the 93-pixel travel, so the
    // report is 8; the later move 500 pixels down is held at the range end, 10.
    InjectMouseMove(list, OnBar(thumbMiddle + 93 * 3 / 10));
    InjectMouseMove(list, OnBar(thumbMiddle + 500));
    InjectMouseButton(list, OnBar(thumbMiddle + 500), WM_LBUTTONUP);
    PumpMessages();
    const std::vector<std::pair<WORD, WORD>> expected{
        {SB_THUMBTRACK, 8}, {SB_THUMBTRACK, 10}, {SB_THUMBPOSITION, 10}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(Scrolls(), expected);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(list, SB_VERT, &info);
    // The bar keeps the track position at 10, while nPos stays 5 because nothing in the window
    // sets it.
    EXPECT_EQ(info.nTrackPos, 10);
    EXPECT_EQ(info.nPos, 5);
}

}  // namespace
