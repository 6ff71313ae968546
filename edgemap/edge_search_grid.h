#pragma once
// A grid over an edge cache's segments that the nearest-edge query searches in place of the lists
// of the cache's grid cells, which are never kept. A grid cell lists every segment within a cell of
// it, so a shading point's cell holds far more segments than can be the nearest; this grid lists
// each segment once, in the small cell that holds the middle
// of its x-y box, and the query widens a block of those cells around the point only as far as a
// nearer segment could still lie. It never changes which segments take part: only those of the
// point's grid cell, compared as a walk over that cell's list compares them.
#include <cstdint>
#include <vector>
#include "edgemap/edge_grid_cells.h"
#include "edgemap/segment_group.h"

// The distance the query answers when no segment is found.
constexpr float kNoEdge = 1e9f;

class EdgeSearchGrid {
public:
    // Lists the segments, which all lie in the box boxMin-boxMax; the grid cells, of cellSize from
    // gridOrigin, list a segment in the span of the cells of its two ends widened by one cell.
    void Build(const std::vector<EdgeSegment>& segments, const Point3& boxMin, const Point3& boxMax,
               const Point3& gridOrigin, float gridCellSize);
    // Where a point lies in the search grid: its position in cells, the cell that holds it and the
    // block of cells around that one.
    struct Home {
        float u, v;
        int32_t column, row;
        CellSpan around;
    };

    // Finds p's search cell and asks memory early for the cells that Nearest at p reads first, so
    // that their loads overlap whatever the caller does before it asks.
    Home Prefetch(const Point3& p) const;
    // The distance from p, at home, to the nearest of the segments listed in grid cell (column, row),
    // with its nearest point in nearest: of equal distances the one a walk over the cell's list
    // meets first. 1e9 and nearest untouched when there is none.
    float Nearest(const Point3& p, const Home& home, int32_t column, int32_t row, Point3& nearest) const;

private:
    class NearestSearch;

    struct CellBox {
        Point3 low, high;  // the box of the segments listed in the cell
    };

    int32_t cellIndex(float q, int32_t count) const;
    uint32_t homeOf(const EdgeSegment& s) const;
    // The search cell (column, row) and the ones around it, within the grid.
    CellSpan blockAround(int32_t column, int32_t row) const;
    bool listedIn(const EdgeSegment& s, int32_t column, int32_t row) const;
    EdgeSegment entry(uint32_t e) const {
        return groups[e / kGroupSegments].At(static_cast<int>(e % kGroupSegments));
    }

    Point3 origin;
    float scale = 1.0f;  // search cells per unit of length
    int32_t columns = 0, rows = 0;
    float spill = 0.0f;  // how far, in cells, a segment's box reaches beyond the middle it is listed by
    Point3 gridOrigin;
    float gridCellSize = 1.0f;
    float room = 0.0f;        // how far rounding may move a computed distance, at the least
    float surelyListedSq = 0.0f;  // the point's grid cell lists every segment whose box is nearer
    // Row by row, where each cell's entries start, then where the last one's end. Apart from the
    // boxes, so that the few bytes the query reads before it can ask for the entries stay cached.
    std::vector<uint32_t> firsts;
    std::vector<CellBox> boxes;  // row by row
    // A copy of every segment, cell after cell, so that the segments of a row of cells lie one after
    // the other in memory, eight to a group; the unused lanes, and a group or two after the last
    // segment, hold no number. And beside them, read only to part equal distances, each one's index
    // in the cache's segments, which is the order of every grid cell's list.
    std::vector<SegmentGroup> groups;
    std::vector<int32_t> indices;
};
