// The search grid of an edge cache and the nearest-edge query on it.
#include "edgemap/edge_search_grid.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "edgemap/edge_cache.h"

namespace {

// A search cell is a little narrower than the mean segment: a sample then looks at the fewest
// segments and cells. A mesh of a few short edges far apart from each other would ask for vastly
// more cells than segments, so past this many cells a segment the cells grow.
constexpr double kMeansPerCell = 0.8;
constexpr double kCellsPerSegment = 2.0;

constexpr std::size_t kCacheLine = 64;
// The segments of two groups.
constexpr uint32_t kPairSegments = 2 * kGroupSegments;

// Whether the box low-high lies farther than the root of limitSq from p: nothing in it is nearer.
// Most boxes lie too far off in x and y alone; height is worked out only for the rest.
[[gnu::always_inline]] inline bool boxBeyond(const Point3& p, const Point3& low, const Point3& high,
                                             float limitSq) {
    // Written as maxima, which the compiler turns into instructions without branches.
    const auto outside = [](float v, float l, float h) { return std::max(std::max(l - v, v - h), 0.0f); };
    const float dx = outside(p.x, low.x, high.x), dy = outside(p.y, low.y, high.y);
    const float flatSq = dx * dx + dy * dy;
    if (flatSq > limitSq) return true;
    const float dz = outside(p.z, low.z, high.z);
    return flatSq + dz * dz > limitSq;
}

[[gnu::always_inline]] inline Point3 lowOf(const EdgeSegment& s) {
    return Point3(std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::min(s.a.z, s.b.z));
}

[[gnu::always_inline]] inline Point3 highOf(const EdgeSegment& s) {
    return Point3(std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y), std::max(s.a.z, s.b.z));
}

// The squared distance from p to the segment's box in x and y alone: a little less than in three
// dimensions, but on a surface seen from above nearly as sharp, and a third cheaper.
[[gnu::always_inline]] inline float segmentDistanceSq(const Point3& p, const EdgeSegment& s) {
    const auto outside = [](float v, float a, float b) {
        return std::max(std::max(std::min(a, b) - v, v - std::max(a, b)), 0.0f);
    };
    const float dx = outside(p.x, s.a.x, s.b.x), dy = outside(p.y, s.a.y, s.b.y);
    return dx * dx + dy * dy;
}

// The entry of no candidate.
constexpr uint32_t kNone = UINT32_MAX;

// One candidate of the query: its distance, its entry, and which of the projection (0), the first
// end (1) and the second end (2) it is. A walk over a cell's list in list order, which is segment
// order, keeps the first of equal distances, and within a segment the first in that order.
struct Candidate {
    float d;
    uint32_t entry;  // kNone before any
    int part;
};

// The segments of the listed groups, in the widest vectors the processor has.
#if ORVALIS_SEGMENT_LANES
template <class Search>
__attribute__((target("avx2"))) void measureOctGroups(const SegmentGroup* groups, const uint32_t* list,
                                                      uint32_t count, const Point3& p, Search& search) {
    MeasureGroups<segment_lanes::Oct>(groups, list, count, p, search);
}

template <class Search>
void measureGroups(const SegmentGroup* groups, const uint32_t* list, uint32_t count, const Point3& p,
                   Search& search) {
    if (segment_lanes::HasOcts())
        measureOctGroups(groups, list, count, p, search);
    else
        MeasureGroups<segment_lanes::Quad>(groups, list, count, p, search);
}
#else
template <class Search>
void measureGroups(const SegmentGroup* groups, const uint32_t* list, uint32_t count, const Point3& p,
                   Search& search) {
    MeasureGroups<float>(groups, list, count, p, search);
}
#endif

}  // namespace

// The best candidate so far of one query, and how far away a segment may lie and still beat or tie it.
// The nearest point is kept here and handed out at the end: written straight to the caller's point,
// which may lie anywhere, it would make the compiler read the grid again after every better find.
class EdgeSearchGrid::NearestSearch {
public:
    NearestSearch(const EdgeSearchGrid& g, const Point3& at, int32_t col, int32_t r)
        : grid(g), p(at), column(col), row(r), room(g.room) {}

