#pragma once
// The window of a "CustButton": a push button, or a check button that stays down until clicked
// again. A click toggles a check button before its parent hears of it.
#include "control_window.h"
#include "custom_controls.h"

class CustButtonWindow {
public:
    static constexpr wchar_t ClassName[] = L"CustButton";

    explicit CustButtonWindow(HWND hwnd) : hwnd(hwnd) {}
    bool Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    void SetType(CustButType t) { type = t; }
    void SetCheck(bool on);
    bool IsChecked() const { return checked; }
    void SetHighlightColor(COLORREF c);
    void SetButtonDownNotify(bool on) { downNotify = on; }
    void SetDADMgr(DADMgr* m) { dad = m; }

private:
    void release(LPARAM lParam);
    void dropAt(POINT at);
    void paint();

    HWND hwnd;
    CustButType type = CBT_PUSH;
    bool checked = false;
    bool pressed = false;
    bool downNotify = false;
    DADMgr* dad = nullptr;
    COLORREF highlight = RGB(255, 180, 60);
};
