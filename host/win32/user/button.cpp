// The "BUTTON" class: push buttons, check boxes, radio buttons and group boxes.
#include <vector>
#include "control_state.h"
#include "controls.h"
#include "system_classes.h"

namespace {

// Per-window state kept through TrackControlState: the check value, whether the button is drawn
// pressed, and whether it holds the focus.
struct ButtonState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
};

DWORD Kind(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & BS_TYPEMASK; }

bool IsRadio(HWND hwnd) {
    const DWORD kind = Kind(hwnd);
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// Push buttons and group boxes carry no check, so BM_GETCHECK answers BST_UNCHECKED for them and
// SetCheck ignores them.
bool HasCheck(HWND hwnd) {
    const DWORD kind = Kind(hwnd);
    return kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON && kind != BS_GROUPBOX;
}

// The siblings of the button's group: from the nearest control at or before it that starts a group
// (WS_GROUP) up to the next one that starts another.
std::vector<HWND> GroupOf(HWND hwnd) {
    HWND first = hwnd;
    // Walks backwards to a WS_GROUP sibling, or to the first sibling when none before has the
    // style.
    while (!(GetWindowLongW(first, GWL_STYLE) & WS_GROUP)) {
        const HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous) break;
        first = previous;
    }
    std::vector<HWND> group{first};
    // Runs forward to the next WS_GROUP sibling or the last one. With siblings A (WS_GROUP), B, C,
    // D (WS_GROUP), GroupOf(C) gives A, B, C.
    for (HWND next = GetWindow(first, GW_HWNDNEXT); next && !(GetWindowLongW(next, GWL_STYLE) & WS_GROUP);
         next = GetWindow(next, GW_HWNDNEXT))
        group.push_back(next);
    return group;
}

void SetCheck(HWND hwnd, ButtonState& state, UINT check) {
    if (!HasCheck(hwnd)) return;
    // The button repaints only on a change, but the group pass below runs even when it was already
    // checked.
    if (check != state.check) {
        state.check = check;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    if (Kind(hwnd) != BS_AUTORADIOBUTTON || check != BST_CHECKED) return;
    // The others get BST_UNCHECKED, which never starts another group pass because only a checked
    // auto radio button does.
    for (HWND other : GroupOf(hwnd))
        if (other != hwnd && IsRadio(other)) SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
}

void SetPushed(HWND hwnd, ButtonState& state, bool pushed) {
    if (pushed == state.pushed) return;
    state.pushed = pushed;
    InvalidateRect(hwnd, nullptr, FALSE);
}

// What a completed click does before the parent hears of it.
void Click(HWND hwnd, const ButtonState& state) {
    switch (Kind(hwnd)) {
    // Changes go through BM_SETCHECK, so an auto radio button's group is cleared as for any other
    // BM_SETCHECK.
    case BS_AUTOCHECKBOX: SendMessageW(hwnd, BM_SETCHECK, state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0); break;
    case BS_AUTORADIOBUTTON: SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0); break;
    // Cycles through unchecked (0), checked (1) and indeterminate (2), then back to unchecked.
    case BS_AUTO3STATE: SendMessageW(hwnd, BM_SETCHECK, (state.check + 1) % 3, 0); break;
    default: break;
    }
    // BN_CLICKED is sent after the check has changed, so the parent reads the new state.
    NotifyControlParent(hwnd, BN_CLICKED);
}

bool Inside(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    // The coordinates are sign-extended through short, so a point left or above the button while
    // it has the capture counts as outside.
    return PtInRect(&client, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
}

}  // namespace

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ButtonState* state = TrackControlState<ButtonState>(hwnd, message);
    // Group boxes get only the default handling, as does a window without state.
    if (!state || Kind(hwnd) == BS_GROUPBOX) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case BM_GETCHECK: return HasCheck(hwnd) ? state->check : BST_UNCHECKED;
    case BM_SETCHECK: SetCheck(hwnd, *state, static_cast<UINT>(wParam)); return 0;
    case BM_GETSTATE:
        return (HasCheck(hwnd) ? state->check : 0) | (state->pushed ? BST_PUSHED : 0) | (state->focused ? BST_FOCUS : 0);
    case BM_SETSTATE: SetPushed(hwnd, *state, wParam != 0); return 0;
    case BM_CLICK:
        // A press and release at client (0,0) run through the same capture path as a real click,
        // and the release counts as inside whenever the client area is not empty.
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageW(hwnd, WM_LBUTTONUP, 0, 0);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        SetCapture(hwnd);
        SetPushed(hwnd, *state, true);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == hwnd) SetPushed(hwnd, *state, Inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (GetCapture() != hwnd) return 0;
        // A click needs the button still drawn pressed and the release inside; dragging out and
        // back in pushes it again through WM_MOUSEMOVE.
        const bool clicked = state->pushed && Inside(hwnd, lParam);
        SetPushed(hwnd, *state, false);
        ReleaseCapture();
        // The pressed look is cleared and the capture released before Click, so the parent's
        // handler finds the button up.
        if (clicked) Click(hwnd, *state);
        return 0;
    }
    // When the capture passes to another window, the press ends without a click.
    case WM_CAPTURECHANGED: SetPushed(hwnd, *state, false); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) SetPushed(hwnd, *state, true);
        return 0;
    case WM_KEYUP:
        // Only a space released while pushed clicks, so a space pressed elsewhere and released
        // here does nothing.
        if (wParam == VK_SPACE && state->pushed) {
            SetPushed(hwnd, *state, false);
            Click(hwnd, *state);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state->focused = message == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
        // The background is erased because the new caption can be shorter than the old one.
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
