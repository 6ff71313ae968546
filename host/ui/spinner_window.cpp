/*
 * Runs the spinner control window: mouse messages become value changes, every change is copied
 * into the linked edit's text, and the parent hears of it through NotifyParent. A press records
 * the start value and the step, so each drag position is computed from the press rather than added
 * up move by move. A release without movement steps once in the half that was pressed.
 * SpinnerHandle wraps a window handle in the ISpinnerControl interface; GetISpinner creates it and
 * ReleaseISpinner deletes it.
 */
#include "spinner_window.h"

#include <algorithm>

#include "cust_edit.h"

void SpinnerWindow::Changed(bool notify, bool dragging) {
    // The edit text is rewritten on every change, including program changes that notify no one, so
    // the edit never shows a stale value.
    if (IsWindow(edit)) SetWindowTextW(edit, value.Text().c_str());
    if (notify) NotifyParent(hwnd, CC_SPINNER_CHANGE, static_cast<WORD>(dragging));
}

void SpinnerWindow::LinkToEdit(HWND hEdit, EditSpinnerType type) {
    value.SetType(type);
    edit = hEdit;
    // Only a custom edit is told about the link; a plain edit is just written to.
    if (auto* e = ControlState<CustEditWindow>(hEdit)) e->LinkSpinner(hwnd);
    Changed(false);
}

void SpinnerWindow::TakeText(const std::wstring& text) {
    float v = 0.0f;
    // Text that is not a number puts the current value's text back rather than leaving the typed
    // text in the edit.
    if (ParseNumber(text, value.IsInteger(), v)) userSet(v, false);
    else Changed(false);
}

void SpinnerWindow::userSet(float v, bool dragging) {
    value.indeterminate = false;
    // Limited comes before Set: the clamp works on the raw value, and Set then rounds it for the
    // integer types.
    value.Set(value.Limited(v));
    Changed(true, dragging);
}

bool SpinnerWindow::Handle(UINT msg, WPARAM, LPARAM lParam, LRESULT&) {
    // The cast keeps y signed, because under capture the mouse can move above the window and give
    // negative coordinates.
    const int y = static_cast<short>(HIWORD(lParam));
    switch (msg) {
    case WM_LBUTTONDOWN: {
        RECT r;
        GetClientRect(hwnd, &r);
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        pressed = true;
        dragged = false;
        downY = y;
        startValue = value.Get();
        // The step is fixed at the press, so with auto scale the drag speed does not change as the
        // value grows.
        startStep = value.Step();
        // The upper half steps up: in a control 20 pixels tall, a press at y 5 lies above the
        // middle at 10 and gives direction 1.
        direction = y < (r.top + r.bottom) / 2 ? 1 : -1;
        NotifyParent(hwnd, CC_SPINNER_BUTTONDOWN, 0);
        return true;
    }
    case WM_MOUSEMOVE:
        // Before a drag starts, a move with no vertical change is ignored, so a click with
        // horizontal jitter still counts as a single step.
        if (pressed && (dragged || y != downY)) {
            // The control repaints once when the drag begins, because the pressed half stops
            // looking sunken.
            if (!dragged) InvalidateRect(hwnd, nullptr, FALSE);
            dragged = true;
            // Moving up raises the value: with a start value of 10, a step of 0.5 and the mouse 4
            // pixels above the press point, the value becomes 12.
            userSet(startValue + static_cast<float>(downY - y) * startStep, true);
        }
        return true;
    case WM_LBUTTONUP:
        if (!pressed) return true;
        if (!dragged) userSet(startValue + static_cast<float>(direction) * startStep, false);
        endDrag(true);
        return true;
    case WM_RBUTTONDOWN:
        if (pressed) {
            // A right click while pressed cancels the drag: the start value comes back and
            // button-up reports 0, meaning not kept.
            userSet(startValue, false);
            endDrag(false);
        } else {
            // Otherwise the reset value is set, and a button-up with TRUE is sent even though no
            // button-down came before it.
            userSet(value.ResetValue(), false);
            NotifyParent(hwnd, CC_SPINNER_BUTTONUP, TRUE);
        }
        return true;
    case WM_PAINT:
        paint();
        return true;
    default:
        return false;
    }
}

