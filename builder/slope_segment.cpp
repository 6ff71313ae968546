/*
 * Computes cut and fill heights around one platform edge. Within a band along the edge the surface
 * is linear across and along the edge, and beyond either end it becomes the cone of that end
 * point. The constructor precomputes the edge frame and a factor and span for each side. A side
 * whose rise does not exceed the edge's grade uses a single cone instead.
 */
#include "builder/slope_segment.h"

#include <cmath>

namespace {
float DistanceXY(const Point2& p, const Point3& q) { return (p - Point2(q.x, q.y)).Length(); }
}  // namespace

SlopeSegment::SlopeSegment(const Point3& s, const Point3& e, float down, float up)
    : start(s), end(e), upRise(up), downRise(down) {
    const Point2 d(end.x - start.x, end.y - start.y);
    length = d.Length();
    if (length == 0.0f) {
        cutDegenerate = fillDegenerate = true;
        return;
    }
    frame.SetRow(0, Point2(-d.y, d.x));
    frame.SetRow(1, d);
    frame.SetTrans(Point2(start.x, start.y));
    inverse = frame;
    inverse.Invert();

    // With downRise 1 and grade 0.6, fillQ is 0.64, fillFactor is 0.75 and fillSpan is 1.25 times
    // the length.
    const float grade = (end.z - start.z) / length;
    // A side whose rise is no steeper than the edge itself has no band plane: its end cones rule.
    const float fillQ = downRise * downRise - grade * grade;
    fillDegenerate = fillQ <= 0.0f;
    if (!fillDegenerate) {
        fillFactor = grade / std::sqrt(fillQ);
        fillSpan = std::sqrt(fillFactor * fillFactor + 1.0f) * length * downRise;
    }
    const float cutQ = upRise * upRise - grade * grade;
    cutDegenerate = cutQ <= 0.0f;
    if (!cutDegenerate) {
        cutFactor = grade / std::sqrt(cutQ);
        cutSpan = std::sqrt(cutFactor * cutFactor + 1.0f) * length * upRise;
    }
}

float SlopeSegment::FillHeightAt(const Point2& p) const {
    if (fillDegenerate) {
        // A degenerate fill side uses the cone of the higher end; a degenerate cut side uses the
        // cone of the lower end.
        const Point3& top = start.z <= end.z ? end : start;
        return top.z - DistanceXY(p, top) * downRise;
    }
    const Point2 uv = p * inverse;
    const float w = std::fabs(uv.x);
    // Shifts the position along the edge by the band's tilt. A t outside 0 to 1 hands over to the
    // nearer end's cone.
    const float t = w * fillFactor + uv.y;
    if (t > 1.0f) return end.z - DistanceXY(p, end) * downRise;
    if (t < 0.0f) return start.z - DistanceXY(p, start) * downRise;
    return (1.0f - t) * start.z + end.z * t - w * fillSpan;
}

float SlopeSegment::CutHeightAt(const Point2& p) const {
    if (cutDegenerate) {
        const Point3& bottom = end.z <= start.z ? end : start;
        return bottom.z + DistanceXY(p, bottom) * upRise;
    }
    const Point2 uv = p * inverse;
    const float w = std::fabs(uv.x);
    const float t = uv.y - w * cutFactor;
    if (t > 1.0f) return end.z + DistanceXY(p, end) * upRise;
    if (t < 0.0f) return start.z + DistanceXY(p, start) * upRise;
    return w * cutSpan + (1.0f - t) * start.z + end.z * t;
}
