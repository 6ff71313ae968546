// The queue: sent, notify and posted messages, input behind posted messages, painting last; capture,
// focus, key state and where mouse and wheel input goes.
#include <gtest/gtest.h>

#include <windows.h>
#include "input_injector.h"
#include "message_log.h"
#include "message_pump.h"

namespace {

using namespace message_log;
// Private message numbers above WM_USER, one for each way of delivering a message.
constexpr UINT Posted = WM_USER + 1, Sent = WM_USER + 2, Notified = WM_USER + 3;

TEST_F(MessageTest, SentAndNotifyMessagesArriveAtOncePostedOnesWhenPumpedBeforeInputAndPainting) {
    const HWND hwnd = Create("w", WS_POPUP | WS_VISIBLE);
    // Pumping first and clearing the log removes the creation and first paint messages.
    PumpMessages();
    Entries().clear();
    // Paint, input and a posted message are queued before the sent and notify messages, to show
    // that arrival order does not decide delivery order.
    InvalidateRect(hwnd, nullptr, FALSE);
    InjectMouseMove(hwnd, {5, 5});
    PostMessageW(hwnd, Posted, 1, 0);
    SendMessageW(hwnd, Sent, 0, 0);
    SendNotifyMessageW(hwnd, Notified, 0, 0);
    // Only the sent and notify messages are logged before any pumping.
    EXPECT_EQ(Entries(), (Sequence{E("w", Sent), E("w", Notified)}));
    Entries().clear();
    PostMessageW(hwnd, Posted, 2, 0);
    // Four are expected though five entries are logged below: WM_NCHITTEST is not counted.
    EXPECT_EQ(PumpMessages(), 4);
    // Posted messages come first in posting order, then the mouse input, and WM_PAINT last even
    // though the invalidation came first.
    const Sequence expected{E("w", Posted), E("w", Posted), E("w", WM_NCHITTEST), E("w", WM_MOUSEMOVE), E("w", WM_PAINT)};
    EXPECT_EQ(Entries(), expected);
    // The second Posted entry carries wParam 2, the one posted after the sends.
    EXPECT_EQ(Entries()[1].wParam, 2u);
    EXPECT_EQ(PumpMessages(), 0) << "the default WM_PAINT handling validated the window";
}

TEST_F(MessageTest, PeekingLeavesMessagesAndFiltersPickThemOut) {
    const HWND a = Create("a", WS_POPUP);
    const HWND b = Create("b", WS_POPUP);
    PostMessageW(a, Posted, 0, 0);
    PostMessageW(b, Sent, 0, 0);
    MSG msg;
    // PM_NOREMOVE with window b as filter returns b's message and leaves both messages queued.
    ASSERT_TRUE(PeekMessageW(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, Sent);
    // A message-range filter picks b's message ahead of a's, which was posted earlier.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, Sent, Sent, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, b);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    PostMessageW(a, Posted, 0, 0);
    DestroyWindow(a);
    // The message posted to a just before destroying it is never returned.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) << "a destroyed window's messages are dropped";
    EXPECT_FALSE(PostMessageW(a, Posted, 0, 0));
    PostQuitMessage(3);
    // GetMessageW returns FALSE for the quit message and puts the exit code in wParam.
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageTest, CaptureTakesMouseInputWhereverThePointerIs) {
    const HWND top = Create("top", WS_POPUP | WS_VISIBLE, nullptr, 0, {0, 0, 300, 300});
    const HWND a = Create("a", WS_CHILD | WS_VISIBLE, top, 1, {0, 0, 100, 100});
    const HWND b = Create("b", WS_CHILD | WS_VISIBLE, top, 2, {150, 150, 250, 250});
    PumpMessages();
    // SetCapture returns the previous capture window, none on the first call.
    EXPECT_EQ(SetCapture(a), nullptr);
    Entries().clear();
    EXPECT_EQ(SetCapture(b), a);
    // The window losing capture gets WM_CAPTURECHANGED with the new capture window in lParam.
    ASSERT_EQ(Entries(), (Sequence{E("a", WM_CAPTURECHANGED)}));
    EXPECT_EQ(Entries()[0].lParam, reinterpret_cast<LPARAM>(b));
    Entries().clear();
    InjectMouseMove(a, {10, 20});
    PumpMessages();
    ASSERT_EQ(Entries(), (Sequence{E("b", WM_MOUSEMOVE)})) << "no hit test while captured";
    // The pointer is at top's client (10,20), and b's client origin is (150,150) in top, so b
    // receives (-140,-130).
    EXPECT_EQ(Entries()[0].lParam, MAKELPARAM(-140, -130));
    Entries().clear();
    EXPECT_TRUE(ReleaseCapture());
    InjectMouseMove(a, {10, 20});
    PumpMessages();
    // Once capture is released, the next move is hit-tested again and goes to a, the window under
    // the pointer.
    EXPECT_EQ(Entries(), (Sequence{E("b", WM_CAPTURECHANGED), E("a", WM_NCHITTEST), E("a", WM_MOUSEMOVE)}));
    // On ReleaseCapture, lParam 0 names no new capture window.
    EXPECT_EQ(Entries()[0].lParam, 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

// What the key state says while the window handles the click.
SHORT controlDuringClick, leftControlDuringClick, shiftDuringClick;

// KeyStateProc samples the key state while WM_LBUTTONDOWN is handled, then forwards every message
// to RecordingProc so logging continues.
LRESULT CALLBACK KeyStateProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        controlDuringClick = GetKeyState(VK_CONTROL);
        leftControlDuringClick = GetAsyncKeyState(VK_LCONTROL);
        shiftDuringClick = GetAsyncKeyState(VK_RSHIFT) | GetAsyncKeyState(VK_LSHIFT);
    }
    return RecordingProc(hwnd, message, wParam, lParam);
}

TEST_F(MessageTest, KeysHeldWithTheMouseShowInItsMessageAndInTheKeyState) {
    const HWND hwnd = Create("w", WS_POPUP | WS_VISIBLE);
    // Creation messages were already recorded through RecordingProc; from here on the window runs
    // KeyStateProc.
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeyStateProc));
    PumpMessages();
    Entries().clear();
    InjectClick(hwnd, {3, 4}, MK_CONTROL);
    // Before pumping, injecting the click has not yet pressed Control.
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0) << "the state changes when the input is handed out";
    PumpMessages();
    const Sequence clicks = Only({WM_LBUTTONDOWN, WM_LBUTTONUP});
    ASSERT_EQ(clicks, (Sequence{E("w", WM_LBUTTONDOWN), E("w", WM_LBUTTONUP)}));
    // Button down carries MK_LBUTTON with Control; button up carries only Control because the
    // button is already released.
    EXPECT_EQ(clicks[0].wParam, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(clicks[0].lParam, MAKELPARAM(3, 4));
    EXPECT_EQ(clicks[1].wParam, MK_CONTROL);
    // A negative SHORT has its high bit set, the key-down bit; left Control is down and neither
    // Shift key is.
    EXPECT_LT(controlDuringClick, 0);
    EXPECT_LT(leftControlDuringClick, 0);
    EXPECT_EQ(shiftDuringClick, 0);
    // A later move injected without keys brings Control up in both the queue state and the async
    // state.
    InjectMouseMove(hwnd, {3, 4});
    PumpMessages();
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_LCONTROL), 0);
}

