/*
 * Drives a custom button. The window state tracks whether the button is pressed or checked and how
 * it reports. WM_LBUTTONDOWN captures the mouse and marks the button pressed, and WM_LBUTTONUP
 * runs release, which decides between a click and a drop. paint draws the button sunken while it
 * is pressed or checked. The handle looks up the state again on every call and does nothing once
 * the window is gone.
 */
#include "cust_button.h"

#include <vector>
#include "control_text.h"
#include "map_drop.h"

void CustButtonWindow::SetCheck(bool on) {
    checked = on;
    InvalidateRect(hwnd, nullptr, TRUE);
}

void CustButtonWindow::SetHighlightColor(COLORREF c) {
    highlight = c;
    InvalidateRect(hwnd, nullptr, TRUE);
}

bool CustButtonWindow::Handle(UINT msg, WPARAM, LPARAM lParam, LRESULT&) {
    switch (msg) {
    case WM_LBUTTONDOWN:
        // Capture sends the matching WM_LBUTTONUP here even when the mouse is let go outside, so
        // release can tell a click from a drag.
        SetCapture(hwnd);
        pressed = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        if (downNotify) NotifyCommand(hwnd, BN_BUTTONDOWN);
        return true;
    case WM_LBUTTONUP:
        // A release with no press here, such as one begun on another window, is swallowed and
        // changes nothing.
        if (pressed) release(lParam);
        return true;
    case WM_PAINT:
        paint();
        return true;
    default:
        return false;
    }
}

// A release outside the button takes the click back; a button that reports its presses still
// reports the release. A button with a drag-and-drop manager released over another such button
// is dropped on it.
void CustButtonWindow::release(LPARAM lParam) {
    pressed = false;
    ReleaseCapture();
    RECT client;
    GetClientRect(hwnd, &client);
    // Reading the coordinates through short keeps positions left of or above the button negative,
    // so dropAt finds the window that is really under the mouse.
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const bool inside = PtInRect(&client, at);
    if (inside && type == CBT_CHECK) checked = !checked;
    InvalidateRect(hwnd, nullptr, TRUE);
    // With down notify, BN_BUTTONUP goes out wherever the release happens, and BN_CLICKED is never
    // sent.
    if (downNotify) NotifyCommand(hwnd, BN_BUTTONUP);
    else if (inside) NotifyCommand(hwnd, BN_CLICKED);
    if (!inside && dad) dropAt(at);
}

void CustButtonWindow::dropAt(POINT at) {
    POINT screen = at;
    ClientToScreen(hwnd, &screen);
    const HWND under = WindowFromPoint(screen);
    // Only another CustButton with its own manager can take the drop; any other window under the
    // mouse ends it.
    CustButtonWindow* target = ControlState<CustButtonWindow>(under);
    if (!target || !target->dad) return;
    // The drop receives the point in the target's client coordinates.
    ScreenToClient(under, &screen);
    DropMapButton(hwnd, dad, under, target->dad, screen);
}

void CustButtonWindow::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    const bool down = pressed || checked;
    DrawEdge(dc, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    if (checked) {
        HBRUSH face = CreateSolidBrush(highlight);
        FillRect(dc, &r, face);
        DeleteObject(face);
    }
    DrawControlText(dc, hwnd, r, DT_CENTER, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    EndPaint(hwnd, &ps);
}

namespace {

class CustButtonHandle : public ControlHandle<ICustButton, CustButtonWindow> {
public:
    using ControlHandle::ControlHandle;

    void GetText(MCHAR* text, int ct) override { GetControlText(hwnd, text, ct); }
    void SetText(const MCHAR* text) override { SetControlText(hwnd, text); }
    void SetType(CustButType type) override {
        if (auto* w = window()) w->SetType(type);
    }
    void SetCheck(BOOL checked) override {
        if (auto* w = window()) w->SetCheck(checked != FALSE);
    }
    BOOL IsChecked() override {
        auto* w = window();
        return w && w->IsChecked();
    }
    void SetHighlightColor(COLORREF clr) override {
        if (auto* w = window()) w->SetHighlightColor(clr);
    }
    void SetButtonDownNotify(BOOL notify) override {
        if (auto* w = window()) w->SetButtonDownNotify(notify != FALSE);
    }
    void SetDADMgr(DADMgr* dad) override {
        if (auto* w = window()) w->SetDADMgr(dad);
    }
};

}  // namespace

ICustButton* GetICustButton(HWND hCtrl) {
    return ControlState<CustButtonWindow>(hCtrl) ? new CustButtonHandle(hCtrl) : nullptr;
}

void ReleaseICustButton(ICustButton* button) { delete button; }
