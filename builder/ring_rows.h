#pragma once
// The crossing-parity test of a point against one ring, with the ring's edges sorted into rows of
// y: a point meets only the edges of its row, and every edge whose half-open y range holds the
// point's y is among them, so the crossings counted, and the answer, are those of PointInPolygon
// over the whole ring.
#include <vector>

#include "point2.h"

class RingRows {
public:
    // Holds no ring: nothing is inside.
    RingRows() = default;
    // Keeps the ring, which must outlive it. Throws std::bad_alloc when the rows cannot be had.
    RingRows(const Point2* ring, int count);

    bool Contains(const Point2& p) const;

private:
    int Row(float y) const;

    const Point2* ring = nullptr;
    int count = 0;
    float minY = 0.0f;
    float maxY = 0.0f;
    double rowHeight = 1.0;
    int rows = 0;
    std::vector<int> rowStart;  // rows + 1 offsets into edges
    std::vector<int> edges;     // edge i runs from point i to point i + 1 (the last back to point 0)
};
