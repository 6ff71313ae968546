// The "STATIC" class: a text that the user does not edit.
#include "control_state.h"
#include "controls.h"
#include "system_classes.h"

namespace {

struct StaticState : ControlBase {};

void Paint(HWND hwnd, const StaticState& state) {
    const ControlPainter painter(hwnd, state, WM_CTLCOLORSTATIC);
    FillRect(painter.dc(), &painter.client, painter.background());
    // SS_LEFT, SS_CENTER and SS_RIGHT are the alignments' own DT_ values.
    const UINT align = static_cast<UINT>(GetWindowLongW(hwnd, GWL_STYLE)) & SS_TYPEMASK;
    if (align <= SS_RIGHT) painter.Text(WindowText(hwnd), painter.client, align | DT_WORDBREAK);
}

}  // namespace

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    StaticState* state = TrackControlState<StaticState>(hwnd, message);
    LRESULT result = 0;
    if (!state) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (HandleFontMessage(*state, hwnd, message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_PAINT: Paint(hwnd, *state); return 0;
    case WM_ERASEBKGND: return 1;
    // A text that does not notify lets the mouse through to what lies below it.
    case WM_NCHITTEST:
        if (GetWindowLongW(hwnd, GWL_STYLE) & SS_NOTIFY) return DefWindowProcW(hwnd, message, wParam, lParam);
        return HTTRANSPARENT;
    case WM_SETTEXT:
    case WM_ENABLE:
        result = DefWindowProcW(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