    float Reach() const { return best.d + room + 1e-5f * best.d; }
    float Best() const { return best.d; }
    float ReachSq() const { return reachSq; }

    // Measures the segment of entry e unless it cannot come within reach or the grid cell does not
    // list it.
    [[gnu::always_inline]] void Measure(uint32_t e) {
        const EdgeSegment s = grid.entry(e);
        const float boxSq = segmentDistanceSq(p, s);
        if (boxSq > reachSq || (boxSq >= grid.surelyListedSq && !grid.listedIn(s, column, row))) return;
        // Squared distances are compared first; the root of one is the length the walk measures.
        Point3 foot;
        if (FootOnSegment(p, s.a, s.b, foot)) {
            const float dSq = (p - foot).LengthSquared();
            if (dSq <= reachSq) consider(std::sqrt(dSq), e, 0, foot);
        }
        const float aSq = (s.a - p).LengthSquared(), bSq = (s.b - p).LengthSquared();
        if (aSq <= reachSq) consider(std::sqrt(aSq), e, 1, s.a);
        if (bSq <= reachSq) consider(std::sqrt(bSq), e, 2, s.b);
    }

    // Measure before anything was found, of a segment whose rough measure is roughSq, without a
    // branch that hangs on the segment: a processor guesses those wrong half the time, and the
    // first segment of every query is measured here. The grid cell lists it for sure when it lies
    // within half a grid cell, far beyond any rounding; otherwise Measure looks.
    [[gnu::always_inline]] void MeasureFirst(uint32_t e, float roughSq) {
        if (!(roughSq < 0.25f * grid.surelyListedSq)) return Measure(e);
        const EdgeSegment s = grid.entry(e);
        float t;
        const Point3 foot = FootOnLine(p, s.a, s.b, t);
        const float footD = std::sqrt((p - foot).LengthSquared());
        const float aD = std::sqrt((s.a - p).LengthSquared()), bD = std::sqrt((s.b - p).LengthSquared());
        // Of equal distances the foot comes first, then the first end: only a nearer one replaces.
        const bool onSegment = OnSegment(t) & (footD < kNoEdge);
        const float footOrNone = onSegment ? footD : kNoEdge;
        const bool aNearer = aD < footOrNone;
        const float footOrA = aNearer ? aD : footOrNone;
        const bool bNearer = bD < footOrA;
        const float d = bNearer ? bD : footOrA;
        if (!(d < kNoEdge)) return;
        best = {d, e, bNearer ? 2 : int(aNearer)};
        const float reach = Reach();
        reachSq = reach * reach;
        nearest.x = bNearer ? s.b.x : aNearer ? s.a.x : foot.x;
        nearest.y = bNearer ? s.b.y : aNearer ? s.a.y : foot.y;
        nearest.z = bNearer ? s.b.z : aNearer ? s.a.z : foot.z;
    }

    // The nearest point into out when a segment was found.
    void Hand(Point3& out) const {
        if (best.entry != kNone) out = nearest;
    }

private:
    void consider(float d, uint32_t entry, int part, const Point3& at) {
        if (d < best.d || (d == best.d && tiesBefore(entry, part))) {
            best = {d, entry, part};
            nearest = at;
            const float reach = Reach();
            reachSq = reach * reach;
        }
    }

    // Of two candidates as far away, whether the one of entry and part comes first in the walk.
    // Nothing found yet is a distance of exactly no edge, which no segment beats.
    bool tiesBefore(uint32_t entry, int part) const {
        if (best.entry == kNone) return false;
        if (entry == best.entry) return part < best.part;
        return grid.indices[entry] < grid.indices[best.entry];
    }

    const EdgeSearchGrid& grid;
    const Point3& p;
    const int32_t column, row;
    const float room;
    // Before every segment, so that a distance of exactly no edge does not count as found.
    Candidate best{kNoEdge, kNone, 0};
    float reachSq = Reach() * Reach();
    Point3 nearest;
};

