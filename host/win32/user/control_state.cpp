/*
 * Shared helpers for the standard controls: answering the font messages from a control's record, a
 * painter object that brackets one WM_PAINT, and reading a window's whole text. ControlPainter
 * calls BeginPaint in its constructor and EndPaint in its destructor, so it belongs on the stack
 * of a WM_PAINT handler. The font it selects in on construction is swapped back out before
 * EndPaint.
 */
#include "control_state.h"

bool HandleFontMessage(ControlBase& control, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_GETFONT) {
        result = reinterpret_cast<LRESULT>(control.font);
        return true;
    }
    if (message != WM_SETFONT) return false;
    control.font = reinterpret_cast<HFONT>(wParam);
    // The low word of lParam is the redraw flag: the font is stored either way, but the control is
    // repainted only when the flag is set.
    if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
    result = 0;
    return true;
}

ControlPainter::ControlPainter(HWND hwnd, const ControlBase& control, UINT colourMessage) : hwnd(hwnd) {
    BeginPaint(hwnd, &paint);
    GetClientRect(hwnd, &client);
    // A control with no font of its own draws with DEFAULT_GUI_FONT; the font it replaces is kept
    // for the destructor.
    oldFont = SelectObject(paint.hdc, control.font ? control.font : GetStockObject(DEFAULT_GUI_FONT));
    if (colourMessage)
        brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(hwnd), colourMessage, reinterpret_cast<WPARAM>(paint.hdc),
                                                      reinterpret_cast<LPARAM>(hwnd)));
    if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
    SetBkMode(paint.hdc, TRANSPARENT);
    // A disabled control's text starts grey; a painter's caller may still set its own text colour
    // afterwards.
    if (!IsWindowEnabled(hwnd)) SetTextColor(paint.hdc, GetSysColor(COLOR_GRAYTEXT));
}

ControlPainter::~ControlPainter() {
    SelectObject(paint.hdc, oldFont);
    EndPaint(hwnd, &paint);
}

void ControlPainter::Text(const std::wstring& text, RECT r, UINT format) const {
    DrawTextW(paint.hdc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

std::wstring WindowText(HWND hwnd) {
    // The length plus one leaves room for the terminator GetWindowTextW writes; the resize then
    // keeps only the characters it copied, so "abc" gets a buffer of 4 and ends as a string of
    // size 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}
