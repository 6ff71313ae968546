#pragma once
// Pixels, lines and rectangles, in logical coordinates, with the pixel rules Windows draws by:
// a rectangle's right and bottom edges and a line's last pixel are never drawn.
#include "../wintypes.h"

// hbr may also be a system colour index plus one, as a class background is often given.
int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
// The pen outlines, the brush fills the inside; with a PS_NULL pen the brush fills one pixel less
// in width and height. The current position is neither used nor moved.
BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT lppt);
// From the current position to (x, y), which becomes the current position.
BOOL WINAPI LineTo(HDC hdc, int x, int y);
// Lines through the points, without using or moving the current position.
BOOL WINAPI Polyline(HDC hdc, const POINT* apt, int cpt);
// The colour set, or -1 (as a COLORREF) when the pixel lies outside the clip area.
COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color);
// CLR_INVALID outside the clip area.
COLORREF WINAPI GetPixel(HDC hdc, int x, int y);
