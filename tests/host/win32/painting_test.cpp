// The paint cycle: invalidation, WM_PAINT when nothing else is queued, the background erased inside
// BeginPaint, and the window tree composed into one picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <windows.h>
#include "message_log.h"
#include "message_pump.h"
#include "window_picture.h"

namespace {

using namespace message_log;

// What the painting window saw in its last BeginPaint.
PAINTSTRUCT lastPaint;
// paintColour is read by PaintingProc each time it paints; a test sets it before creating the
// window.
COLORREF paintColour = RGB(0, 160, 0);

// PaintingProc records every message and handles only WM_PAINT itself: it fills the whole client
// rectangle with paintColour between BeginPaint and EndPaint, and keeps the paint structure in
// lastPaint for the tests.
LRESULT CALLBACK PaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Record(hwnd, message, wParam, lParam);
    if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
    const HDC dc = BeginPaint(hwnd, &lastPaint);
    RECT client;
    GetClientRect(hwnd, &client);
    const HBRUSH brush = CreateSolidBrush(paintColour);
    FillRect(dc, &client, brush);
    EndPaint(hwnd, &lastPaint);
    // The brush is created on every paint and deleted only after EndPaint.
    DeleteObject(brush);
    return 0;
}

class PaintingTest : public MessageTest {
protected:
    void SetUp() override {
        MessageTest::SetUp();
        // The static initializer runs once per process, so both classes are registered once
        // however many tests use the fixture.
        static const bool registered = [] {
            // The brush is static because the Erasing class keeps using it for as long as the
            // process runs.
            static const HBRUSH background = CreateSolidBrush(RGB(200, 0, 0));
            // Erasing erases with a red class brush and otherwise only records; Painting has no
            // class brush and paints itself through PaintingProc.
            const WNDCLASSW erasing{0, RecordingProc, 0, 0, TestModule(), nullptr, nullptr, background, nullptr, L"Erasing"};
            const WNDCLASSW painting{0, PaintingProc, 0, 0, TestModule(), nullptr, nullptr, nullptr, nullptr, L"Painting"};
            return RegisterClassW(&erasing) && RegisterClassW(&painting);
        }();
        ASSERT_TRUE(registered);
    }

    // Make is Create for any class; children get id 1 and top-level windows no menu.
    static HWND Make(const wchar_t* cls, const char* name, DWORD style, HWND parent, RECT r) {
        // The window names itself from its creation parameter when it records WM_NCCREATE.
        return CreateWindowExW(0, cls, nullptr, style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                               reinterpret_cast<HMENU>(parent ? 1 : 0), TestModule(), const_cast<char*>(name));
    }
};

TEST_F(PaintingTest, AnInvalidatedWindowIsPaintedOnceTheQueueIsEmptyErasingInsideBeginPaint) {
    const HWND hwnd = Make(L"Painting", "w", WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
    PumpMessages();
    Entries().clear();
    const RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
    // Only b asks for erasing; the two rectangles merge into one update region whose bounds are
    // (10,5)-(40,20).
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, TRUE);
    PostMessageW(hwnd, WM_USER, 0, 0);
    PumpMessages();
    // WM_ERASEBKGND is logged after WM_PAINT because BeginPaint sends it from inside the paint
    // handler.
    EXPECT_EQ(Entries(), (Sequence{E("w", WM_USER), E("w", WM_PAINT), E("w", WM_ERASEBKGND)}));
    EXPECT_EQ((std::array<LONG, 4>{lastPaint.rcPaint.left, lastPaint.rcPaint.top, lastPaint.rcPaint.right,
                                   lastPaint.rcPaint.bottom}),
              (std::array<LONG, 4>{10, 5, 40, 20}));
    EXPECT_TRUE(lastPaint.fErase) << "the class has no brush: the window erases itself";
    Entries().clear();
    // Invalidating without erase brings no WM_ERASEBKGND and a false fErase.
    InvalidateRect(hwnd, nullptr, FALSE);
    PumpMessages();
    EXPECT_EQ(Entries(), (Sequence{E("w", WM_PAINT)}));
    EXPECT_FALSE(lastPaint.fErase);
    Entries().clear();
    // EndPaint validated the window, so nothing is left to pump.
    EXPECT_EQ(PumpMessages(), 0);
}

