// Windows: the messages of creation and destruction in Windows' order, the tree, IDs, the window's
// data slots, state and geometry.
#include <gtest/gtest.h>

#include <array>
#include <windows.h>
#include "message_log.h"

namespace {

using namespace message_log;
using Sequence = std::vector<Entry>;

// Builds a log entry with both message parameters zero; where parameters matter, the tests below
// check them separately.
Entry E(const char* window, UINT message) { return {window, message, 0, 0}; }

TEST_F(MessageTest, CreationSendsTheCreateMessagesThenShowsAVisibleWindow) {
    const HWND parent = Create("parent", WS_OVERLAPPED | WS_VISIBLE);
    const HWND child = Create("child", WS_CHILD | WS_VISIBLE, parent, 7);
    ASSERT_TRUE(parent && child);
    // The parent is created and shown before the child exists; then come the child's creation
    // messages, the parent's WM_PARENTNOTIFY, and last the child's WM_SHOWWINDOW because it has
    // WS_VISIBLE.
    const Sequence expected{
        E("parent", WM_NCCREATE), E("parent", WM_NCCALCSIZE), E("parent", WM_CREATE), E("parent", WM_SIZE),
        E("parent", WM_MOVE), E("parent", WM_SHOWWINDOW),
        E("child", WM_NCCREATE), E("child", WM_NCCALCSIZE), E("child", WM_CREATE), E("child", WM_SIZE),
        E("child", WM_MOVE), E("parent", WM_PARENTNOTIFY), E("child", WM_SHOWWINDOW),
    };
    EXPECT_EQ(Entries(), expected);
    // Entry 11 is the parent's WM_PARENTNOTIFY: its wParam packs WM_CREATE with the child's ID 7,
    // and its lParam is the child's handle.
    EXPECT_EQ(Entries()[11].wParam, MAKEWPARAM(WM_CREATE, 7));
    EXPECT_EQ(Entries()[11].lParam, reinterpret_cast<LPARAM>(child));
    EXPECT_TRUE(IsWindowVisible(child));
}

LRESULT CALLBACK RefusingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    message_log::Record(hwnd, message, wParam, lParam);
    if (message == WM_CREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        EXPECT_EQ(std::wstring(cs->lpszName), L"title");
        EXPECT_EQ((std::array<LONG, 4>{cs->x, cs->y, cs->cx, cs->cy}), (std::array<LONG, 4>{3, 4, 50, 60}));
        // Returning -1 from WM_CREATE makes the creation fail.
        return -1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(MessageTest, AWindowThatRefusesItsCreationIsDestroyedAgain) {
    const WNDCLASSW wc{0, RefusingProc, 0, 0, TestModule(), nullptr, nullptr, nullptr, nullptr, L"Refusing"};
    RegisterClassW(&wc);
    // The class is asked for as "refusing" though registered as "Refusing", so this also relies on
    // class names ignoring case; position and size reach WM_CREATE unchanged, as the procedure
    // checks.
    const HWND hwnd = CreateWindowExW(0, L"refusing", L"title", WS_OVERLAPPED, 3, 4, 50, 60, nullptr, nullptr,
                                      TestModule(), nullptr);
    EXPECT_EQ(hwnd, nullptr);
    // The refused window still gets WM_DESTROY and WM_NCDESTROY before CreateWindowExW returns
    // null.
    const Sequence expected{E("title", WM_NCCREATE), E("title", WM_NCCALCSIZE), E("title", WM_CREATE),
                            E("title", WM_DESTROY), E("title", WM_NCDESTROY)};
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 1, 1, nullptr, nullptr, TestModule(), nullptr), nullptr);
    EXPECT_EQ(Create("orphan", WS_CHILD), nullptr) << "a child needs a parent";
}

