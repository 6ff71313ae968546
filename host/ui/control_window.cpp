/*
 * Sends the notifications that custom controls raise to their parent, and draws a control's own
 * window text in the panel font.
 */
#include "control_window.h"

#include <vector>

void NotifyCommand(HWND control, WORD code) {
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
}

void NotifyParent(HWND control, UINT msg, WORD high) {
    SendMessageW(GetParent(control), msg, MAKEWPARAM(GetDlgCtrlID(control), high), reinterpret_cast<LPARAM>(control));
}

void DrawControlText(HDC dc, HWND control, RECT rect, UINT align, COLORREF color) {
    // One element more than the text length holds the terminator that GetWindowTextW writes.
    std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1);
    const int n = GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
    const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    DrawTextW(dc, text.data(), n, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
    // Putting the previous font back leaves the caller's device context as it was.
    SelectObject(dc, oldFont);
}
