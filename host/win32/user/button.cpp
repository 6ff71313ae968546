// The "BUTTON" class: push buttons, check boxes, radio buttons and group boxes.
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>
#include "control_state.h"
#include "controls.h"
#include "system_classes.h"

namespace {

struct ButtonState : ControlBase {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
};

DWORD Kind(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & BS_TYPEMASK; }

bool IsRadio(HWND hwnd) {
    const DWORD kind = Kind(hwnd);
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

bool HasCheck(HWND hwnd) {
    const DWORD kind = Kind(hwnd);
    return kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON && kind != BS_GROUPBOX;
}

// The siblings of the button's group: from the nearest control at or before it that starts a group
// (WS_GROUP) up to the next one that starts another.
std::vector<HWND> GroupOf(HWND hwnd) {
    HWND first = hwnd;
    while (!(GetWindowLongW(first, GWL_STYLE) & WS_GROUP)) {
        const HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous) break;
        first = previous;
    }
    std::vector<HWND> group{first};
    for (HWND next = GetWindow(first, GW_HWNDNEXT); next && !(GetWindowLongW(next, GWL_STYLE) & WS_GROUP);
         next = GetWindow(next, GW_HWNDNEXT))
        group.push_back(next);
    return group;
}

void SetCheck(HWND hwnd, ButtonState& state, UINT check) {
    if (!HasCheck(hwnd)) return;
    if (check != state.check) {
        state.check = check;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    if (Kind(hwnd) != BS_AUTORADIOBUTTON || check != BST_CHECKED) return;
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
    case BS_AUTOCHECKBOX: SendMessageW(hwnd, BM_SETCHECK, state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0); break;
    case BS_AUTORADIOBUTTON: SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0); break;
    case BS_AUTO3STATE: SendMessageW(hwnd, BM_SETCHECK, (state.check + 1) % 3, 0); break;
    default: break;
    }
    NotifyControlParent(hwnd, BN_CLICKED);
}

constexpr int BoxSize = 13;

void DrawPushButton(HWND hwnd, const ButtonState& state) {
    const ControlPainter painter(hwnd, state, WM_CTLCOLORBTN);
    RECT r = painter.client;
    if (Kind(hwnd) == BS_DEFPUSHBUTTON) {
        FrameRect(painter.dc(), &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    DrawEdge(painter.dc(), &r, state.pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    if (state.pushed) OffsetRect(&r, 1, 1);
    painter.Text(WindowText(hwnd), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// A circle, as a polygon of sixteen corners.
HRGN Disc(int cx, int cy, int radius) {
    POINT points[16];
    for (int i = 0; i < 16; ++i) {
        const double angle = i * std::numbers::pi / 8;
        points[i] = {cx + static_cast<LONG>(std::lround(radius * std::cos(angle))),
                     cy + static_cast<LONG>(std::lround(radius * std::sin(angle)))};
    }
    return CreatePolygonRgn(points, 16, ALTERNATE);
}

void DrawMark(HDC dc, const RECT& box, bool radio, UINT check, bool enabled) {
    const int mark = enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
    if (radio) {
        const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
        const std::pair<int, int> rings[] = {{6, COLOR_3DSHADOW}, {4, COLOR_WINDOW}, {2, mark}};
        for (const auto& [radius, colour] : rings) {
            if (colour == mark && check != BST_CHECKED) break;
            const HRGN disc = Disc(cx, cy, radius);
            FillRgn(dc, disc, GetSysColorBrush(colour));
            DeleteObject(disc);
        }
        return;
    }
    RECT inside = box;
    DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(dc, &inside, GetSysColorBrush(check == BST_INDETERMINATE ? COLOR_BTNFACE : COLOR_WINDOW));
    if (check != BST_CHECKED) return;
    // A tick: down from the left, then up to the right, three pixels thick.
    for (int x = 0; x < 7; ++x) {
        const int y = x < 3 ? x : 4 - x;
        const RECT stroke{inside.left + 1 + x, inside.top + 4 + y, inside.left + 2 + x, inside.top + 7 + y};
        FillRect(dc, &stroke, GetSysColorBrush(mark));
    }
}

void DrawCheckButton(HWND hwnd, const ButtonState& state) {
    const ControlPainter painter(hwnd, state, WM_CTLCOLORSTATIC);
    const RECT& r = painter.client;
    FillRect(painter.dc(), &r, painter.background());
    const int top = (r.bottom - r.top - BoxSize) / 2;
    const RECT box{r.left, top, r.left + BoxSize, top + BoxSize};
    DrawMark(painter.dc(), box, IsRadio(hwnd), state.check, IsWindowEnabled(hwnd));
    painter.Text(WindowText(hwnd), {box.right + 3, r.top, r.right, r.bottom}, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// A frame around its group, the caption set into the top line on the background.
void DrawGroupBox(HWND hwnd, const ButtonState& state) {
    const ControlPainter painter(hwnd, state, WM_CTLCOLORSTATIC);
    const std::wstring text = WindowText(hwnd);
    SIZE extent{};
    GetTextExtentPoint32W(painter.dc(), text.c_str(), static_cast<int>(text.size()), &extent);
    RECT frame = painter.client;
    frame.top += extent.cy / 2;
    DrawEdge(painter.dc(), &frame, EDGE_ETCHED, BF_RECT);
    if (text.empty()) return;
    const RECT caption{8, 0, 8 + extent.cx + 4, extent.cy};
    FillRect(painter.dc(), &caption, painter.background());
    painter.Text(text, {caption.left + 2, 0, caption.right, caption.bottom}, DT_LEFT | DT_SINGLELINE);
}

void Paint(HWND hwnd, const ButtonState& state) {
    switch (Kind(hwnd)) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: DrawPushButton(hwnd, state); break;
    case BS_GROUPBOX: DrawGroupBox(hwnd, state); break;
    default: DrawCheckButton(hwnd, state); break;
    }
}

bool Inside(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    return PtInRect(&client, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
}

}  // namespace

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ButtonState* state = TrackControlState<ButtonState>(hwnd, message);
    if (!state) return DefWindowProcW(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    if (HandleFontMessage(*state, hwnd, message, wParam, lParam, result)) return result;
    if (message == WM_PAINT) {
        Paint(hwnd, *state);
        return 0;
    }
    // Buttons paint all of themselves; a group box leaves its inside, and the mouse there, to the
    // windows below it.
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_NCHITTEST && Kind(hwnd) == BS_GROUPBOX) return HTTRANSPARENT;
    if (Kind(hwnd) == BS_GROUPBOX && message != WM_SETTEXT && message != WM_ENABLE)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case BM_GETCHECK: return HasCheck(hwnd) ? state->check : BST_UNCHECKED;
    case BM_SETCHECK: SetCheck(hwnd, *state, static_cast<UINT>(wParam)); return 0;
    case BM_GETSTATE:
        return (HasCheck(hwnd) ? state->check : 0) | (state->pushed ? BST_PUSHED : 0) | (state->focused ? BST_FOCUS : 0);
    case BM_SETSTATE: SetPushed(hwnd, *state, wParam != 0); return 0;
    case BM_CLICK:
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
        const bool clicked = state->pushed && Inside(hwnd, lParam);
        SetPushed(hwnd, *state, false);
        ReleaseCapture();
        if (clicked) Click(hwnd, *state);
        return 0;
    }
    case WM_CAPTURECHANGED: SetPushed(hwnd, *state, false); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) SetPushed(hwnd, *state, true);
        return 0;
    case WM_KEYUP:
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
    case WM_SETTEXT:
        result = DefWindowProcW(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