TEST_F(MessageTest, DestructionGoesDownWithDestroyAndUpWithNcDestroy) {
    const HWND parent = Create("parent", WS_OVERLAPPED | WS_VISIBLE);
    const HWND a = Create("a", WS_CHILD, parent, 1);
    Create("a1", WS_CHILD, a, 11);
    Create("b", WS_CHILD | WS_VISIBLE, parent, 2);
    SetFocus(a);
    SetCapture(GetDlgItem(a, 11));
    Entries().clear();
    ASSERT_TRUE(DestroyWindow(parent));
    // The parent is visible, so hiding it comes first, and focus and capture leave their windows
    // before any WM_DESTROY; WM_DESTROY then runs parent first down the tree in creation order,
    // WM_NCDESTROY children first and the parent last.
    const Sequence expected{
        E("parent", WM_SHOWWINDOW), E("a", WM_KILLFOCUS), E("a1", WM_CAPTURECHANGED),
        E("parent", WM_DESTROY), E("a", WM_DESTROY), E("a1", WM_DESTROY), E("b", WM_DESTROY),
        E("a1", WM_NCDESTROY), E("a", WM_NCDESTROY), E("b", WM_NCDESTROY), E("parent", WM_NCDESTROY),
    };
    EXPECT_EQ(Only({WM_SHOWWINDOW, WM_KILLFOCUS, WM_CAPTURECHANGED, WM_DESTROY, WM_NCDESTROY}), expected);
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(a));
    // Focus and capture both sat inside the destroyed tree, so nothing holds them now.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    // The handle is no longer a window, so a second destroy fails.
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(MessageTest, AChildTellsItsParentOfItsDestructionUnlessItMayNot) {
    const HWND parent = Create("parent", WS_OVERLAPPED);
    const HWND told = Create("told", WS_CHILD, parent, 5);
    const HWND silent = Create("silent", WS_CHILD, parent, 6, {0, 0, 10, 10}, WS_EX_NOPARENTNOTIFY);
    Entries().clear();
    DestroyWindow(told);
    DestroyWindow(silent);
    // Only the child without WS_EX_NOPARENTNOTIFY tells its parent, and it does so before its own
    // WM_DESTROY.
    const Sequence expected{E("parent", WM_PARENTNOTIFY), E("told", WM_DESTROY), E("told", WM_NCDESTROY),
                            E("silent", WM_DESTROY), E("silent", WM_NCDESTROY)};
    EXPECT_EQ(Entries(), expected);
    // The notification's wParam packs WM_DESTROY with the child's ID 5.
    EXPECT_EQ(Entries()[0].wParam, MAKEWPARAM(WM_DESTROY, 5));
    EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
}

TEST_F(MessageTest, ControlIdsFindChildrenOfTheirOwnParentOnly) {
    const HWND dialog = Create("dialog", WS_POPUP);
    const HWND first = Create("first", WS_CHILD, dialog, 1179);
    const HWND second = Create("second", WS_CHILD, dialog, 253);
    const HWND nested = Create("nested", WS_CHILD, first, 42);
    EXPECT_EQ(GetDlgItem(dialog, 253), second);
    EXPECT_EQ(GetDlgItem(dialog, 1179), first);
    // 42 belongs to a grandchild; GetDlgItem looks only at direct children, so it finds nothing.
    EXPECT_EQ(GetDlgItem(dialog, 42), nullptr);
    EXPECT_EQ(GetDlgCtrlID(nested), 42);
    EXPECT_EQ(GetParent(nested), first);
    EXPECT_TRUE(IsChild(dialog, nested));
    // second is a sibling of first, not its descendant.
    EXPECT_FALSE(IsChild(first, second));
    EXPECT_EQ(GetWindow(dialog, GW_CHILD), first) << "children keep creation order, the first on top";
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    wchar_t name[16];
    // The result counts the characters copied without the terminator: eight for "Recorder".
    EXPECT_EQ(GetClassNameW(first, name, 16), 8);
    EXPECT_EQ(std::wstring(name), L"Recorder");
}

