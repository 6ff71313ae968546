#pragma once
// Stateless grid and plane-geometry helpers shared by the surface builder, the face index and the
// strip mapping. Square grids hold node (ix, iy) at index iy * N + ix.
#include <algorithm>

#include "point2.h"

// An axis-aligned box in the plane; it starts empty (minimum 1e30, maximum -1e30) and grows by
// points.
class FBox2 {
public:
    Point2 pmin{1e30f, 1e30f};
    Point2 pmax{-1e30f, -1e30f};

    FBox2& operator+=(const Point2& p) {
        pmin.x = std::min(pmin.x, p.x);
        pmin.y = std::min(pmin.y, p.y);
        pmax.x = std::max(pmax.x, p.x);
        pmax.y = std::max(pmax.y, p.y);
        return *this;
    }
    // Edges count as inside.
    bool Contains(const Point2& p) const {
        return p.x >= pmin.x && p.x <= pmax.x && p.y >= pmin.y && p.y <= pmax.y;
    }
};

// Where a lies against the line through p and q: positive on the left of p -> q (the value is scaled
// by the length of q - p).
inline float LineSide(const Point2& p, const Point2& q, const Point2& a) {
    const Point2 d = q - p;
    return DotProd(a - p, Point2(-d.y, d.x));
}
// Whether two points with these line sides lie on either side of the line: exactly one strictly
// positive, so a point on the line counts as non-positive.
inline bool OnEitherSide(float sa, float sb) { return (sa <= 0.0f) == (sb > 0.0f); }

// True when segment p-q and segment a-b cross. A point exactly on the other segment's line counts
// on the non-positive side, so a touching end point crosses in one orientation only.
bool SegmentsCross2D(const Point2& p, const Point2& q, const Point2& a, const Point2& b);

// Crossing-parity test of point against the ring of count points (closing edge implied); edges are
// half-open in y and a crossing must lie strictly right of the point.
bool PointInPolygon(const Point2& point, const Point2* ring, int count);
// One edge's part of that test: whether the edge pi-pj, half-open in y, crosses the horizontal line
// through point strictly to its right.
inline bool CrossesRightOf(const Point2& point, const Point2& pi, const Point2& pj) {
    const bool taken = (pi.y <= point.y && point.y < pj.y) || (pj.y <= point.y && point.y < pi.y);
    if (!taken) return false;
    const double f = static_cast<double>(point.y - pi.y) / static_cast<double>(pj.y - pi.y);
    const double crossX = pi.x + static_cast<double>(pj.x - pi.x) * f;
    return crossX > point.x;
}

// One smoothing pass over the N x N grid, in place, its rows shared out among up to `threads`
// threads (the bits do not depend on their number). Needs a scratch window of a few rows a thread;
// false (grid untouched) when that cannot be allocated.
bool SmoothHeightGrid(float* grid, int N, int threads = 1);

// Limits how fast values may grow from a node to its neighbours: step along an axis, step * sqrt 2
// along a diagonal. Eight in-place sweeps, run once each.
void LimitSlopeGrid(int N, float step, float* grid);