TEST_F(MessageTest, KeysHeldForMouseInputComeUpAfterItAndLeaveTypingAlone) {
    const HWND top = Create("top", WS_POPUP | WS_VISIBLE, nullptr, 0, {0, 0, 300, 300});
    const HWND edit = Create("edit", WS_CHILD | WS_VISIBLE, top, 1, {10, 10, 110, 110});
    const struct {
        const char* input;
        void (*inject)(HWND, WPARAM);
    } cases[] = {
        {"click", [](HWND w, WPARAM keys) { InjectClick(w, {5, 5}, keys); }},
        {"right click", [](HWND w, WPARAM keys) { InjectRightClick(w, {5, 5}, keys); }},
        {"button down", [](HWND w, WPARAM keys) { InjectMouseButton(w, {5, 5}, WM_LBUTTONDOWN, keys); }},
        {"button up", [](HWND w, WPARAM keys) { InjectMouseButton(w, {5, 5}, WM_LBUTTONUP, keys); }},
        {"move", [](HWND w, WPARAM keys) { InjectMouseMove(w, {5, 5}, keys); }},
        {"wheel", [](HWND w, WPARAM keys) { InjectWheel(w, {5, 5}, WHEEL_DELTA, keys); }},
    };
    // Six input kinds, each with three key combinations, give 18 passes.
    for (const auto& c : cases) {
        for (WPARAM keys : {MK_SHIFT, MK_CONTROL, MK_SHIFT | MK_CONTROL}) {
            SCOPED_TRACE(std::string(c.input) + " with keys " + std::to_string(keys));
            // Each pass pumps leftovers and restores the focus before clearing the log, so one
            // pass's messages don't reach the next.
            PumpMessages();
            SetFocus(edit);
            Entries().clear();
            c.inject(edit, keys);
            // The typed digit follows the mouse input; if the injected keys were still held it
            // would not arrive as a plain '7'.
            ASSERT_TRUE(InjectText(L"7"));
            PumpMessages();
            const Sequence mouse = Only({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEWHEEL});
            ASSERT_FALSE(mouse.empty());
            // LOWORD keeps only the key flags; for WM_MOUSEWHEEL the high word holds the wheel
            // delta.
            for (const Entry& m : mouse) EXPECT_EQ(LOWORD(m.wParam) & (MK_SHIFT | MK_CONTROL), keys) << "held with it";
            const Sequence chars = Only({WM_CHAR});
            ASSERT_EQ(chars.size(), 1u);
            EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>(L'7')) << "Shift came up after the mouse input";
            EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
            EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
            // Both buttons are released after each pass because the button-down case leaves the
            // left button pressed.
            InjectMouseButton(edit, {5, 5}, WM_LBUTTONUP);
            InjectMouseButton(edit, {5, 5}, WM_RBUTTONUP);
        }
    }
    // A key the user holds down stays down across mouse input made without it.
    InjectKeyDown(VK_SHIFT);
    // Shift pressed by InjectKeyDown stays down across a move injected without keys, until
    // InjectKeyUp.
    InjectMouseMove(edit, {6, 6});
    PumpMessages();
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    InjectKeyUp(VK_SHIFT);
    PumpMessages();
}

