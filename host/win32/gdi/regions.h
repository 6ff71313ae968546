#pragma once
// Regions: areas made from polygons or rectangles, filled with a brush. A polygon holds the
// pixels whose centres lie inside it; a centre on an edge belongs to the area on its right or
// below it, so shapes that share an edge share no pixel.
#include "../wintypes.h"

constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Null for fewer than 3 points, an unknown fill mode or a shape more than 65536 rows tall.
HRGN WINAPI CreatePolygonRgn(const POINT* pptl, int cPoint, int iMode);
// Right and bottom lie outside; null for one more than 65536 rows tall.
HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2);
// The region's coordinates are logical ones of the device context.
BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr);
BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y);
