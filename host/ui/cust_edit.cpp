/*
 * Drives a one-line custom edit whose text lives in the window state rather than in the window.
 * The window-text messages read and write that string, and WM_CHAR edits it one character at a
 * time. Enter passes the text to a linked spinner and then tells the parent. The handle reads
 * numbers from that text through ParseNumber and writes numbers as window text.
 */
#include "cust_edit.h"

#include <cstdio>
#include "control_text.h"
#include "spinner_value.h"
#include "spinner_window.h"
#include "window_record.h"

bool CustEditWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The creation text seeds the field, and a resource ID in its place is skipped; returning
        // false lets DefWindowProcW carry on with creation.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) text = cs->lpszName;
        return false;
    }
    case WM_SETTEXT: {
        const auto* newText = reinterpret_cast<const wchar_t*>(lParam);
        text = newText ? newText : L"";
        // Handled without DefWindowProcW, so the window's own text is never used; ControlProc
        // still repaints after WM_SETTEXT.
        result = TRUE;
        return true;
    }
    case WM_GETTEXT: result = CopyWindowText(text, wParam, lParam); return true;
    case WM_GETTEXTLENGTH: result = static_cast<LRESULT>(text.size()); return true;
    case WM_LBUTTONDOWN:
        // Taking the focus lets the field receive the WM_CHAR messages of typed keys.
        SetFocus(hwnd);
        return true;
    case WM_CHAR:
        type(static_cast<wchar_t>(wParam));
        return true;
    case WM_PAINT:
        paint();
        return true;
    default:
        return false;
    }
}

void CustEditWindow::type(wchar_t c) {
    constexpr wchar_t enterKey = L'\r', backspace = L'\b';
    if (c == enterKey) return enter();
    if (c == backspace) {
        if (text.empty()) return;
        text.pop_back();
    } else if (c >= L' ') {
        text += c;
    } else {
        return;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

void CustEditWindow::enter() {
    // A copy: taking the text, the spinner writes its own number back into the field.
    if (auto* s = ControlState<SpinnerWindow>(spinner)) s->TakeText(std::wstring(text));
    // Sent after the spinner has taken the text, so the parent sees the field as the spinner
    // rewrote it.
    SendMessageW(GetParent(hwnd), WM_CUSTEDIT_ENTER, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                 reinterpret_cast<LPARAM>(hwnd));
}

void CustEditWindow::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    const bool enabled = IsWindowEnabled(hwnd);
    FillRect(dc, &r, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    constexpr int margin = 2;
    r.left += margin;
    DrawControlText(dc, hwnd, r, DT_LEFT, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    EndPaint(hwnd, &ps);
}

namespace {

class CustEditHandle : public ControlHandle<ICustEdit, CustEditWindow> {
public:
    using ControlHandle::ControlHandle;

    void GetText(MCHAR* text, int ct) override { GetControlText(hwnd, text, ct); }
    void SetText(const MCHAR* text) override { SetControlText(hwnd, text); }
    void SetText(int i) override { SetWindowTextW(hwnd, NumberText(static_cast<float>(i), true).c_str()); }
    void SetText(float f, int precision) override {
        wchar_t buffer[64];
        // For example, precision 3 and 1.5f make the field read "1.500".
        std::swprintf(buffer, 64, L"%.*f", precision, static_cast<double>(f));
        SetWindowTextW(hwnd, buffer);
    }
    int GetInt(BOOL* valid) override { return static_cast<int>(number(true, valid)); }
    float GetFloat(BOOL* valid) override { return number(false, valid); }

private:
    float number(bool integer, BOOL* valid) {
        auto* w = window();
        float v = 0.0f;
        // A window that is gone and text that holds no number both give 0 with *valid false.
        const bool ok = w && ParseNumber(w->Text(), integer, v);
        if (valid) *valid = ok;
        return ok ? v : 0.0f;
    }
};

}  // namespace

ICustEdit* GetICustEdit(HWND hCtrl) { return ControlState<CustEditWindow>(hCtrl) ? new CustEditHandle(hCtrl) : nullptr; }

void ReleaseICustEdit(ICustEdit* edit) { delete edit; }
