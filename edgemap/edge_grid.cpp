// The grid of an edge cache and the nearest-edge query on it.
#include <algorithm>
#include <cmath>
#include "edgemap/edge_cache.h"

namespace {

constexpr float kSmallestCell = 0.001f;
constexpr double kMostSpareCells = 1 << 22;

// The integer part of |v|, plus one, as a count that a grid of any size can hold.
int32_t cellCount(float v) {
    const double n = std::floor(std::fabs(static_cast<double>(v))) + 1.0;
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

}  // namespace

void BuildEdgeGrid(EdgeCache& cache) {
    if (cache.distance > cache.cellSize) cache.cellSize = static_cast<float>(cache.cMult) * cache.distance;
    const Point3 extent = cache.boxMax - cache.boxMin;
    cache.gridOrigin = cache.boxMin;
    cache.cells.clear();
    cache.listing.clear();
    cache.search = EdgeSearchGrid();
    if (!(cache.cellSize >= kSmallestCell)) return;
    const int32_t columns = cellCount(extent.x / cache.cellSize);
    const int32_t rows = cellCount(extent.y / cache.cellSize);
    // A cell is at least as wide as the mean segment, so a mesh asks for about as many cells as
    // its edges cover. Only a few short edges far apart from each other could ask for vastly more,
    // all of them empty but for a handful; past this many the cache keeps no grid, as for a cell
    // size too small, instead of taking all the memory there is.
    const double cellTotal = static_cast<double>(columns) * rows;
    if (cellTotal > 8.0 * static_cast<double>(cache.segments.size()) + kMostSpareCells) return;
    cache.columns = columns;
    cache.rows = rows;
    cache.cells.resize(static_cast<std::size_t>(cellTotal));
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            EdgeGridCell& cell = cache.cells[static_cast<std::size_t>(r) * columns + c];
            cell.column = c;
            cell.row = r;
        }
    for (std::size_t s = 0; s < cache.segments.size(); ++s) {
        int32_t ca, ra, cb, rb;
        GridCellOf(cache.segments[s].a, cache.gridOrigin, cache.cellSize, ca, ra);
        GridCellOf(cache.segments[s].b, cache.gridOrigin, cache.cellSize, cb, rb);
        const int32_t c0 = std::max(std::min(ca, cb) - 1, 0), c1 = std::min(std::max(ca, cb) + 1, columns - 1);
        const int32_t r0 = std::max(std::min(ra, rb) - 1, 0), r1 = std::min(std::max(ra, rb) + 1, rows - 1);
        for (int32_t r = r0; r <= r1; ++r)
            for (int32_t c = c0; c <= c1; ++c) {
                std::vector<int32_t>& list = cache.cells[static_cast<std::size_t>(r) * columns + c].segments;
                // Segments come in order, so one already listed is the last entry.
                if (list.empty() || list.back() != static_cast<int32_t>(s)) list.push_back(static_cast<int32_t>(s));
            }
    }
    cache.listing.assign((cache.cells.size() + 63) / 64, 0);
    for (std::size_t k = 0; k < cache.cells.size(); ++k)
        if (!cache.cells[k].segments.empty()) cache.listing[k / 64] |= uint64_t{1} << (k % 64);
    cache.search.Build(cache.segments, cache.boxMin, cache.boxMax, cache.gridOrigin, cache.cellSize);
}

namespace {

// The column and row of p's grid cell; false outside the grid or without one.
bool gridCellAt(const EdgeCache& cache, const Point3& p, int32_t& column, int32_t& row) {
    if (!(cache.cellSize >= kSmallestCell) || cache.cells.empty()) return false;
    const Point3 q = (p - cache.gridOrigin) / cache.cellSize;
    // Outside the range of a cell index (or no number at all) is outside the grid.
    if (!(q.x > -1.0f && q.x < static_cast<float>(cache.columns) && q.y > -1.0f &&
          q.y < static_cast<float>(cache.rows)))
        return false;
    column = static_cast<int32_t>(q.x);
    row = static_cast<int32_t>(q.y);
    return column >= 0 && column < cache.columns && row >= 0 && row < cache.rows;
}

}  // namespace

const EdgeGridCell* FindGridCell(const EdgeCache& cache, const Point3& p) {
    int32_t column, row;
    if (!gridCellAt(cache, p, column, row)) return nullptr;
    return &cache.cells[static_cast<std::size_t>(row) * cache.columns + column];
}

bool ProjectOnSegment(const Point3& p, const Point3& a, const Point3& b, float& d, Point3& foot) {
    if (!FootOnSegment(p, a, b, foot)) return false;
    d = (p - foot).Length();
    return true;
}

float NearestEdgeDistance(const EdgeCache& cache, const Point3& p, Point3& nearest) {
    const EdgeSearchGrid::Home home = cache.search.Prefetch(p);
    int32_t column, row;
    if (!gridCellAt(cache, p, column, row)) return kNoEdge;
    const std::size_t k = static_cast<std::size_t>(row) * cache.columns + column;
    if (!(cache.listing[k / 64] >> (k % 64) & 1)) return kNoEdge;
    return cache.search.Nearest(p, home, column, row, nearest);
}