int32_t EdgeSearchGrid::cellIndex(float q, int32_t count) const {
    if (!(q >= 0.0f)) return 0;
    if (q >= static_cast<float>(count)) return count - 1;
    return std::min(static_cast<int32_t>(q), count - 1);
}

uint32_t EdgeSearchGrid::homeOf(const EdgeSegment& s) const {
    const Point3 mid = (lowOf(s) + highOf(s)) * 0.5f;
    const int32_t column = cellIndex((mid.x - origin.x) * scale, columns);
    const int32_t row = cellIndex((mid.y - origin.y) * scale, rows);
    return static_cast<uint32_t>(row) * static_cast<uint32_t>(columns) + static_cast<uint32_t>(column);
}

bool EdgeSearchGrid::listedIn(const EdgeSegment& s, int32_t column, int32_t row) const {
    return ListedSpan(s, gridOrigin, gridCellSize).Holds(column, row);
}

void EdgeSearchGrid::Build(const std::vector<EdgeSegment>& segments, const Point3& boxMin, const Point3& boxMax,
                           const Point3& gOrigin, float gCellSize) {
    gridOrigin = gOrigin;
    gridCellSize = gCellSize;
    double sum = 0.0;
    for (const EdgeSegment& s : segments) sum += (s.a - s.b).Length();
    const Point3 extent = boxMax - boxMin;
    double size = segments.empty() ? 0.0 : kMeansPerCell * sum / static_cast<double>(segments.size());
    if (!(size > 0.0)) size = std::max({static_cast<double>(extent.x), static_cast<double>(extent.y), 1.0});
    const double most = kCellsPerSegment * static_cast<double>(segments.size()) + 16.0;
    while ((std::floor(extent.x / size) + 1.0) * (std::floor(extent.y / size) + 1.0) > most) size *= 2.0;
    origin = boxMin;
    scale = static_cast<float>(1.0 / size);
    columns = static_cast<int32_t>(std::floor(extent.x / size)) + 1;
    rows = static_cast<int32_t>(std::floor(extent.y / size)) + 1;
    // Distances are measured in floats from coordinates up to this large; the rounding of each
    // step is far below this share of them.
    const float largest = std::max({std::fabs(boxMin.x), std::fabs(boxMin.y), std::fabs(boxMin.z),
                                    std::fabs(boxMax.x), std::fabs(boxMax.y), std::fabs(boxMax.z)});
    room = 1e-5f * (1.0f + 2.0f * largest + gridCellSize);
    // A segment whose box comes nearer than a grid cell to the point, in x and in y, has a point in
    // a column and a row next to the point's, so its ends' span, widened by one cell, holds the
    // point's cell. Cell positions are rounded the more, the more cells the box spans.
    const double spanned = std::max(std::fabs(extent.x), std::fabs(extent.y)) / gCellSize + 2.0;
    const double surely = gCellSize * (1.0 - 1e-5 - 1e-6 * spanned);
    surelyListedSq = surely > 0.0 ? static_cast<float>(surely * surely) : 0.0f;

    const auto cellCount = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    std::vector<uint32_t> home(segments.size());
    std::vector<uint32_t> place(cellCount + 1, 0);
    spill = 0.0f;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        home[i] = homeOf(segments[i]);
        ++place[home[i]];
        const Point3 low = lowOf(segments[i]), high = highOf(segments[i]), mid = (low + high) * 0.5f;
        spill = std::max({spill, mid.x - low.x, high.x - mid.x, mid.y - low.y, high.y - mid.y});
    }
    spill *= scale;
    const float inf = std::numeric_limits<float>::infinity();
    boxes.assign(cellCount, CellBox{Point3(inf, inf, inf), Point3(-inf, -inf, -inf)});
    firsts.assign(cellCount + 1, 0);
    uint32_t next = 0;
    for (std::size_t k = 0; k <= cellCount; ++k) {
        firsts[k] = next;
        next += place[k];
        place[k] = firsts[k];
    }
    const float none = std::numeric_limits<float>::quiet_NaN();
    const EdgeSegment unused{Point3(none, none, none), Point3(none, none, none)};
    SegmentGroup empty;
    for (int lane = 0; lane < kGroupSegments; ++lane) empty.Put(lane, unused);
    groups.assign(next / kGroupSegments + 2, empty);
    indices.resize(next);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        CellBox& box = boxes[home[i]];
        const uint32_t e = place[home[i]]++;
        indices[e] = static_cast<int32_t>(i);
        groups[e / kGroupSegments].Put(static_cast<int>(e % kGroupSegments), segments[i]);
        UpdateBoxMin(lowOf(segments[i]), box.low);
        UpdateBoxMax(highOf(segments[i]), box.high);
    }
}