TEST_F(MessageTest, DataSlotsKeepWhatIsStored) {
    const HWND hwnd = Create("slots", WS_OVERLAPPED);
    int object = 0;
    // Each setter returns the slot's previous value, 0 for a slot never set.
    EXPECT_EQ(SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&object)), 0);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&object));
    // The 32-bit form returns only the low 32 bits of the pointer stored before.
    EXPECT_EQ(SetWindowLongW(hwnd, GWL_USERDATA, -5), static_cast<LONG>(reinterpret_cast<LONG_PTR>(&object)));
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_USERDATA), -5);
    // Extra bytes: a pointer-sized slot and a 32-bit one beside it, and nothing past the end.
    SetWindowLongPtrW(hwnd, 0, 0x1122334455667788);
    SetWindowLongW(hwnd, 8, 0x0BADF00D);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, 0), 0x1122334455667788);
    // Offset 12 lies past both slots and reads as 0.
    EXPECT_EQ(GetWindowLongW(hwnd, 12), 0);
    EXPECT_EQ(GetWindowLongW(hwnd, 8), 0x0BADF00D);
    // A pointer-sized write at 9 would run past the end at 12, so it is refused with 0 and nothing
    // appears at 13.
    EXPECT_EQ(SetWindowLongPtrW(hwnd, 9, 1), 0);
    EXPECT_EQ(GetWindowLongW(hwnd, 13), 0);
    // GWLP_WNDPROC reads back the class's procedure, here the log's recording procedure.
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
}

TEST_F(MessageTest, EnablingAndShowingTellTheWindowOnlyOfChanges) {
    const HWND parent = Create("parent", WS_OVERLAPPED);
    const HWND child = Create("child", WS_CHILD | WS_VISIBLE, parent, 1);
    // WS_VISIBLE is set, but being visible also needs every ancestor shown.
    EXPECT_FALSE(IsWindowVisible(child)) << "its parent is hidden";
    // ShowWindow returns whether the window was visible before: FALSE for the hidden parent, TRUE
    // further down for the child that already was.
    EXPECT_FALSE(ShowWindow(parent, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(child));
    Entries().clear();
    // EnableWindow returns whether the window was disabled before the call: FALSE here, then TRUE
    // for the repeated disable, which sends no WM_ENABLE because nothing changes.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_TRUE(EnableWindow(child, FALSE));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_TRUE(EnableWindow(child, TRUE));
    EXPECT_TRUE(ShowWindow(child, SW_SHOW));
    // Two real changes, disable then enable, give two WM_ENABLE; showing an already visible child
    // sends no WM_SHOWWINDOW.
    EXPECT_EQ(Only({WM_ENABLE, WM_SHOWWINDOW}), (Sequence{E("child", WM_ENABLE), E("child", WM_ENABLE)}));
    EXPECT_EQ(Entries()[0].wParam, static_cast<WPARAM>(FALSE));
    // SetFocus returns the previous focus, none here.
    EXPECT_EQ(SetFocus(child), nullptr);
    EnableWindow(child, FALSE);
    EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
}

TEST_F(MessageTest, TextGoesThroughTheTextMessages) {
    const HWND hwnd = Create("text", WS_OVERLAPPED);
    EXPECT_TRUE(SetWindowTextW(hwnd, L"Generate Surface"));
    wchar_t buffer[9];
    // A nine-character buffer holds eight characters and the terminator, so the 16-character text
    // is cut to "Generate" and 8 is returned.
    EXPECT_EQ(GetWindowTextW(hwnd, buffer, 9), 8);
    EXPECT_EQ(std::wstring(buffer), L"Generate");
    EXPECT_EQ(GetWindowTextLengthW(hwnd), 16);
    EXPECT_EQ(Only({WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH}),
              (Sequence{E("text", WM_SETTEXT), E("text", WM_GETTEXT), E("text", WM_GETTEXTLENGTH)}));
}

TEST_F(MessageTest, ClientAreasLeaveOutFramesAndMapPointsThroughTheTree) {
    // Rectangles are given as left, top, right, bottom: this top window is 200 by 200 with its
    // corner at (100, 50).
    const HWND top = Create("top", WS_POPUP | WS_BORDER, nullptr, 0, {100, 50, 300, 250});
    const HWND child = Create("child", WS_CHILD | WS_VSCROLL, top, 1, {10, 20, 110, 70}, WS_EX_CLIENTEDGE);
    RECT r;
    GetClientRect(top, &r);
    // The one-pixel border on each side leaves 198 by 198.
    EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}), (std::array<LONG, 4>{0, 0, 198, 198}));
    GetClientRect(child, &r);
    // The client edge takes 2 pixels on each side and the vertical scroll bar 17: 100-4-17 = 79
    // wide, 50-4 = 46 high.
    EXPECT_EQ((std::array<LONG, 2>{r.right, r.bottom}), (std::array<LONG, 2>{100 - 4 - 17, 50 - 4}));
    GetWindowRect(child, &r);
    // The top window's client area starts at (101, 51) on screen, so the child placed at (10, 20)
    // in it spans (111, 71) to (211, 121).
    EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}), (std::array<LONG, 4>{111, 71, 211, 121}));
    POINT p{5, 6};
    ClientToScreen(child, &p);
    // The child's client area starts at (113, 73), inside its 2-pixel edge, so (5, 6) maps to
    // (118, 79).
    EXPECT_EQ((std::array<LONG, 2>{p.x, p.y}), (std::array<LONG, 2>{118, 79}));
    ScreenToClient(top, &p);
    // Back into the top window's client area at (101, 51): 118-101 = 17 and 79-51 = 28.
    EXPECT_EQ((std::array<LONG, 2>{p.x, p.y}), (std::array<LONG, 2>{17, 28}));

    Entries().clear();
    MoveWindow(child, 0, 0, 60, 40, TRUE);
    // A move with a new size sends WM_SIZE before WM_MOVE.
    ASSERT_EQ(Only({WM_SIZE, WM_MOVE}), (Sequence{E("child", WM_SIZE), E("child", WM_MOVE)}));
    // WM_MOVE carries where the client area starts in the parent: the window at (0, 0) plus the
    // 2-pixel client edge.
    EXPECT_EQ(Entries().back().lParam, MAKELPARAM(2, 2)) << "the client area's origin in the parent";
    // WM_SIZE carries the client size: 60-4-17 = 39 by 40-4 = 36.
    EXPECT_EQ(Only({WM_SIZE})[0].lParam, MAKELPARAM(60 - 4 - 17, 40 - 4));
    Entries().clear();
    SetWindowPos(child, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // With SWP_NOSIZE only the position changes, so only WM_MOVE is sent.
    EXPECT_EQ(Only({WM_SIZE, WM_MOVE}), (Sequence{E("child", WM_MOVE)}));
}

