#pragma once
// How the ramp control shows a ramp: the ramp's colours column by column between two margins of
// half a marker, and every marker as a triangle on the bottom edge and one hanging from the top.
#include <windows.h>
#include "edgemap/gradient_ramp.h"

// The ramp proper inside the control's client area: half a marker in from the left and the right,
// so a marker at 0 or 1 shows whole. Position 0 lies at its left edge and 1 at its right edge.
RECT RampInnerRect(HWND window, int markerSize);
// The number of pixels the ramp spans, both edges counted.
int RampWidth(const RECT& inner);

// A colour as a Windows colour value, each channel rounded to 8 bits; alpha is dropped.
COLORREF RampColorRef(const AColor& color);

// Paints the whole client area of the control and every marker over it, in array order.
void DrawRamp(GradientRamp& ramp, HWND window);
// Paints one marker in its selected or unselected display colour. A position outside 0..1 is
// brought into it first, on the marker itself.
void DrawMarker(RampMarker& marker, HWND window, HDC dc, int markerSize);
