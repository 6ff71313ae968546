#pragma once
// The first mesher triangle, in array order, that holds a point by crossing parity, found through a
// grid of buckets instead of a scan of every triangle. Each bucket lists, in array order, every
// triangle whose box meets it; the boxes are widened a little, since the parity test's rounding may
// count a point a hair beyond a triangle's last corner as inside. So the candidates of a point hold
// every triangle the scan could find, and the first of them that holds it is the scan's answer.
// The mesher's points are finite, which the boxes need.
#include <vector>

#include "builder/grid_helpers.h"
#include "builder/mesher_types.h"

class TriangleLocator {
public:
    // Keeps the arrays, which must outlive it. Throws std::bad_alloc when the buckets cannot be had.
    TriangleLocator(const MesherPoint* points, const MesherTriangle* triangles, int triangleCount);

    // Index of the first triangle that holds p; -1 when none does.
    int FirstHolding(Point2 p) const;

private:
    FBox2 Widened(int t) const;
    int Column(float x) const;
    int Row(float y) const;

    const MesherPoint* points;
    const MesherTriangle* triangles;
    FBox2 bounds;
    int side = 1;
    float cellWidth = 1.0f;
    float cellHeight = 1.0f;
    std::vector<int> bucketStart;  // side * side + 1 offsets into entries, bucket (column, row) at row * side + column
    std::vector<int> entries;
};
