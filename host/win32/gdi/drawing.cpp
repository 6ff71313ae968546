/*
 * Draws pixels, lines and rectangles into a device context through its Fill, Plot and PlotPen
 * calls. Line walks each line with a Bresenham step after MayShow rejects lines whose pen-widened
 * bounding box misses the clip rectangle; LineTo, Polyline and Rectangle's outline all go through
 * it, so each leaves out its last pixel. The current position is changed here only by MoveToEx and
 * LineTo.
 */
#include "drawing.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include "device_context.h"
#include "gdi/sys_colors.h"

namespace {

// Whether any pixel of the line's bounding box, widened by the pen, lies in the clip rectangle:
// a line far outside is not walked pixel by pixel.
bool MayShow(const DeviceContext& dc, int x0, int y0, int x1, int y1) {
    const RECT clip = dc.Clip();
    // 64-bit values keep the coordinates plus origin and pen reach from overflowing; the clip's
    // right and bottom are exclusive, hence strict tests against them.
    const long long reach = dc.pen->width;
    const long long left = std::min(x0, x1), right = std::max(x0, x1);
    const long long top = std::min(y0, y1), bottom = std::max(y0, y1);
    return left + dc.origin.x - reach < clip.right && right + dc.origin.x + reach >= clip.left &&
           top + dc.origin.y - reach < clip.bottom && bottom + dc.origin.y + reach >= clip.top;
}

// Bresenham's line from (x0, y0) towards (x1, y1), the end pixel left out so that joined lines
// draw their shared points once.
void Line(DeviceContext& dc, int x0, int y0, int x1, int y1) {
    const std::optional<COLORREF> colour = dc.PenColour();
    if (!colour || !MayShow(dc, x0, y0, x1, y1)) return;
    const long long dx = std::llabs(static_cast<long long>(x1) - x0);
    const long long dy = -std::llabs(static_cast<long long>(y1) - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // dy is negative, so error starts at dx - |dy|. Example (0,0) to (3,1): dx 3, dy -1, error 2;
    // (0,0), (1,0) and (2,1) are plotted, and the loop stops on reaching (3,1) without plotting
    // it. A zero-length line plots nothing.
    long long error = dx + dy;
    while (x0 != x1 || y0 != y1) {
        dc.PlotPen(x0, y0, *colour);
        const long long twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

}  // namespace

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    DeviceContext* dc = FindDeviceContext(hDC);
    const GdiBrush* brush = FindBrush(hbr);
    if (!dc || !lprc || !brush) return 0;
    // A brush without a fill colour draws nothing, yet the call still succeeds.
    if (const auto colour = dc->FillColour(*brush)) dc->Fill(*lprc, *colour);
    return 1;
}

int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    DeviceContext* dc = FindDeviceContext(hDC);
    const GdiBrush* brush = FindBrush(hbr);
    if (!dc || !lprc || !brush) return 0;
    const RECT& r = *lprc;
    const auto colour = dc->FillColour(*brush);
    // An empty or inverted rectangle draws nothing; otherwise four strips one pixel thick are
    // filled along the inside of each edge, overlapping at the corners.
    if (!colour || r.left >= r.right || r.top >= r.bottom) return 1;
    dc->Fill(RECT{r.left, r.top, r.right, r.top + 1}, *colour);
    dc->Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, *colour);
    dc->Fill(RECT{r.left, r.top, r.left + 1, r.bottom}, *colour);
    dc->Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, *colour);
    return 1;
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc) return FALSE;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (left == right || top == bottom) return TRUE;
    const std::optional<COLORREF> fill = dc->FillColour(*dc->brush);
    if (!dc->PenColour()) {
        if (fill) dc->Fill(RECT{left, top, right - 1, bottom - 1}, *fill);
        return TRUE;
    }
    // Example: Rectangle(0, 0, 3, 2) with a pen fills RECT{1, 1, 2, 1}, which is empty, and the
    // outline covers columns 0 to 2 of rows 0 and 1.
    if (fill) dc->Fill(RECT{left + 1, top + 1, right - 1, bottom - 1}, *fill);
    const POINT corners[] = {
        {left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}};
    // The first corner is plotted on its own too: a one-pixel rectangle has no line to draw it.
    dc->PlotPen(left, top, *dc->PenColour());
    // Each side ends where the next begins and Line leaves out its end pixel, so each corner is
    // plotted by the side that leaves it.
    for (int k = 0; k < 4; ++k) Line(*dc, corners[k].x, corners[k].y, corners[k + 1].x, corners[k + 1].y);
    return TRUE;
}

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc) return FALSE;
    // The previous position is stored before the new one replaces it.
    if (lppt) *lppt = dc->position;
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT lppt) {
    const DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !lppt) return FALSE;
    *lppt = dc->position;
    return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc) return FALSE;
    Line(*dc, dc->position.x, dc->position.y, x, y);
    // The position moves to the end point even when Line draws nothing, as with a null pen or a
    // line outside the clip.
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI Polyline(HDC hdc, const POINT* apt, int cpt) {
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !apt || cpt < 2) return FALSE;
    for (int k = 0; k + 1 < cpt; ++k) Line(*dc, apt[k].x, apt[k].y, apt[k + 1].x, apt[k + 1].y);
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !dc->Inside(x, y)) return static_cast<COLORREF>(-1);
    dc->Plot(x, y, color);
    return color;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
    const DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !dc->Inside(x, y)) return CLR_INVALID;
    // The buffer is addressed by the logical point plus the context's origin.
    return dc->buffer->At(x + dc->origin.x, y + dc->origin.y);
}