void SpinnerWindow::endDrag(bool kept) {
    pressed = false;
    dragged = false;
    ReleaseCapture();
    InvalidateRect(hwnd, nullptr, FALSE);
    NotifyParent(hwnd, CC_SPINNER_BUTTONUP, static_cast<WORD>(kept));
}

void SpinnerWindow::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    const int mid = (r.top + r.bottom) / 2;
    RECT upper{r.left, r.top, r.right, mid}, lower{r.left, mid, r.right, r.bottom};
    // A half looks sunken only while it is being clicked, not during a drag.
    const bool upDown = pressed && direction > 0 && !dragged, downDown = pressed && direction < 0 && !dragged;
    DrawEdge(dc, &upper, upDown ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    DrawEdge(dc, &lower, downDown ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    // One small triangle a half, pointing up in the upper half and down in the lower one.
    const int cx = (r.left + r.right) / 2, h = std::max(1, (mid - r.top) / 3);
    const POINT up[3] = {{cx - h, mid - h}, {cx + h + 1, mid - h}, {cx, mid - 2 * h}};
    const POINT down[3] = {{cx - h, mid + h}, {cx + h + 1, mid + h}, {cx, mid + 2 * h}};
    HBRUSH arrow = GetSysColorBrush(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (const POINT* tri : {up, down}) {
        // Each arrow is turned into a temporary region, filled and then deleted.
        HRGN rgn = CreatePolygonRgn(tri, 3, WINDING);
        FillRgn(dc, rgn, arrow);
        DeleteObject(rgn);
    }
    EndPaint(hwnd, &ps);
}

namespace {

class SpinnerHandle : public ControlHandle<ISpinnerControl, SpinnerWindow> {
public:
    using ControlHandle::ControlHandle;

    // When window() gives null, the read methods return 0 and the write methods do nothing.
    float GetFVal() override { return window() ? window()->Value().Get() : 0.0f; }
    int GetIVal() override { return window() ? window()->Value().GetInt() : 0; }
    void SetValue(float v, int notify) override {
        if (auto* w = window()) {
            // A program value skips the limits and leaves the indeterminate state as it is, unlike
            // userSet.
            w->Value().Set(v);
            w->Changed(notify != FALSE);
        }
    }
    void SetValue(int v, int notify) override { SetValue(static_cast<float>(v), notify); }
    void SetLimits(float min, float max, int limitCurrent) override {
        if (auto* w = window()) {
            w->Value().SetLimits(min, max, limitCurrent != FALSE);
            // The edit is refreshed even without limitCurrent, although the value is then
            // unchanged.
            w->Changed(false);
        }
    }
    void SetLimits(int min, int max, int limitCurrent) override {
        SetLimits(static_cast<float>(min), static_cast<float>(max), limitCurrent);
    }
    void SetScale(float s) override {
        if (auto* w = window()) w->Value().SetScale(s);
    }
    void SetAutoScale(BOOL on) override {
        if (auto* w = window()) w->Value().SetAutoScale(on != FALSE);
    }
    void SetResetValue(float v) override {
        if (auto* w = window()) w->Value().SetResetValue(v);
    }
    void SetResetValue(int v) override { SetResetValue(static_cast<float>(v)); }
    void SetIndeterminate(BOOL i) override {
        if (auto* w = window()) {
            // Indeterminate blanks the edit through Changed without notifying the parent.
            w->Value().indeterminate = i != FALSE;
            w->Changed(false);
        }
    }
    BOOL IsIndeterminate() override { return window() && window()->Value().indeterminate; }
    void LinkToEdit(HWND hEdit, EditSpinnerType type) override {
        if (auto* w = window()) w->LinkToEdit(hEdit, type);
    }

};

}  // namespace

// A handle is created only for windows whose state is a SpinnerWindow; each call allocates a new
// handle, which ReleaseISpinner deletes.
ISpinnerControl* GetISpinner(HWND hCtrl) { return ControlState<SpinnerWindow>(hCtrl) ? new SpinnerHandle(hCtrl) : nullptr; }

void ReleaseISpinner(ISpinnerControl* spinner) { delete spinner; }
