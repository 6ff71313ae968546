#include "plugin/gizmo_drawing.h"
#include "terrain/land_object.h"

namespace {

struct IconCurve {
    int count;
    float xy[5][2];
};

// Contour lines over the square, in units of the icon size.
const IconCurve iconCurves[] = {
    {5, {{-0.31f, 1}, {-0.48f, 0.64f}, {-0.47f, 0.21f}, {0.09f, 0.76f}, {1, 0.97f}}},
    {3, {{-0.09f, 1}, {-0.25f, 0.73f}, {0.23f, 1}}},
    {3, {{-0.82f, 1}, {-0.71f, -0.03f}, {-1, -0.71f}}},
    {3, {{-1, 0.5f}, {-0.88f, 0.1f}, {-1, -0.3f}}},
    {3, {{1, 0.73f}, {-0.18f, 0.19f}, {-0.83f, -1}}},
    {4, {{1, 0.28f}, {0.01f, -0.02f}, {-0.26f, -0.85f}, {1, -0.81f}}},
    {4, {{1, -0.04f}, {0.43f, -0.19f}, {0.22f, -0.57f}, {1, -0.48f}}},
};

}  // namespace

void LandObject::DrawIcon(GraphicsWindow* gw) {
    if (iconSize < 0.1f) return;
    float s = iconSize;
    gw->startSegments();
    DrawGizmoEdge(gw, -s, -s, 0, -s, s, 0);
    DrawGizmoEdge(gw, s, -s, 0, s, s, 0);
    DrawGizmoEdge(gw, -s, -s, 0, s, -s, 0);
    DrawGizmoEdge(gw, -s, s, 0, s, s, 0);
    for (const IconCurve& curve : iconCurves) {
        Point3 pts[5];
        for (int i = 0; i < curve.count; ++i) pts[i] = Point3(curve.xy[i][0] * s, curve.xy[i][1] * s, 0.0f);
        DrawSmoothCurve(gw, pts, curve.count, 0);
    }
    gw->endSegments();
}
