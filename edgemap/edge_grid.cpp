// The grid of an edge cache and the nearest-edge query on it.
#include <algorithm>
#include <cmath>
#include "edgemap/edge_cache.h"

namespace {

constexpr float kSmallestCell = 0.001f;
constexpr float kNoSegment = 1e9f;
constexpr double kMostSpareCells = 1 << 22;

// The cell's column and row of p, unchecked.
void cellOf(const EdgeCache& cache, const Point3& p, int32_t& column, int32_t& row) {
    const Point3 q = (p - cache.gridOrigin) / cache.cellSize;
    column = static_cast<int32_t>(q.x);
    row = static_cast<int32_t>(q.y);
}

// The integer part of |v|, plus one, as a count that a grid of any size can hold.
int32_t cellCount(float v) {
    const double n = std::floor(std::fabs(static_cast<double>(v))) + 1.0;
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

// The x-y distance from c to the segment's x-y box, rounded down so that it never exceeds the
// distance of any point of the segment.
float reachFrom(const Point3& c, const EdgeSegment& s) {
    const double dx = std::max({0.0, double(std::min(s.a.x, s.b.x)) - c.x, double(c.x) - std::max(s.a.x, s.b.x)});
    const double dy = std::max({0.0, double(std::min(s.a.y, s.b.y)) - c.y, double(c.y) - std::max(s.a.y, s.b.y)});
    return static_cast<float>(std::sqrt(dx * dx + dy * dy) * (1.0 - 1e-6));
}

void orderByReach(EdgeCache& cache, EdgeGridCell& cell) {
    const Point3 centre =
        cache.gridOrigin + Point3(cell.column + 0.5f, cell.row + 0.5f, 0.0f) * cache.cellSize;
    cell.nearestFirst.resize(cell.segments.size());
    for (std::size_t i = 0; i < cell.segments.size(); ++i) {
        const EdgeSegment& s = cache.segments[cell.segments[i]];
        cell.nearestFirst[i] = {reachFrom(centre, s), static_cast<int32_t>(i), s};
    }
    std::sort(cell.nearestFirst.begin(), cell.nearestFirst.end(), [](const SegmentReach& l, const SegmentReach& r) {
        return l.reach < r.reach || (l.reach == r.reach && l.listPos < r.listPos);
    });
}

}  // namespace

void BuildEdgeGrid(EdgeCache& cache) {
    if (cache.distance > cache.cellSize) cache.cellSize = static_cast<float>(cache.cMult) * cache.distance;
    const Point3 extent = cache.boxMax - cache.boxMin;
    cache.gridOrigin = cache.boxMin;
    cache.cells.clear();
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
        cellOf(cache, cache.segments[s].a, ca, ra);
        cellOf(cache, cache.segments[s].b, cb, rb);
        const int32_t c0 = std::max(std::min(ca, cb) - 1, 0), c1 = std::min(std::max(ca, cb) + 1, columns - 1);
        const int32_t r0 = std::max(std::min(ra, rb) - 1, 0), r1 = std::min(std::max(ra, rb) + 1, rows - 1);
        for (int32_t r = r0; r <= r1; ++r)
            for (int32_t c = c0; c <= c1; ++c) {
                std::vector<int32_t>& list = cache.cells[static_cast<std::size_t>(r) * columns + c].segments;
                // Segments come in order, so one already listed is the last entry.
                if (list.empty() || list.back() != static_cast<int32_t>(s)) list.push_back(static_cast<int32_t>(s));
            }
    }
    for (EdgeGridCell& cell : cache.cells) orderByReach(cache, cell);
}

