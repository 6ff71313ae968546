#pragma once
// The one place that talks to the Triangle library: a constrained quality triangulation of points
// and segments. The object owns both exchange records and every array in them, so a call is freed
// once on every path, whatever the library returned.
#include "point2.h"

struct triangulateio;

class ConstrainedTriangulation {
public:
    // Room for that many input points and segments, all zero.
    ConstrainedTriangulation(int pointCount, int segmentCount);
    ~ConstrainedTriangulation();
    ConstrainedTriangulation(const ConstrainedTriangulation&) = delete;
    ConstrainedTriangulation& operator=(const ConstrainedTriangulation&) = delete;

    // False when the exchange records or the input arrays could not be had; nothing may then be
    // set or run.
    bool Allocated() const { return allocated; }
    void SetPoint(int i, Point2 p);
    void SetSegment(int s, int a, int b, int marker);

    // Zero-based indices, a planar straight-line graph, quality refinement with at most four times
    // as many added points as were handed over, the convex hull closed by segments, and no messages. The
    // input is first made a planar graph (see MakePlanar). False, with nothing triangulated, when
    // the input has no area to triangulate or memory runs out.
    bool Run();

    int PointCount() const;
    Point2 PointAt(int i) const;
    int TriangleCount() const;
    int Corner(int triangle, int j) const;
    int SegmentCount() const;
    int SegmentEnd(int segment, int j) const;
    int SegmentMarker(int segment) const;

private:
    triangulateio* in = nullptr;
    triangulateio* out = nullptr;
    bool allocated = false;
};