TEST_F(MessageTest, KeysGoToTheFocusWindowAndTranslateIntoCharacters) {
    const HWND top = Create("top", WS_POPUP | WS_VISIBLE);
    const HWND edit = Create("edit", WS_CHILD | WS_VISIBLE, top, 1);
    PumpMessages();
    SetFocus(top);
    Entries().clear();
    // SetFocus returns the old focus; WM_KILLFOCUS names the window gaining focus and WM_SETFOCUS
    // the one losing it.
    EXPECT_EQ(SetFocus(edit), top);
    ASSERT_EQ(Entries(), (Sequence{E("top", WM_KILLFOCUS), E("edit", WM_SETFOCUS)}));
    EXPECT_EQ(Entries()[0].wParam, reinterpret_cast<WPARAM>(edit));
    EXPECT_EQ(Entries()[1].wParam, reinterpret_cast<WPARAM>(top));
    Entries().clear();
    ASSERT_TRUE(InjectText(L"A1\r"));
    // InjectText fails for a character that no key types.
    EXPECT_FALSE(InjectText(L"\u263A")) << "no key types it";
    PumpMessages();
    const Sequence chars = Only({WM_CHAR});
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>(L'A'));
    EXPECT_EQ(chars[1].wParam, static_cast<WPARAM>(L'1'));
    EXPECT_EQ(chars[2].wParam, static_cast<WPARAM>(L'\r'));
    const Sequence keys = Only({WM_KEYDOWN, WM_CHAR, WM_KEYUP});
    // Typing 'A' starts with Shift going down, before the A key itself.
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_SHIFT));
    EXPECT_EQ(keys[1], E("edit", WM_KEYDOWN));
    EXPECT_EQ(keys[2], E("edit", WM_CHAR)) << "the character comes before the key is released";
    EXPECT_EQ(keys[3], E("edit", WM_KEYUP));
}

TEST_F(MessageTest, TheWheelTurnsOverTheWindowUnderThePointerAndRisesToItsParent) {
    const HWND top = Create("top", WS_POPUP | WS_VISIBLE, nullptr, 0, {0, 0, 300, 300});
    const HWND list = Create("list", WS_CHILD | WS_VISIBLE, top, 1, {10, 10, 110, 110});
    PumpMessages();
    Entries().clear();
    // The wheel is turned at the list's (5,5), which is (15,15) in top's client area.
    InjectWheel(list, {5, 5}, -WHEEL_DELTA, MK_SHIFT);
    PumpMessages();
    const Sequence wheel = Only({WM_MOUSEWHEEL});
    // The list gets the wheel first and, through DefWindowProcW, top gets it next.
    ASSERT_EQ(wheel, (Sequence{E("list", WM_MOUSEWHEEL), E("top", WM_MOUSEWHEEL)}));
    // GET_WHEEL_DELTA_WPARAM reads the signed delta from the high word.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel[0].wParam), -WHEEL_DELTA);
    EXPECT_EQ(LOWORD(wheel[0].wParam), MK_SHIFT);
    EXPECT_EQ(wheel[0].lParam, MAKELPARAM(15, 15)) << "screen coordinates";
}

TEST_F(MessageTest, ADisabledChildLeavesItsClicksToItsParent) {
    const HWND top = Create("top", WS_POPUP | WS_VISIBLE, nullptr, 0, {0, 0, 300, 300});
    const HWND list = Create("list", WS_CHILD | WS_VISIBLE | WS_DISABLED, top, 1, {10, 10, 110, 110});
    PumpMessages();
    Entries().clear();
    InjectClick(list, {5, 5});
    PumpMessages();
    // The disabled list gets neither button message; top receives both.
    EXPECT_EQ(Only({WM_LBUTTONDOWN, WM_LBUTTONUP}), (Sequence{E("top", WM_LBUTTONDOWN), E("top", WM_LBUTTONUP)}));
}

}  // namespace