const EdgeGridCell* FindGridCell(const EdgeCache& cache, const Point3& p) {
    if (!(cache.cellSize >= kSmallestCell) || cache.cells.empty()) return nullptr;
    const Point3 q = (p - cache.gridOrigin) / cache.cellSize;
    // Outside the range of a cell index (or no number at all) is outside the grid.
    if (!(q.x > -1.0f && q.x < static_cast<float>(cache.columns) && q.y > -1.0f &&
          q.y < static_cast<float>(cache.rows)))
        return nullptr;
    const int32_t column = static_cast<int32_t>(q.x);
    const int32_t row = static_cast<int32_t>(q.y);
    if (column < 0 || column >= cache.columns || row < 0 || row >= cache.rows) return nullptr;
    return &cache.cells[static_cast<std::size_t>(row) * cache.columns + column];
}

bool ProjectOnSegment(const Point3& p, const Point3& a, const Point3& b, float& d, Point3& foot) {
    const Point3 ab = b - a;
    const float t = ((p - a) % ab) / ab.LengthSquared();
    // A zero-length segment gives no number, and no projection.
    if (!(t >= 0.0f && t <= 1.0f)) return false;
    foot = a + ab * t;
    d = (p - foot).Length();
    return true;
}

namespace {

// The squared distance from p to the segment's box: no point of the segment is nearer.
float boxDistanceSq(const Point3& p, const EdgeSegment& s) {
    const auto outside = [](float v, float a, float b) {
        const float low = std::min(a, b), high = std::max(a, b);
        return v < low ? low - v : v > high ? v - high : 0.0f;
    };
    const float dx = outside(p.x, s.a.x, s.b.x), dy = outside(p.y, s.a.y, s.b.y), dz = outside(p.z, s.a.z, s.b.z);
    return dx * dx + dy * dy + dz * dz;
}

// One candidate of the query: its distance, the list position of its segment, and which of the
// projection (0), the first end (1) and the second end (2) it is. Of equal distances the first in
// list order, and within a segment in that order, is the one the list walk keeps.
struct Candidate {
    float d;
    int32_t listPos;
    int part;
    bool operator<(const Candidate& o) const {
        return d < o.d || (d == o.d && (listPos < o.listPos || (listPos == o.listPos && part < o.part)));
    }
};

}  // namespace

float NearestEdgeDistance(const EdgeCache& cache, const Point3& p, Point3& nearest) {
    const EdgeGridCell* cell = FindGridCell(cache, p);
    if (!cell) return kNoSegment;
    // The walk over the cell's list in list order keeps the first of the smallest distances. Here
    // the entries come nearest to the cell's centre first and the walk stops once an entry cannot
    // come as near as the best found (its box is at least reach - |p - centre| from p): the same
    // answer, without measuring the far segments of a cell.
    const Point3 centre =
        cache.gridOrigin + Point3(cell->column + 0.5f, cell->row + 0.5f, 0.0f) * cache.cellSize;
    const float offCentre = Point3(p.x - centre.x, p.y - centre.y, 0.0f).Length();
    // Room for the rounding of the distances compared, which grows with the coordinates' size.
    const float slack = 1e-5f * (1.0f + std::fabs(p.x) + std::fabs(p.y) + std::fabs(centre.x) + std::fabs(centre.y));
    Candidate best{kNoSegment, -1, 0};
    for (const SegmentReach& entry : cell->nearestFirst) {
        // Whatever could still win lies within best + slack of p.
        const float limit = best.d + slack + 1e-5f * best.d;
        if (entry.reach - offCentre > limit) break;
        const EdgeSegment& s = entry.segment;
        const float limitSq = limit * limit;
        if (boxDistanceSq(p, s) > limitSq) continue;
        const auto consider = [&](float dist, int part, const Point3& at) {
            const Candidate c{dist, entry.listPos, part};
            if (c < best) {
                best = c;
                nearest = at;
            }
        };
        float d;
        Point3 foot;
        if (ProjectOnSegment(p, s.a, s.b, d, foot)) consider(d, 0, foot);
        // An end farther than the limit is left unmeasured; a nearer one is measured as ever.
        if ((s.a - p).LengthSquared() <= limitSq) consider((s.a - p).Length(), 1, s.a);
        if ((s.b - p).LengthSquared() <= limitSq) consider((s.b - p).Length(), 2, s.b);
    }
    return best.d;
}
