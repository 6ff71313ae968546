/*
 * Keeps the viewport's hit list as two parallel vectors sorted by distance, and snaps a window
 * point by casting its view ray onto the world plane z = 0.
 */
#include "view_exp.h"
#include <algorithm>
#include <cmath>

void ViewExp::LogHit(INode* nr, ModContext*, DWORD dist, ULONG, HitData*) {
    // upper_bound places a hit after those of equal distance: with 2, 5, 5 stored, a new 5 goes to
    // index 3.
    auto at = std::upper_bound(distances.begin(), distances.end(), dist);
    auto index = at - distances.begin();
    distances.insert(at, dist);
    hits.insert(hits.begin() + index, nr);
}

Point3 ViewExp::SnapPoint(IPoint2& in, IPoint2& out, Matrix3*, DWORD) {
    out = in;
    GraphicsWindow* gw = getGW();
    if (!gw) return Point3();
    const ViewProjection& v = gw->GetView();
    // The ray through the pixel, in world space, met with the plane z = 0.
    Matrix3 toWorld = Inverse(v.worldToCamera);
    float cx = v.width * 0.5f, cy = v.height * 0.5f;
    Point3 origin, dir;
    if (v.perspective) {
        // The focal length is in pixels: a window 640 wide with fov pi/2 gives 320 / tan(pi/4) =
        // 320.
        float focal = cx / std::tan(v.fov * 0.5f);
        origin = Point3() * toWorld;
        dir = toWorld.VectorTransform(Point3((in.x - cx) / focal, (cy - in.y) / focal, -1.0f));
    } else {
        origin = Point3((in.x - cx) / v.pixelsPerUnit, (cy - in.y) / v.pixelsPerUnit, 0.0f) * toWorld;
        dir = toWorld.VectorTransform(Point3(0, 0, -1));
    }
    // A ray parallel to the plane never meets it, so its origin is dropped onto z = 0 instead.
    if (std::fabs(dir.z) < 1e-12f) return Point3(origin.x, origin.y, 0.0f);
    float t = -origin.z / dir.z;
    Point3 p = origin + dir * t;
    return Point3(p.x, p.y, 0.0f);
}

void ViewExp::SnapPreview(IPoint2& in, IPoint2& out, Matrix3*, DWORD) {
    out = in;
    preview = in;
}
