#pragma once
// Pens, brushes and the stock objects, and how a device context takes them up.
#include "../wintypes.h"

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;
constexpr int DC_BRUSH = 18;
constexpr int DC_PEN = 19;

constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;

// Null for an index without a stock object.
HGDIOBJ WINAPI GetStockObject(int i);
// Pen styles other than PS_SOLID and PS_NULL give null. Widths 0 and 1 draw one pixel wide;
// a wider pen draws a square of that width centred on every pixel of the thin line.
HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
// Selects a pen, brush or font and returns the one it replaces; a region or an unknown handle
// gives null. (Selecting a region clips in Windows; nothing here needs that.)
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
// FALSE for an unknown handle and for an object still selected into a device context; a stock
// object stays and the call succeeds.
BOOL WINAPI DeleteObject(HGDIOBJ ho);
