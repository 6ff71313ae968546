#pragma once
// What a device context keeps between drawing calls besides its objects: the colours of DC_PEN
// and DC_BRUSH, the viewport origin and the clip rectangle. The text colours and modes are declared
// with the text.
#include "../wintypes.h"

// Region kinds a clipping call reports.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// Each returns the colour it replaces (black and white to begin with), CLR_INVALID for an
// unknown device context.
COLORREF WINAPI SetDCPenColor(HDC hdc, COLORREF color);
COLORREF WINAPI SetDCBrushColor(HDC hdc, COLORREF color);
COLORREF WINAPI GetDCPenColor(HDC hdc);
COLORREF WINAPI GetDCBrushColor(HDC hdc);
// Logical point (0, 0) lands on device pixel (x, y).
BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
// Narrows the clip area to its intersection with the logical rectangle (right and bottom
// outside it); the clip area stays a rectangle.
int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
// The clip area in logical coordinates.
int WINAPI GetClipBox(HDC hdc, LPRECT lprect);
HWND WINAPI WindowFromDC(HDC hDC);
