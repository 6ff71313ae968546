#pragma once
// Cells of an edge cache's grid: square cells from the grid's origin, a segment listed in every cell
// of the rectangle that the cells of its two ends span, widened by one cell on each side.
#include <algorithm>
#include <cstdint>
#include "edgemap/edge_segment.h"

// No grid has more columns or rows than this, so that a cell index widened by one is still an index.
constexpr int32_t kMostCells = 1 << 30;

// A rectangle of cells, columns column0 to column1 and rows row0 to row1, both ends included.
struct CellSpan {
    int32_t column0 = 0, row0 = 0, column1 = -1, row1 = -1;

    bool Holds(int32_t column, int32_t row) const {
        return column >= column0 && column <= column1 && row >= row0 && row <= row1;
    }
};

// A position in cells truncated toward zero to a cell index. Far beyond the grid on either side it
// stays a cell beyond, and no number counts as before the grid, so the widening never overflows.
inline int32_t TruncatedCell(float q) {
    q = q > -1.0f ? q : -1.0f;
    q = q < static_cast<float>(kMostCells) ? q : static_cast<float>(kMostCells);
    return static_cast<int32_t>(q);
}

// The grid cell of p, unchecked: its position from the grid's origin in cells, truncated.
inline void GridCellOf(const Point3& p, const Point3& origin, float cellSize, int32_t& column, int32_t& row) {
    const Point3 q = (p - origin) / cellSize;
    column = TruncatedCell(q.x);
    row = TruncatedCell(q.y);
}

// The cells whose lists hold segment s, before the rectangle is held to the grid.
inline CellSpan ListedSpan(const EdgeSegment& s, const Point3& origin, float cellSize) {
    int32_t ca, ra, cb, rb;
    GridCellOf(s.a, origin, cellSize, ca, ra);
    GridCellOf(s.b, origin, cellSize, cb, rb);
    return {std::min(ca, cb) - 1, std::min(ra, rb) - 1, std::max(ca, cb) + 1, std::max(ra, rb) + 1};
}
