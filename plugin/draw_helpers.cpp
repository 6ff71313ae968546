/*
 * Writes a null-terminated wide string whole, its length counted by wcslen.
 */
#include "plugin/draw_helpers.h"

#include <cwchar>

void DrawRowText(HDC hdc, int x, int y, const wchar_t* text) {
    TextOutW(hdc, x, y, text, static_cast<int>(std::wcslen(text)));
}
