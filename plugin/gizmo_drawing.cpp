/*
 * Draws gizmo lines through the graphics window as single segments, as quarter-ellipse arcs of ten
 * segments, and as open curves made of chains of such arcs. DrawSmoothCurve calls DrawGizmoArc,
 * which calls DrawGizmoEdge, so every line ends as one two-point segment call.
 */
#include "plugin/gizmo_drawing.h"
#include <cmath>

void DrawGizmoEdge(GraphicsWindow* gw, float x0, float y0, float z0, float x1, float y1, float z1) {
    Point3 pts[2] = {Point3(x0, y0, z0), Point3(x1, y1, z1)};
    gw->segment(pts, 1);
}

void DrawGizmoArc(GraphicsWindow* gw, Point3 a, Point3 c, Point3 b) {
    Point3 previous = a;
    // The corner opposite c of the parallelogram a, c, b. With a=(1,0,0), c=(1,1,0) and b=(0,1,0),
    // the centre is the origin, u=(1,0,0), v=(0,1,0), and the arc is a unit quarter circle.
    Point3 centre = a + b - c;
    Point3 u = a - centre, v = b - centre;
    const float step = 0.05f, pi = 3.14159265f;
    // Steps of 0.05π (9 degrees) reach π/2 at k=10, which ends at centre+v = b. The k=0 point is
    // a, which previous already holds.
    for (int k = 1; k <= 10; ++k) {
        // The angle and its sine and cosine go through double and are kept as floats.
        float angle = static_cast<float>(static_cast<double>(k) * static_cast<double>(step) * static_cast<double>(pi));
        float cosine = static_cast<float>(std::cos(static_cast<double>(angle)));
        float sine = static_cast<float>(std::sin(static_cast<double>(angle)));
        Point3 p = centre + u * cosine + v * sine;
        DrawGizmoEdge(gw, previous.x, previous.y, previous.z, p.x, p.y, p.z);
        previous = p;
    }
}

void DrawSmoothCurve(GraphicsWindow* gw, const Point3* pts, int n, BYTE skip) {
    if (skip) return;
    // A point's tangent is the chord between its neighbours divided by six. The first and last
    // spans each take one arc. Each inner span is split into two arcs at the midpoint of its two
    // control points. With n=3 the loop never runs and two arcs are drawn.
    DrawGizmoArc(gw, pts[0], pts[1] - (pts[2] - pts[0]) / 6.0f, pts[1]);
    for (int i = 1; i <= n - 3; ++i) {
        Point3 a = pts[i] + (pts[i + 1] - pts[i - 1]) / 6.0f;
        Point3 b = pts[i + 1] - (pts[i + 2] - pts[i]) / 6.0f;
        Point3 m = (a + b) * 0.5f;
        DrawGizmoArc(gw, pts[i], a, m);
        DrawGizmoArc(gw, m, b, pts[i + 1]);
    }
    DrawGizmoArc(gw, pts[n - 2], pts[n - 2] + (pts[n - 1] - pts[n - 3]) / 6.0f, pts[n - 1]);
}
