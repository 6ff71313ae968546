/*
 * Paints the ramp control: one vertical line per client column, coloured by sampling the ramp's
 * stored colours, then both triangles of every marker. The client rectangle inset by half a marker
 * on each side is the span from position 0 to 1, and the control's mouse mapping uses the same
 * inset and width, so drawing and picking agree.
 */
#include "edgemap/ramp_drawing.h"

#include <cstdlib>

RECT RampInnerRect(HWND window, int markerSize) {
    RECT rect{};
    GetClientRect(window, &rect);
    // Example: a client area 0..200 with markerSize 8 gives 4..196, and RampWidth counts 193
    // columns.
    rect.left += markerSize / 2;
    rect.right -= markerSize / 2;
    return rect;
}

int RampWidth(const RECT& inner) { return std::abs(inner.right - inner.left) + 1; }

COLORREF RampColorRef(const AColor& color) {
    // Rounds to the nearest byte: 0.5 becomes 128.
    auto channel = [](float v) { return static_cast<BYTE>(static_cast<int>(v * 255.0f + 0.5f)); };
    return RGB(channel(color.r), channel(color.g), channel(color.b));
}

void DrawRamp(GradientRamp& ramp, HWND window) {
    HDC dc = GetDC(window);
    RECT rect{};
    GetClientRect(window, &rect);
    const RECT inner = RampInnerRect(window, ramp.markerSize);
    const float w = static_cast<float>(RampWidth(inner));
    const float columns = static_cast<float>(std::abs(rect.right - rect.left) + 1);
    const float half = ramp.markerSize / 2.0f;
    // One pen a column, so every column shows the colour of its own centre.
    for (float i = 0.0f; i < columns; i += 1.0f) {
        // d starts at -half, so the first line lands on the client's left edge; (d + 0.5) / w
        // samples the column's centre.
        const float d = i - half;
        HPEN pen = CreatePen(PS_SOLID, 1, RampColorRef(ramp.SampleRampColor((d + 0.5f) / w)));
        HGDIOBJ old = SelectObject(dc, pen);
        const int x = inner.left + static_cast<int>(d);
        MoveToEx(dc, x, inner.bottom, nullptr);
        // LineTo leaves out its end point, so ending at top - 1 still paints inner.top.
        LineTo(dc, x, inner.top - 1);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    // Markers are drawn after the columns so they sit on top.
    for (RampMarker& m : ramp.markers) DrawMarker(m, window, dc, ramp.markerSize);
    ReleaseDC(window, dc);
}

namespace {

void FillTriangle(HDC dc, const POINT (&points)[4], COLORREF color) {
    // The fourth point repeats the first and closes the outline.
    HRGN region = CreatePolygonRgn(points, 4, ALTERNATE);
    HBRUSH brush = CreateSolidBrush(color);
    FillRgn(dc, region, brush);
    DeleteObject(region);
    DeleteObject(brush);
}

}  // namespace

void DrawMarker(RampMarker& marker, HWND window, HDC dc, int markerSize) {
    const RECT rect = RampInnerRect(window, markerSize);
    const float w = static_cast<float>(RampWidth(rect));
    // Clamps the marker's stored position as a side effect of drawing.
    if (marker.position < 0.0f) marker.position = 0.0f;
    if (marker.position > 1.0f) marker.position = 1.0f;
    const float px = w * marker.position;
    const COLORREF color =
        RampColorRef((marker.flags & MARKER_SELECTED) ? marker.activeColor : marker.reactiveColor);
    const float half = markerSize / 2.0f;
    const float left = static_cast<float>(rect.left);
    // Example: markerSize 8, w 193, left 4 and position 0.5 give px 96.5, a base from 96 to 104
    // and the tip at 100.
    const LONG x0 = static_cast<LONG>(left - half + px);
    const LONG x1 = static_cast<LONG>(left + half + px);
    const LONG tip = static_cast<LONG>(left + px);
    const POINT bottom[4] = {{x0, rect.bottom}, {x1, rect.bottom}, {tip, rect.bottom - markerSize}, {x0, rect.bottom}};
    // The bottom triangle points up from the bottom edge, the top one down from the top edge.
    FillTriangle(dc, bottom, color);
    const POINT top[4] = {{x0, rect.top}, {x1, rect.top}, {tip, rect.top + markerSize}, {x0, rect.top}};
    FillTriangle(dc, top, color);
}
