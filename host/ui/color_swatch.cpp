/*
 * Drives a colour swatch control. The window state holds the colour and the picker's title, and a
 * left-button release opens the host's picker through pick. A chosen colour goes through SetColor,
 * which repaints the swatch and tells the parent. The handle given to dialog procedures finds that
 * state again on each call and answers 0 once the window is gone.
 */
#include "color_swatch.h"

#include "color_picker.h"

COLORREF ColorSwatchWindow::SetColor(COLORREF c, bool notify) {
    const COLORREF old = color;
    // The top byte is cleared, so Color and the paint brush only ever see the 0x00BBGGRR colour.
    color = c & 0x00FFFFFF;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (notify) NotifyParent(hwnd, CC_COLOR_CHANGE, 0);
    return old;
}

bool ColorSwatchWindow::Handle(UINT msg, WPARAM, LPARAM, LRESULT&) {
    switch (msg) {
    case WM_LBUTTONUP:
        pick();
        return true;
    case WM_PAINT:
        paint();
        return true;
    default:
        return false;
    }
}

// The parent hears of the closing even when the user cancelled, so it can end what it began at
// the change.
void ColorSwatchWindow::pick() {
    DWORD chosen = color;
    // The picker edits a copy; on cancel the swatch keeps its colour and sends no CC_COLOR_CHANGE.
    if (HSVDlg_Do(hwnd, &chosen, nullptr, nullptr, name.c_str()) == IDOK) SetColor(chosen, true);
    NotifyParent(hwnd, CC_COLOR_CLOSE, 0);
}

void ColorSwatchWindow::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    HBRUSH face = CreateSolidBrush(color);
    FillRect(dc, &r, face);
    DeleteObject(face);
    EndPaint(hwnd, &ps);
}

namespace {

class ColorSwatchHandle : public ControlHandle<IColorSwatch, ColorSwatchWindow> {
public:
    using ControlHandle::ControlHandle;

    COLORREF SetColor(COLORREF c, int notify) override {
        auto* w = window();
        return w ? w->SetColor(c, notify != 0) : 0;
    }
    COLORREF GetColor() override { return window() ? window()->Color() : 0; }
    AColor GetAColor() override {
        const COLORREF c = GetColor();
        // Each byte maps to 0..1; for example, RGB(255, 128, 0) gives (1, 0.502, 0, 1).
        return AColor(GetRValue(c) / 255.0f, GetGValue(c) / 255.0f, GetBValue(c) / 255.0f, 1.0f);
    }
};

}  // namespace

IColorSwatch* GetIColorSwatch(HWND hCtrl, COLORREF col, const MCHAR* name) {
    auto* w = ControlState<ColorSwatchWindow>(hCtrl);
    if (!w) return nullptr;
    w->SetName(name);
    w->SetColor(col, false);
    return new ColorSwatchHandle(hCtrl);
}

void ReleaseIColorSwatch(IColorSwatch* swatch) { delete swatch; }
