/*
 * Moves window texts between the window API's wide strings and the host's MSTR, cutting each copy
 * to fit the caller's buffer.
 */
#include "control_text.h"

#include <algorithm>
#include <vector>
#include "host_strings.h"

void GetControlText(HWND hwnd, MCHAR* text, int ct) {
    if (!text || ct <= 0) return;
    std::vector<wchar_t> wide(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1);
    const int n = GetWindowTextW(hwnd, wide.data(), static_cast<int>(wide.size()));
    const MSTR s = ToMSTR(std::wstring(wide.data(), std::max(n, 0)));
    // This leaves room for ct - 1 characters and the terminator; with ct = 4 and the text
    // "spinner", only "spi" is copied.
    const std::size_t kept = std::min(s.size(), static_cast<std::size_t>(ct - 1));
    std::copy_n(s.begin(), kept, text);
    text[kept] = 0;
}

void SetControlText(HWND hwnd, const MCHAR* text) {
    SetWindowTextW(hwnd, ToWide(text ? MSTR(text) : MSTR()).c_str());
}
