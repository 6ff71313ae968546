/*
 * Keeps the input state of the user-interface thread: the capture window, the focus window, a
 * 256-entry table of keys that are down, and the pointer's position. The message queue calls
 * ApplyInputState for each input event as it routes it, and routes by reading capture and focus
 * back through GetCapture and GetFocus. Those two getters clear a handle whose window no longer
 * exists before returning it. SetCapture, ReleaseCapture and SetFocus change the state first and
 * then send the change messages, so handlers already see the new owner.
 */
#include "input.h"

#include <array>
#include "input_queue.h"
#include "messages.h"
#include "window.h"
#include "window_record.h"

namespace {

// Everything here belongs to the user-interface thread.
HWND capture = nullptr;
HWND focus = nullptr;
std::array<bool, 256> keysDown{};
POINT cursor{};

// Masking with 0xFF keeps any code inside the table; 0x110, for example, lands on 0x10.
void SetKey(int vk, bool down) { keysDown[static_cast<std::size_t>(vk & 0xFF)] = down; }

bool Down(int vk) { return keysDown[static_cast<std::size_t>(vk & 0xFF)]; }

// The generic Shift and Ctrl keys are down while their left or right key is; pressing the generic
// key presses the left one.
void SetKeyWithGeneric(int vk, bool down) {
    struct Sides {
        int generic, left, right;
    };
    // The generic state is worked out again after every change. With left Shift and right Shift
    // both down, releasing the left one leaves VK_SHIFT down, because the right one still is.
    static constexpr Sides modifiers[] = {{VK_SHIFT, VK_LSHIFT, VK_RSHIFT}, {VK_CONTROL, VK_LCONTROL, VK_RCONTROL}};
    for (const Sides& m : modifiers) {
        if (vk != m.generic && vk != m.left && vk != m.right) continue;
        if (vk != m.generic) SetKey(vk, down);
        else if (down) SetKey(m.left, true);
        else SetKey(m.left, false), SetKey(m.right, false);
        SetKey(m.generic, Down(m.left) || Down(m.right));
        return;
    }
    SetKey(vk, down);
}

}  // namespace

HWND WINAPI SetCapture(HWND hWnd) {
    const HWND previous = capture;
    // An invalid window, or the window that already holds the capture, changes nothing and sends
    // no message.
    if (!IsWindow(hWnd) || hWnd == previous) return previous;
    capture = hWnd;
    if (previous) SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return previous;
}

BOOL WINAPI ReleaseCapture() {
    const HWND previous = capture;
    capture = nullptr;
    // This returns TRUE even when nothing held the capture; in that case no message is sent.
    if (previous) SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture() {
    if (capture && !IsWindow(capture)) capture = nullptr;
    return capture;
}

HWND WINAPI SetFocus(HWND hWnd) {
    // A null window passes this check, so SetFocus(nullptr) clears the focus.
    if (hWnd && (!IsWindow(hWnd) || !IsWindowEnabled(hWnd))) return nullptr;
    // Reading through GetFocus keeps WM_KILLFOCUS from going to a window that has already been
    // destroyed.
    const HWND previous = GetFocus();
    if (hWnd == previous) return previous;
    focus = hWnd;
    if (previous) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus again or destroyed hWnd, so WM_SETFOCUS
    // goes out only while hWnd still has the focus.
    if (hWnd && focus == hWnd && IsWindow(hWnd))
        SendMessageW(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND WINAPI GetFocus() {
    if (focus && !IsWindow(focus)) focus = nullptr;
    return focus;
}

// This clears the focus without sending WM_KILLFOCUS or WM_SETFOCUS.
void DropFocus() { focus = nullptr; }

SHORT WINAPI GetKeyState(int nVirtKey) {
    // The SHORT 0x8000 is negative, so callers can test for a held key with GetKeyState(vk) < 0.
    return Down(nVirtKey) ? static_cast<SHORT>(0x8000) : 0;
}

SHORT WINAPI GetAsyncKeyState(int vKey) { return GetKeyState(vKey); }

BOOL WINAPI GetCursorPos(LPPOINT lpPoint) {
    if (!lpPoint) return FALSE;
    *lpPoint = cursor;
    return TRUE;
}

void ApplyInputState(const InputEvent& event) {
    switch (event.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
        // Key input returns early and never moves the recorded pointer.
        SetKeyWithGeneric(event.virtualKey, event.message == WM_KEYDOWN);
        return;
    case WM_LBUTTONDOWN: SetKey(VK_LBUTTON, true); break;
    case WM_LBUTTONUP: SetKey(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: SetKey(VK_RBUTTON, true); break;
    case WM_RBUTTONUP: SetKey(VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN: SetKey(VK_MBUTTON, true); break;
    case WM_MBUTTONUP: SetKey(VK_MBUTTON, false); break;
    default: break;
    }
    // Every mouse message reaches this line, including move and wheel, and each one records its
    // screen position as the pointer's.
    cursor = event.screen;
}

// The flags come from the key table, so they reflect the events applied so far. They do not
// reflect the live hardware.
WPARAM MouseKeyFlags() {
    WPARAM flags = 0;
    if (Down(VK_LBUTTON)) flags |= MK_LBUTTON;
    if (Down(VK_RBUTTON)) flags |= MK_RBUTTON;
    if (Down(VK_MBUTTON)) flags |= MK_MBUTTON;
    if (Down(VK_SHIFT)) flags |= MK_SHIFT;
    if (Down(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}
