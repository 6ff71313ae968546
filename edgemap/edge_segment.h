#pragma once
// One marked edge of a node's mesh, in the object space of the node's object.
#include "point3.h"

struct EdgeSegment {
    Point3 a, b;  // the edge's first and second vertex
};

// The foot of p on the line through a and b, at t = ((p - a) . (b - a)) / |b - a|^2 along it: no
// number where the segment has no length.
inline Point3 FootOnLine(const Point3& p, const Point3& a, const Point3& b, float& t) {
    const Point3 ab = b - a;
    t = ((p - a) % ab) / ab.LengthSquared();
    return a + ab * t;
}

// Whether the foot at t falls on the segment, both ends taken; written without a branch.
inline bool OnSegment(float t) { return (t >= 0.0f) & (t <= 1.0f); }

// The foot of p on segment a-b: false, leaving foot, when it falls beyond an end or the segment has
// no length.
inline bool FootOnSegment(const Point3& p, const Point3& a, const Point3& b, Point3& foot) {
    float t;
    const Point3 onLine = FootOnLine(p, a, b, t);
    if (!OnSegment(t)) return false;
    foot = onLine;
    return true;
}