TEST_F(MessageTest, WindowFromPointFindsTheDeepestEnabledWindow) {
    const HWND top = Create("top", WS_POPUP | WS_VISIBLE, nullptr, 0, {0, 0, 200, 200});
    const HWND panel = Create("panel", WS_CHILD | WS_VISIBLE, top, 1, {10, 10, 110, 110});
    const HWND button = Create("button", WS_CHILD | WS_VISIBLE, panel, 2, {0, 0, 20, 20});
    // The button sits at (0, 0) in the panel's client area, covering screen (10, 10) to (30, 30),
    // and the deepest window there wins.
    EXPECT_EQ(WindowFromPoint({15, 15}), button);
    EXPECT_EQ(WindowFromPoint({50, 50}), panel);
    EXPECT_EQ(WindowFromPoint({150, 150}), top);
    EXPECT_EQ(WindowFromPoint({250, 250}), nullptr);
    EnableWindow(button, FALSE);
    // A disabled window is passed over in favour of its parent.
    EXPECT_EQ(WindowFromPoint({15, 15}), panel);
    ShowWindow(panel, SW_HIDE);
    // Hiding the panel hides the button with it, so the point falls to the top window.
    EXPECT_EQ(WindowFromPoint({15, 15}), top);
}

TEST(MulDiv, RoundsHalfAwayFromZeroAndRefusesWhatDoesNotFit) {
    const struct {
        int number, numerator, denominator, result;
    } cases[] = {{39, 6, 4, 59}, {19, 13, 8, 31}, {-39, 6, 4, -59}, {39, -6, 4, -59}, {7, 1, -2, -4},
                 {0x40000000, 4, 2, -1}, {5, 3, 0, -1}, {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF}};
    // Results round half away from zero: 39*6/4 = 58.5 gives 59 and 7*1/-2 = -3.5 gives -4;
    // 0x40000000*4/2 does not fit an int and a zero denominator both give -1, while 0x7FFFFFFF
    // cubed over itself fits because the product is kept wider.
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result) << c.number << "*" << c.numerator << "/" << c.denominator;
}

}  // namespace
