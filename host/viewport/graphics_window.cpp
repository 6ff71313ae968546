/*
 * Projects primitives from object space to window pixels, then either passes them to the drawing
 * hooks or tests them against the hit region. Triangles are tested as areas only for point
 * regions; box regions, and points that miss a face's area, fall back to testing its edges with
 * HitLine. Every hit sets the hit code that checkHitCode reads, but it lowers the recorded
 * distance and depth only when it is closer.
 */
#include "graphics_window.h"
#include <algorithm>
#include <cmath>

namespace {

// The pixel distance from (px, py) to the segment, and the depth at its closest point.
struct Nearest {
    float distance;
    float depth;
};

Nearest NearestOnSegment(float px, float py, const Point3& a, const Point3& b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len2 = dx * dx + dy * dy;
    // u is the position of the nearest point along the segment, clamped to its ends; a segment of
    // zero length, such as a marker, is measured from its start. For a from (0,0) to (10,0) and
    // the point (4,3), u is 0.4 and the distance is 3.
    float u = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    float ex = a.x + u * dx - px, ey = a.y + u * dy - py;
    return {std::sqrt(ex * ex + ey * ey), a.z + u * (b.z - a.z)};
}

bool Inside(const HitRegion& r, const Point3& p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Whether the segment meets the box: an end inside, or a crossing of one of its sides.
bool SegmentMeetsBox(const HitRegion& r, const Point3& a, const Point3& b) {
    // What follows is a slab clip in x and y: t0 and t1 narrow down the part of the segment that
    // lies inside both slabs.
    if (Inside(r, a) || Inside(r, b)) return true;
    float t0 = 0, t1 = 1;
    float d[2] = {b.x - a.x, b.y - a.y};
    float lo[2] = {static_cast<float>(r.left), static_cast<float>(r.top)};
    float hi[2] = {static_cast<float>(r.right), static_cast<float>(r.bottom)};
    float o[2] = {a.x, a.y};
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            // A segment parallel to a side misses when its fixed coordinate lies outside that
            // side's range.
            if (o[k] < lo[k] || o[k] > hi[k]) return false;
            continue;
        }
        float ta = (lo[k] - o[k]) / d[k], tb = (hi[k] - o[k]) / d[k];
        t0 = std::max(t0, std::min(ta, tb));
        t1 = std::min(t1, std::max(ta, tb));
    }
    // For example, a segment from (-5,5) to (15,5) and a box from 0 to 10 give t from 0.25 to 0.75
    // in x, and y lies within its range, so they meet.
    return t0 <= t1;
}

float Edge(const Point3& a, const Point3& b, float x, float y) {
    // Twice the signed area of a, b and the point; its sign tells which side of the edge the point
    // lies on.
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

}  // namespace

void GraphicsWindow::setColor(ColorType t, float r, float g, float b) {
    (t == FILL_COLOR ? fillColor : lineColor) = Point3(r, g, b);
}

bool GraphicsWindow::Project(const Point3& p, Point3& screen) const {
    Point3 cam = (p * objectToWorld) * projection.worldToCamera;
    float cx = projection.width * 0.5f, cy = projection.height * 0.5f;
    if (!projection.perspective) {
        screen = Point3(cx + cam.x * projection.pixelsPerUnit, cy - cam.y * projection.pixelsPerUnit, -cam.z);
        return true;
    }
    // Points at or behind the camera plane are rejected (the camera looks down -z), and callers
    // then drop the whole primitive.
    if (cam.z > -1e-4f) return false;
    // The focal length in pixels comes from the horizontal field of view: a width of 800 and a fov
    // of 90 degrees give 400.
    float focal = cx / std::tan(projection.fov * 0.5f);
    screen = Point3(cx + focal * cam.x / -cam.z, cy - focal * cam.y / -cam.z, -cam.z);
    return true;
}

void GraphicsWindow::Hit(DWORD distance, float depth) {
    // Ties in distance go to the smaller depth; the hit code below is set by every hit, whether it
    // is closer or not.
    if (distance < hitDistance || (distance == hitDistance && depth < hitDepth)) {
        hitDistance = distance;
        hitDepth = depth;
    }
    hitCode = 1;
}

void GraphicsWindow::HitLine(const Point3& a, const Point3& b) {
    if (region.type == POINT_RGN) {
        Nearest n = NearestOnSegment(static_cast<float>(region.pt.x), static_cast<float>(region.pt.y), a, b);
        // The distance is truncated to whole pixels, so 2.9 pixels counts as 2.
        if (n.distance <= region.epsilon) Hit(static_cast<DWORD>(n.distance), n.depth);
    } else if (region.crossing) {
        if (SegmentMeetsBox(region, a, b)) Hit(0, std::min(a.z, b.z));
    } else if (Inside(region, a) && Inside(region, b)) {
        Hit(0, std::min(a.z, b.z));
    } else {
        // In window mode, a single segment that is not fully inside marks the whole test as failed
        // until clearHitCode.
        leftWindow = true;
    }
}

void GraphicsWindow::HitTriangle(const Point3* s) {
    if (region.type == POINT_RGN) {
        float x = static_cast<float>(region.pt.x), y = static_cast<float>(region.pt.y);
        float e0 = Edge(s[0], s[1], x, y), e1 = Edge(s[1], s[2], x, y), e2 = Edge(s[2], s[0], x, y);
        // A face without area (all its corners in line with the point) covers nothing: only its
        // edges can be hit.
        bool flat = e0 == 0 && e1 == 0 && e2 == 0;
        // The point is inside when all three edge values share a sign, which accepts both windings
        // and points lying on an edge.
        if (!flat && ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))) {
            // Each corner weighs as much as the edge facing it.
            float sum = e0 + e1 + e2;
            // Dividing by the sum turns the edge values into weights that add up to one, and it
            // cancels their sign for either winding.
            float depth = (e1 * s[0].z + e2 * s[1].z + e0 * s[2].z) / sum;
            Hit(0, depth);
            return;
        }
    }
    // The edges are tested for every box region and whenever a point misses the face's area.
    for (int k = 0; k < 3; ++k) HitLine(s[k], s[(k + 1) % 3]);
}

void GraphicsWindow::segment(Point3* xyz, int) {
    Point3 a, b;
    // When either end lies behind the camera, the segment is skipped, not clipped.
    if (!Project(xyz[0], a) || !Project(xyz[1], b)) return;
    if (Picking())
        HitLine(a, b);
    else
        DrawLine(a, b);
}

void GraphicsWindow::polyline(int ct, Point3* xyz, Point3*, int closed, int*) {
    // Closed adds one segment from the last point back to the first: 4 points give 3 segments, or
    // 4 when closed.
    for (int i = 0; i + 1 < ct + (closed ? 1 : 0); ++i) {
        Point3 pair[2] = {xyz[i], xyz[(i + 1) % ct]};
        segment(pair, 1);
    }
}

void GraphicsWindow::marker(Point3* xyz, int) {
    Point3 s;
    if (!Project(*xyz, s)) return;
    // A marker is tested as a segment of zero length, so for a point region it counts when it lies
    // within epsilon.
    if (Picking())
        HitLine(s, s);
    else
        DrawLine(s, s);
}

void GraphicsWindow::triangle(Point3* xyz, Point3*) {
    Point3 s[3];
    // A single corner behind the camera drops the whole triangle.
    for (int k = 0; k < 3; ++k)
        if (!Project(xyz[k], s[k])) return;
    if (Picking())
        HitTriangle(s);
    else
        DrawTriangle(s);
}
