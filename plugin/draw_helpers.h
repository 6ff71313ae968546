#pragma once
// Drawing helpers shared by the library's windows.
#include <windows.h>

// The whole string at (x, y), in the device context's current text colours and mode.
void DrawRowText(HDC hdc, int x, int y, const wchar_t* text);