TEST_F(PaintingTest, OnlyVisibleWindowsArePaintedAndValidationCancelsThePaint) {
    const HWND hwnd = Make(L"Painting", "w", WS_POPUP, nullptr, {0, 0, 50, 50});
    // The window is not yet visible, so its invalidation queues no paint.
    InvalidateRect(hwnd, nullptr, TRUE);
    EXPECT_EQ(PumpMessages(), 0) << "hidden";
    ShowWindow(hwnd, SW_SHOW);
    // Validating after showing cancels the paint that showing would bring.
    ValidateRect(hwnd, nullptr);
    EXPECT_EQ(PumpMessages(), 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    Entries().clear();
    // UpdateWindow delivers WM_PAINT during the call.
    UpdateWindow(hwnd);
    EXPECT_EQ(Only({WM_PAINT}).size(), 1u) << "at once, without the queue";
    EXPECT_EQ(PumpMessages(), 0);
}

TEST_F(PaintingTest, ParentsInvalidateTheChildrenTheyDoNotClipAndArePaintedFirst) {
    const HWND parent = Make(L"Painting", "parent", WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
    Make(L"Painting", "child", WS_CHILD | WS_VISIBLE, parent, {50, 50, 90, 90});
    PumpMessages();
    Entries().clear();
    const RECT corner{0, 0, 40, 40};
    // The corner rectangle ends at (40,40), away from the child at (50,50)-(90,90), so only the
    // parent paints.
    InvalidateRect(parent, &corner, TRUE);
    PumpMessages();
    EXPECT_EQ(Only({WM_PAINT}), (Sequence{E("parent", WM_PAINT)})) << "the child lies outside the rectangle";
    Entries().clear();
    InvalidateRect(parent, nullptr, TRUE);
    PumpMessages();
    // Without WS_CLIPCHILDREN, invalidating the whole parent invalidates the child too, and the
    // parent paints first.
    EXPECT_EQ(Only({WM_PAINT}), (Sequence{E("parent", WM_PAINT), E("child", WM_PAINT)}));
    // lastPaint belongs to the child, painted last: its whole 40 x 40 client area.
    EXPECT_EQ((std::array<LONG, 2>{lastPaint.rcPaint.right, lastPaint.rcPaint.bottom}), (std::array<LONG, 2>{40, 40}));
    // With WS_CLIPCHILDREN set, the same invalidation reaches only the parent.
    SetWindowLongW(parent, GWL_STYLE, WS_POPUP | WS_CLIPCHILDREN);
    Entries().clear();
    InvalidateRect(parent, nullptr, TRUE);
    PumpMessages();
    EXPECT_EQ(Only({WM_PAINT}), (Sequence{E("parent", WM_PAINT)}));
}

TEST_F(PaintingTest, TheTreeIsComposedChildrenOverParentsInsideTheirParentsClientArea) {
    // top has a one-pixel border, so its client area starts at (1,1) in the picture and ends at 99
    // on the right.
    const HWND top = Make(L"Erasing", "top", WS_POPUP | WS_VISIBLE | WS_BORDER, nullptr, {0, 0, 100, 80});
    paintColour = RGB(0, 160, 0);
    // The child spans client x 60 to 160, past top's client area, so it shows from picture x 61 up
    // to 98.
    const HWND child = Make(L"Painting", "child", WS_CHILD | WS_VISIBLE, top, {60, 10, 160, 30});
    // A Recorder window has no class brush and does not paint.
    Make(L"Recorder", "unpainted", WS_CHILD | WS_VISIBLE, top, {10, 40, 30, 60});
    Make(L"Erasing", "list", WS_CHILD | WS_VISIBLE | WS_VSCROLL, top, {40, 40, 90, 75});
    PumpMessages();
    const PixelBuffer image = ComposeWindow(top);
    ASSERT_EQ((std::array{image.width, image.height}), (std::array{100, 80}));
    const COLORREF red = RGB(200, 0, 0), green = RGB(0, 160, 0);
    EXPECT_EQ(image.At(0, 0), GetSysColor(COLOR_WINDOWFRAME)) << "the border";
    EXPECT_EQ(image.At(5, 5), red) << "erased with the class brush";
    EXPECT_EQ(image.At(62, 12), green) << "the child over its parent";
    EXPECT_EQ(image.At(98, 12), green);
    EXPECT_EQ(image.At(99, 12), GetSysColor(COLOR_WINDOWFRAME)) << "the child cut at the parent's client area";
    EXPECT_EQ(image.At(15, 45), red) << "a window that paints nothing shows its parent";
    EXPECT_EQ(image.At(45, 45), red) << "the list's own client area";
    // The list's client origin in the picture is (41,41); its 50-pixel width less the 17-pixel bar
    // puts the bar at x 74, and 8 more lands in its middle.
    EXPECT_NE(image.At(41 + 50 - 17 + 8, 41 + 20), red) << "its scroll bar";
    EXPECT_EQ(ComposeWindow(child).At(5, 5), green);

    // The picture is written to a temporary file, checked for content and removed; saving a null
    // window must fail and report an error.
    const auto path = std::filesystem::temp_directory_path() / "orvalis_window_picture.png";
    std::string error;
    ASSERT_TRUE(SaveWindowPng(top, path.string(), error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
    EXPECT_FALSE(SaveWindowPng(nullptr, path.string(), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
