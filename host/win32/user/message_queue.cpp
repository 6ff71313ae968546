// The thread's message queue: posted messages, then input, then WM_PAINT.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include "input.h"
#include "input_queue.h"
#include "messages.h"
#include "painting.h"
#include "window.h"
#include "window_record.h"

namespace {

// The only queue. Every field is guarded by lock, and arrived wakes GetMessageW after a post,
// input or quit. quitCode holds at most one pending WM_QUIT.
struct Queue {
    std::mutex lock;
    std::condition_variable arrived;
    std::deque<MSG> posted;
    std::deque<InputEvent> input;
    std::optional<int> quitCode;
};

Queue& TheQueue() {
    // The queue is allocated and never deleted, so it stays usable from other threads and from
    // static destructors at exit.
    static auto& queue = *new Queue;
    return queue;
}

DWORD Now() {
    using namespace std::chrono;
    // This is milliseconds of the steady clock cut down to 32 bits, so it wraps around about every
    // 49.7 days.
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

MSG Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT pt{};
    GetCursorPos(&pt);
    return MSG{hwnd, message, wParam, lParam, Now(), pt};
}

struct Filter {
    HWND hwnd;
    UINT min, max;

    bool Matches(const MSG& m) const {
        // A window filter also accepts messages for the window's descendants.
        if (hwnd && m.hwnd != hwnd && !IsChild(hwnd, m.hwnd)) return false;
        return (min == 0 && max == 0) || (m.message >= min && m.message <= max);
    }
};

// The client message for mouse input, or the non-client one where the window's hit test says so.
MSG MouseMessage(HWND target, const InputEvent& e, bool captured) {
    const LPARAM screen = MAKELPARAM(e.screen.x, e.screen.y);
    // For the wheel, the low word of wParam holds the MK_ flags and the high word holds the signed
    // delta. lParam stays in screen coordinates.
    if (e.message == WM_MOUSEWHEEL) return Message(target, e.message, MAKEWPARAM(MouseKeyFlags(), e.wheelDelta), screen);
    // While the mouse is captured, every event counts as client input and no hit test is sent.
    const LRESULT hit = captured ? HTCLIENT : SendMessageW(target, WM_NCHITTEST, 0, screen);
    // The offset maps a client mouse message to its non-client twin: WM_LBUTTONDOWN (0x201)
    // becomes 0x201 - 0x200 + 0xA0 = 0xA1, which is WM_NCLBUTTONDOWN. The hit-test code goes in
    // wParam.
    if (hit != HTCLIENT) return Message(target, e.message - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), screen);
    POINT client = e.screen;
    ScreenToClient(target, &client);
    return Message(target, e.message, MouseKeyFlags(), MAKELPARAM(client.x, client.y));
}

// Turns the input into the message of the window it goes to; nothing when no window takes it.
std::optional<MSG> Route(const InputEvent& e) {
    // The key and pointer state is updated before routing, so the MK_ flags and GetKeyState
    // already include this event.
    ApplyInputState(e);
    if (e.message == WM_KEYDOWN || e.message == WM_KEYUP) {
        const HWND target = GetFocus();
        if (!target) return std::nullopt;
        // The low bits give a repeat count of 1. For a key-up, bits 30 and 31 are also set,
        // marking the key as previously down and now released.
        const LPARAM flags = e.message == WM_KEYUP ? static_cast<LPARAM>(0xC0000001u) : 1;
        return Message(target, e.message, static_cast<WPARAM>(e.virtualKey), flags);
    }
    const HWND captured = GetCapture();
    // Mouse input goes to the capture window, or else to the window under the pointer.
    const HWND target = captured ? captured : WindowFromPoint(e.screen);
    if (!target) return std::nullopt;
    return MouseMessage(target, e, captured != nullptr);
}

std::optional<MSG> TakePosted(const Filter& filter, bool remove) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.lock);
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!filter.Matches(*it)) continue;
        const MSG m = *it;
        // Only the first matching message is taken, so messages for other windows or ranges keep
        // their places.
        if (remove) q.posted.erase(it);
        return m;
    }
    // WM_QUIT comes only after no posted message matches, and it ignores the filter. Without
    // PM_REMOVE it stays pending.
    if (q.quitCode) {
        const MSG quit = Message(nullptr, WM_QUIT, static_cast<WPARAM>(*q.quitCode), 0);
        if (remove) q.quitCode.reset();
        return quit;
    }
    return std::nullopt;
}

