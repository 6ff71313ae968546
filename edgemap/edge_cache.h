#pragma once
// The marked edges of one shaded node, in the node's object space, spread over a grid of square
// cells in the x-y plane so that a shading point looks only at the segments listed in its cell.
// A cache never changes once built: render threads read it without a lock.
#include <cstdint>
#include <memory>
#include <vector>
#include "edgemap/edge_conditions.h"
#include "edgemap/edge_search_grid.h"
#include "edgemap/edge_segment.h"
#include "object.h"
#include "point3.h"

class GradientEdge;

struct EdgeGridCell {
    int32_t column = 0;
    int32_t row = 0;
    std::vector<int32_t> segments;  // indices into the cache's segments, each once
};

class EdgeCache {
public:
    ULONG nodeHandle = 0;
    Object* object = nullptr;  // the node's object at build time, not owned; null when not found
    EdgeConditions conditions;
    float distance = 0.0f;
    int32_t cMult = 1;
    std::vector<EdgeSegment> segments;  // in the order found
    std::vector<EdgeGridCell> cells;    // row by row: index = row * columns + column
    float cellSize = 0.0f;
    Point3 boxMin, boxMax;  // of all segment end points
    int32_t columns = 0, rows = 0;
    Point3 gridOrigin;
    EdgeSearchGrid search;  // the segments once more, for the nearest-edge query alone
    // One bit a cell, in the cells' order, set where the cell lists a segment: the query learns
    // whether to search from these few bytes instead of from the cell itself, far off in memory.
    std::vector<uint64_t> listing;
};

// The cache of a node as it is at time t, marked with the map's copied parameters.
std::shared_ptr<EdgeCache> BuildEdgeCache(ULONG handle, const GradientEdge& map, TimeValue t);

// Every visible edge of the mesh that passes the cache's conditions becomes a segment; then the
// cell size (mean segment length times c_mult) and the grid.
void MarkMeshEdges(EdgeCache& cache, Mesh& mesh);
// The same over every edge of the poly mesh.
void MarkPolyEdges(EdgeCache& cache, MNMesh& mesh);
// Sizes the grid (cells never smaller than Distance) and lists every segment in the cells its
// end points span, widened by one cell on each side.
void BuildEdgeGrid(EdgeCache& cache);
// The cell holding p's x and y, or null outside the grid or without one.
const EdgeGridCell* FindGridCell(const EdgeCache& cache, const Point3& p);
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
