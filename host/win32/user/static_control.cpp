// The "STATIC" class: a text that the user does not edit.
#include "system_classes.h"

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_SETTEXT || message == WM_ENABLE) InvalidateRect(hwnd, nullptr, TRUE);
    return result;
}
