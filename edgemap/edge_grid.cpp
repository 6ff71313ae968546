// The grid of an edge cache and the nearest-edge query on it.
#include <algorithm>
#include <cmath>
#include "edgemap/edge_cache.h"

namespace {

constexpr float kSmallestCell = 0.001f;
// The listing takes a bit a cell up to this many cells, and a few more for each segment; beyond,
// a bit a block of cells.
constexpr std::size_t kListingBits = std::size_t{1} << 22;
constexpr std::size_t kListingBitsPerSegment = 8;

// The integer part of |v|, plus one, as a count that a grid of any size can hold.
int32_t cellCount(float v) {
    const double n = std::floor(std::fabs(static_cast<double>(v))) + 1.0;
    return n > kMostCells ? kMostCells : static_cast<int32_t>(n);
}

}  // namespace

void BuildEdgeGrid(EdgeCache& cache) {
    if (cache.distance > cache.cellSize) cache.cellSize = static_cast<float>(cache.cMult) * cache.distance;
    const Point3 extent = cache.boxMax - cache.boxMin;
    cache.gridOrigin = cache.boxMin;
    cache.columns = cache.rows = 0;
    cache.listing = EdgeCellListing();
    cache.search = EdgeSearchGrid();
    if (!(cache.cellSize >= kSmallestCell)) return;
    // A box or cell of no finite size has no cells to count; its points find none, as beyond a grid.
    if (!std::isfinite(extent.x) || !std::isfinite(extent.y) || !std::isfinite(cache.cellSize)) return;
    cache.columns = cellCount(extent.x / cache.cellSize);
    cache.rows = cellCount(extent.y / cache.cellSize);
    std::vector<CellSpan> spans;
    spans.reserve(cache.segments.size());
    for (const EdgeSegment& s : cache.segments) spans.push_back(ListedSpan(s, cache.gridOrigin, cache.cellSize));
    cache.listing.Build(spans, cache.columns, cache.rows,
                        kListingBits + kListingBitsPerSegment * cache.segments.size());
    cache.search.Build(cache.segments, cache.boxMin, cache.boxMax, cache.gridOrigin, cache.cellSize);
}

bool FindGridCell(const EdgeCache& cache, const Point3& p, int32_t& column, int32_t& row) {
    if (cache.columns == 0) return false;
    const Point3 q = (p - cache.gridOrigin) / cache.cellSize;
    // Outside the range of a cell index (or no number at all) is outside the grid.
    if (!(q.x > -1.0f && q.x < static_cast<float>(cache.columns) && q.y > -1.0f &&
          q.y < static_cast<float>(cache.rows)))
        return false;
    column = static_cast<int32_t>(q.x);
    row = static_cast<int32_t>(q.y);
    return column < cache.columns && row < cache.rows;
}

bool ProjectOnSegment(const Point3& p, const Point3& a, const Point3& b, float& d, Point3& foot) {
    if (!FootOnSegment(p, a, b, foot)) return false;
    d = (p - foot).Length();
    return true;
}

float NearestEdgeDistance(const EdgeCache& cache, const Point3& p, Point3& nearest) {
    const EdgeSearchGrid::Home home = cache.search.Prefetch(p);
    int32_t column, row;
    if (!FindGridCell(cache, p, column, row) || !cache.listing.MayList(column, row)) return kNoEdge;
    return cache.search.Nearest(p, home, column, row, nearest);
}
