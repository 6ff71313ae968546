#pragma once
// The marked edges of one shaded node, in the node's object space, spread over a grid of square
// cells in the x-y plane so that a shading point looks only at the segments listed in its cell.
// A cache never changes once built: render threads read it without a lock.
//
// A cell lists every segment whose end cells, widened by one cell, span it. Those lists are not
// kept cell by cell: a few edges as long as the box among many short ones are each listed in every
// cell of a grid whose cells the short ones make small, which no memory holds. The query applies
// the listing rule to the segments around the point instead (EdgeSearchGrid), so the cache holds
// each segment a bounded number of times and a few bits a cell whatever the mesh.
#include <cstdint>
#include <memory>
#include <vector>
#include "edgemap/edge_cell_listing.h"
#include "edgemap/edge_conditions.h"
#include "edgemap/edge_search_grid.h"
#include "edgemap/edge_segment.h"
#include "object.h"
#include "point3.h"

class GradientEdge;

class EdgeCache {
public:
    ULONG nodeHandle = 0;
    Object* object = nullptr;  // the node's object at build time, not owned; null when not found
    EdgeConditions conditions;
    float distance = 0.0f;
    int32_t cMult = 1;
    std::vector<EdgeSegment> segments;  // in the order found
    float cellSize = 0.0f;
    Point3 boxMin, boxMax;  // of all segment end points
    int32_t columns = 0, rows = 0;  // 0 while the cache has no grid
    Point3 gridOrigin;
    EdgeSearchGrid search;  // the segments once more, for the nearest-edge query
    // Where the grid's cells list a segment: the query learns whether to search at all from these
    // few bytes, instead of from the segments, far off in memory.
    EdgeCellListing listing;
};

// The cache of a node as it is at time t, marked with the map's copied parameters.
std::shared_ptr<EdgeCache> BuildEdgeCache(ULONG handle, const GradientEdge& map, TimeValue t);

// Every visible edge of the mesh that passes the cache's conditions becomes a segment; then the
// cell size (mean segment length times c_mult) and the grid.
void MarkMeshEdges(EdgeCache& cache, Mesh& mesh);
// The same over every edge of the poly mesh.
void MarkPolyEdges(EdgeCache& cache, MNMesh& mesh);
// Sizes the grid (cells never smaller than Distance) and readies the query over it.
void BuildEdgeGrid(EdgeCache& cache);
// The column and row of the cell holding p's x and y; false outside the grid or without one.
bool FindGridCell(const EdgeCache& cache, const Point3& p, int32_t& column, int32_t& row);
// The distance from p to the nearest segment listed in p's cell, with the nearest point in
// nearest; 1e9 (nearest untouched) when the cell lists none or p is outside the grid.
float NearestEdgeDistance(const EdgeCache& cache, const Point3& p, Point3& nearest);
// Projects p onto segment a-b: false, leaving d and foot, when the foot falls beyond an end.
bool ProjectOnSegment(const Point3& p, const Point3& a, const Point3& b, float& d, Point3& foot);

inline void UpdateBoxMin(const Point3& p, Point3& corner) {
    if (p.x < corner.x) corner.x = p.x;
    if (p.y < corner.y) corner.y = p.y;
    if (p.z < corner.z) corner.z = p.z;
}

inline void UpdateBoxMax(const Point3& p, Point3& corner) {
    if (p.x > corner.x) corner.x = p.x;
    if (p.y > corner.y) corner.y = p.y;
    if (p.z > corner.z) corner.z = p.z;
}