CellSpan EdgeSearchGrid::blockAround(int32_t column, int32_t row) const {
    return {std::max(column - 1, 0), std::max(row - 1, 0), std::min(column + 1, columns - 1),
            std::min(row + 1, rows - 1)};
}

EdgeSearchGrid::Home EdgeSearchGrid::Prefetch(const Point3& p) const {
    const float u = (p.x - origin.x) * scale, v = (p.y - origin.y) * scale;
    const int32_t column = cellIndex(u, columns), row = cellIndex(v, rows);
    const Home home{u, v, column, row, blockAround(column, row)};
    if (groups.empty()) return home;
    const CellSpan& around = home.around;
    for (int32_t r = around.row0; r <= around.row1; ++r) {
        // A row's starts and the one after its last, which ends the last cell's entries, take up
        // at most two cache lines: their first and last lie in both.
        const uint32_t* rowFirsts = firsts.data() + static_cast<std::size_t>(r) * columns;
        __builtin_prefetch(rowFirsts + around.column0);
        __builtin_prefetch(rowFirsts + around.column1 + 1);
    }
    return home;
}

float EdgeSearchGrid::Nearest(const Point3& p, const Home& at, int32_t column, int32_t row,
                              Point3& nearest) const {
    if (groups.empty()) return kNoEdge;
    NearestSearch search(*this, p, column, row);
    const float u = at.u, v = at.v;
    const int32_t homeColumn = at.column, homeRow = at.row;

    // The block of cells around the point's nearly always holds the nearest segment, and the
    // segments of each of its rows lie side by side in whole groups. On a large mesh the three rows
    // lie far apart in memory: asking for all of them before the first is read lets their loads
    // overlap instead of waiting on each in turn.
    const CellSpan& around = at.around;
    uint32_t from[3] = {}, to[3] = {};  // each row's entries
    bool fits = true;
    for (int32_t r = around.row0; r <= around.row1; ++r) {
        const uint32_t* rowFirsts = firsts.data() + static_cast<std::size_t>(r) * columns;
        const int32_t i = r - around.row0;
        from[i] = rowFirsts[around.column0];
        to[i] = rowFirsts[around.column1 + 1];
        fits &= to[i] <= from[i] / kGroupSegments * kGroupSegments + kPairSegments;
    }
    // Almost always each row's segments lie within two groups; then those two are listed, and the
    // loops over them run as often at every point. The last groups hold no segment, so that a
    // row's second group is always there.
    uint32_t list[kMostListedGroups];
    uint32_t count = 0;
    if (fits) {
        for (int i = 0; i < 3; ++i) {
            list[count++] = from[i] / kGroupSegments;
            list[count++] = from[i] / kGroupSegments + 1;
            const char* pair = reinterpret_cast<const char*>(groups.data() + from[i] / kGroupSegments);
            for (std::size_t line = 0; line < 2 * sizeof(SegmentGroup); line += kCacheLine)
                __builtin_prefetch(pair + line);
        }
    } else {
        // Every group of the rows, counted on past as many as a list holds.
        for (int i = 0; i < 3; ++i) {
            if (from[i] == to[i]) continue;
            for (uint32_t g = from[i] / kGroupSegments; g <= (to[i] - 1) / kGroupSegments; ++g, ++count)
                if (count < kMostListedGroups) list[count] = g;
        }
    }

    // The cells of block that done does not hold, but for those whose segments all lie beyond reach.
    const auto measureBlock = [&](const CellSpan& block, const CellSpan& done) {
        for (int32_t r = block.row0; r <= block.row1; ++r)
            for (int32_t c = block.column0; c <= block.column1; ++c) {
                if (done.Holds(c, r)) continue;
                const std::size_t k = static_cast<std::size_t>(r) * columns + c;
                if (boxBeyond(p, boxes[k].low, boxes[k].high, search.ReachSq())) continue;
                for (uint32_t e = firsts[k]; e != firsts[k + 1]; ++e) search.Measure(e);
            }
    };
    // A crowded block, of more groups than a list holds, is searched cell by cell.
    if (count <= kMostListedGroups)
        measureGroups(groups.data(), list, count, p, search);
    else
        measureBlock(around, CellSpan{});

    // Then ever wider blocks of cells around it, as far as a segment could still come within reach:
    // a segment lies in the cell of its box's middle, and its box spills over by at most spill.
    // Whether a segment beyond the cells done, within the cells open to the search, could still
    // come within reach; reach is that distance in cells.
    const auto searchOn = [&](const CellSpan& done, const CellSpan& open, float& reach) {
        const float inf = std::numeric_limits<float>::infinity();
        float gap = inf;
        if (done.column0 > open.column0) gap = std::min(gap, u - static_cast<float>(done.column0));
        if (done.column1 < open.column1) gap = std::min(gap, static_cast<float>(done.column1 + 1) - u);
        if (done.row0 > open.row0) gap = std::min(gap, v - static_cast<float>(done.row0));
        if (done.row1 < open.row1) gap = std::min(gap, static_cast<float>(done.row1 + 1) - v);
        const bool found = search.Best() < kNoEdge;
        reach = found ? search.Reach() * scale + spill : 0.0f;
        return !(gap == inf || (found && gap > reach));
    };
    const CellSpan all{0, 0, columns - 1, rows - 1};
    CellSpan done = around;
    float reach;
    const bool beyond = searchOn(around, all, reach);
    if (beyond) {
        // The grid cell lists only segments whose ends span it widened by a grid cell, so whose
        // boxes reach into the grid cells around it; a segment lies in the search cell of its box's
        // middle, at most spill from the box's edge. No block grows beyond those search cells (and
        // one more on each side for the rounding).
        const auto low = [&](float at, float from, int32_t count, int32_t home) {
            return std::min(std::max(cellIndex((at - from) * scale - spill, count) - 1, 0), home);
        };
        const auto high = [&](float at, float from, int32_t count, int32_t home) {
            return std::max(std::min(cellIndex((at - from) * scale + spill, count) + 1, count - 1), home);
        };
        const float cellX = static_cast<float>(column) * gridCellSize;
        const float cellY = static_cast<float>(row) * gridCellSize;
        const CellSpan bounds{low(gridOrigin.x + cellX - gridCellSize, origin.x, columns, homeColumn),
                              low(gridOrigin.y + cellY - gridCellSize, origin.y, rows, homeRow),
                              high(gridOrigin.x + cellX + 2.0f * gridCellSize, origin.x, columns, homeColumn),
                              high(gridOrigin.y + cellY + 2.0f * gridCellSize, origin.y, rows, homeRow)};
        // The block around may reach past the bounds where search cells are as large as grid cells.
        done = {std::max(done.column0, bounds.column0), std::max(done.row0, bounds.row0),
                std::min(done.column1, bounds.column1), std::min(done.row1, bounds.row1)};
        while (searchOn(done, bounds, reach)) {
            // Wide enough for the reach, and a cell wider on every open side at the least; one ring
            // at a time while nothing was found.
            const CellSpan block{
                std::max(std::min(cellIndex(u - reach, columns), done.column0 - 1), bounds.column0),
                std::max(std::min(cellIndex(v - reach, rows), done.row0 - 1), bounds.row0),
                std::min(std::max(cellIndex(u + reach, columns), done.column1 + 1), bounds.column1),
                std::min(std::max(cellIndex(v + reach, rows), done.row1 + 1), bounds.row1)};
            measureBlock(block, done);
            done = block;
        }
    }
    search.Hand(nearest);
    return search.Best();
}