std::optional<InputEvent> FrontInput() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.lock);
    if (q.input.empty()) return std::nullopt;
    return q.input.front();
}

void PopInput() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.lock);
    if (!q.input.empty()) q.input.pop_front();
}

// Input that no window takes is used up on the way, as Windows drops it.
std::optional<MSG> TakeInput(const Filter& filter, bool remove) {
    // Input is routed at the moment it is taken, so each event goes to whatever window holds the
    // focus or capture, or lies under the pointer, at that moment.
    while (std::optional<InputEvent> e = FrontInput()) {
        const std::optional<MSG> m = Route(*e);
        // When the routed message fails the filter, the event stays at the front and later input
        // is not looked at. Input is handed out strictly in order.
        if (m && !filter.Matches(*m)) return std::nullopt;
        // Without PM_REMOVE a routed event stays queued. Input that no window takes is popped
        // either way.
        if (remove || !m) PopInput();
        if (m) return m;
    }
    return std::nullopt;
}

}  // namespace

void QueueInput(const InputEvent& event) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.lock);
    q.input.push_back(event);
}

void ForgetWindowInput(HWND hwnd) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.lock);
    // Only posted messages are dropped; queued input is routed again when it is taken.
    std::erase_if(q.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

LRESULT WINAPI CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // A null procedure answers 0.
    return lpPrevWndFunc ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    const WindowRecord* w = FindWindowRecord(hWnd);
    // The window's procedure runs on the caller's stack, with no queue in between.
    return w ? CallWindowProcW(w->proc, hWnd, Msg, wParam, lParam) : 0;
}

BOOL WINAPI SendNotifyMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hWnd)) return FALSE;
    // The procedure's answer is thrown away; the return value only says whether the window
    // existed.
    SendMessageW(hWnd, Msg, wParam, lParam);
    return TRUE;
}

BOOL WINAPI PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // A null window is allowed and posts to the thread itself.
    if (hWnd && !IsWindow(hWnd)) return FALSE;
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.lock);
        // Posted messages carry a time but no pointer position.
        q.posted.push_back(MSG{hWnd, Msg, wParam, lParam, Now(), {}});
    }
    // The waiting thread is notified after the lock is released, so it does not wake only to block
    // on the mutex.
    q.arrived.notify_one();
    return TRUE;
}

void WINAPI PostQuitMessage(int nExitCode) {
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.lock);
        // A later call replaces the exit code of an earlier one that has not been taken yet.
        q.quitCode = nExitCode;
    }
    q.arrived.notify_one();
}

BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    if (!lpMsg) return FALSE;
    const Filter filter{hWnd, wMsgFilterMin, wMsgFilterMax};
    // Only the PM_REMOVE bit counts; any other bits are ignored.
    const bool remove = wRemoveMsg & PM_REMOVE;
    std::optional<MSG> m = TakePosted(filter, remove);
    if (!m) m = TakeInput(filter, remove);
    if (!m) {
        const HWND dirty = NextWindowToPaint(hWnd);
        // The paint message is built first so that it can be checked against the same window and
        // range filter as every other message.
        if (dirty && filter.Matches(Message(dirty, WM_PAINT, 0, 0))) m = Message(dirty, WM_PAINT, 0, 0);
    }
    if (!m) return FALSE;
    *lpMsg = *m;
    return TRUE;
}

BOOL WINAPI GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    if (!lpMsg || (hWnd && !IsWindow(hWnd))) return -1;
    Queue& q = TheQueue();
    while (!PeekMessageW(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE)) {
        std::unique_lock lock(q.lock);
        // Pending paint work is not in this condition; PeekMessageW finds it before the thread
        // ever waits.
        q.arrived.wait(lock, [&] { return !q.posted.empty() || !q.input.empty() || q.quitCode; });
    }
    return lpMsg->message == WM_QUIT ? FALSE : TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* lpMsg) {
    if (!lpMsg || !lpMsg->hwnd) return 0;
    const LRESULT result = SendMessageW(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
    // A window that answers WM_PAINT without painting would be asked again and again.
    if (lpMsg->message == WM_PAINT) ValidateRect(lpMsg->hwnd, nullptr);
    return result;
}
