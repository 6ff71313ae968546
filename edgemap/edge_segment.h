#pragma once
// One marked edge of a node's mesh, in the object space of the node's object.
#include "point3.h"

struct EdgeSegment {
    Point3 a, b;  // the edge's first and second vertex
};

// The foot of p on segment a-b, at t = ((p - a) . (b - a)) / |b - a|^2 along it: false, leaving
// foot, when it falls beyond an end (both ends taken) or the segment has no length.
inline bool FootOnSegment(const Point3& p, const Point3& a, const Point3& b, Point3& foot) {
    const Point3 ab = b - a;
    const float t = ((p - a) % ab) / ab.LengthSquared();
    if (!(t >= 0.0f && t <= 1.0f)) return false;
    foot = a + ab * t;
    return true;
}
