#pragma once
// Line drawing helpers for gizmos and icons, in the window's current transform and colour, and the
// row text of the list windows.
#include <windows.h>
#include "graphics_window.h"

void DrawGizmoEdge(GraphicsWindow* gw, float x0, float y0, float z0, float x1, float y1, float z1);
// A quarter ellipse from a to b, tangent to a-c at a and to c-b at b, in 10 segments.
void DrawGizmoArc(GraphicsWindow* gw, Point3 a, Point3 c, Point3 b);
// A smooth open curve through n points (at least 3) made of arcs; skip non-zero draws nothing.
void DrawSmoothCurve(GraphicsWindow* gw, const Point3* pts, int n, BYTE skip);
