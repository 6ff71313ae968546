#include "builder/planar_segments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace {

// Coordinates lie within +-2^29 steps, so a difference takes 30 bits and a cross product of two
// differences stays within 62: every test below is exact in 64-bit integers.
constexpr int kGridBits = 29;
constexpr int64_t kGridLimit = int64_t(1) << kGridBits;
// Each round settles the crossings it finds; a rounded crossing point moves its pieces by less than
// a step, and the few crossings that this makes are settled by the next round.
constexpr int kRounds = 8;
// Crossing points that the graph may gain beyond this many (or its own point count, if larger) are
// not worth the memory: their segments are left out instead.
constexpr size_t kCrossingBudget = 1000000;

struct GridPoint {
    int64_t x, y;
};

// Twice the signed area of (o, a, b): positive when b lies left of o -> a.
int64_t Cross(GridPoint o, GridPoint a, GridPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

int64_t Dot(GridPoint o, GridPoint a, GridPoint b) { return (a.x - o.x) * (b.x - o.x) + (a.y - o.y) * (b.y - o.y); }

int Sign(int64_t v) { return (v > 0) - (v < 0); }

struct Segment {
    int a, b, marker;
};

// Where a point or a segment end lies in the search grid, and which cells a segment passes.
class Buckets {
public:
    Buckets(const std::vector<GridPoint>& points, const std::vector<Segment>& segments) {
        if (segments.empty()) return;
        lo = hi = points[segments[0].a];
        for (const Segment& s : segments)
            for (int e : {s.a, s.b}) {
                lo.x = std::min(lo.x, points[e].x);
                lo.y = std::min(lo.y, points[e].y);
                hi.x = std::max(hi.x, points[e].x);
                hi.y = std::max(hi.y, points[e].y);
            }
        side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(segments.size()))), 1, 1024);
        const int64_t extent = std::max(hi.x - lo.x, hi.y - lo.y) + 1;
        cell = (extent + side - 1) / side;
        pointStart.assign(static_cast<size_t>(side) * side + 1, 0);
        // Only points within the segments' box can lie on one.
        auto inBox = [&](const GridPoint& p) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; };
        for (const GridPoint& p : points)
            if (inBox(p)) ++pointStart[CellOf(p) + 1];
        for (size_t c = 1; c < pointStart.size(); ++c) pointStart[c] += pointStart[c - 1];
        pointList.resize(pointStart.back());
        std::vector<int> fill(pointStart.begin(), pointStart.end() - 1);
        for (size_t i = 0; i < points.size(); ++i)
            if (inBox(points[i])) pointList[fill[CellOf(points[i])]++] = static_cast<int>(i);

        segmentStart.assign(static_cast<size_t>(side) * side + 1, 0);
        for (const Segment& s : segments) ForCells(points[s.a], points[s.b], [&](int c) { ++segmentStart[c + 1]; });
        for (size_t c = 1; c < segmentStart.size(); ++c) segmentStart[c] += segmentStart[c - 1];
        segmentList.resize(segmentStart.back());
        fill.assign(segmentStart.begin(), segmentStart.end() - 1);
        for (size_t i = 0; i < segments.size(); ++i)
            ForCells(points[segments[i].a], points[segments[i].b],
                     [&](int c) { segmentList[fill[c]++] = static_cast<int>(i); });
    }

    int CellCount() const { return static_cast<int>(segmentStart.empty() ? 0 : segmentStart.size() - 1); }

    // Every cell the segment touches, each once; a few more near it where rounding might miss one.
    template <class Visit>
    void ForCells(GridPoint a, GridPoint b, Visit&& visit) const {
        const int row0 = Coordinate(std::min(a.y, b.y), lo.y), row1 = Coordinate(std::max(a.y, b.y), lo.y);
        const int col0 = Coordinate(std::min(a.x, b.x), lo.x), col1 = Coordinate(std::max(a.x, b.x), lo.x);
        const double dy = static_cast<double>(b.y - a.y);
        for (int row = row0; row <= row1; ++row) {
            int first = col0, last = col1;
            if (dy != 0.0) {
                // The segment's x over the row's band, one cell wider on each side.
                const double bandLo = static_cast<double>(lo.y + row * cell), bandHi = bandLo + static_cast<double>(cell);
                const double t0 = std::clamp((bandLo - static_cast<double>(a.y)) / dy, 0.0, 1.0);
                const double t1 = std::clamp((bandHi - static_cast<double>(a.y)) / dy, 0.0, 1.0);
                const double x0 = static_cast<double>(a.x) + t0 * static_cast<double>(b.x - a.x);
                const double x1 = static_cast<double>(a.x) + t1 * static_cast<double>(b.x - a.x);
                const double left = (std::min(x0, x1) - static_cast<double>(lo.x)) / static_cast<double>(cell);
                const double right = (std::max(x0, x1) - static_cast<double>(lo.x)) / static_cast<double>(cell);
                first = std::max(col0, static_cast<int>(std::floor(left)) - 1);
                last = std::min(col1, static_cast<int>(std::floor(right)) + 1);
            }
            for (int col = first; col <= last; ++col) visit(row * side + col);
        }
    }

    std::vector<int> pointStart, pointList, segmentStart, segmentList;

private:
    int Coordinate(int64_t v, int64_t origin) const {
        return static_cast<int>(std::clamp<int64_t>((v - origin) / cell, 0, side - 1));
    }
    int CellOf(const GridPoint& p) const { return Coordinate(p.y, lo.y) * side + Coordinate(p.x, lo.x); }

    GridPoint lo{0, 0}, hi{0, 0};
    int side = 1;
    int64_t cell = 1;
};

class Planarizer {
public:
    // False when a coordinate is not finite.
    bool Load(const PlanarSegments& graph) {
        double largest = 0.0;
        for (double v : graph.xy) {
            if (!std::isfinite(v)) return false;
            largest = std::max(largest, std::fabs(v));
        }
        int exponent = 0;
        std::frexp(largest, &exponent);
        step = std::ldexp(1.0, exponent - kGridBits);
        const size_t count = graph.xy.size() / 2;
        std::vector<int> index(count);
        for (size_t i = 0; i < count; ++i) {
            index[i] = PointAt({std::llround(graph.xy[2 * i] / step), std::llround(graph.xy[2 * i + 1] / step)});
            if (index[i] == static_cast<int>(original.size())) original.push_back(i);
        }
        loaded = points.size();
        budget = std::max(loaded, kCrossingBudget);
        for (size_t s = 0; s < graph.markers.size(); ++s)
            segments.push_back({index[graph.ends[2 * s]], index[graph.ends[2 * s + 1]], graph.markers[s]});
        MergeSegments();
        return true;
    }

    void Resolve() {
        for (int round = 0; round < kRounds; ++round) {
            const bool last = round + 1 == kRounds || points.size() - loaded > budget;
            if (!SplitRound(!last)) return;
            if (last) return;
        }
    }

    // False when the library would refuse the points: fewer than three, or all on one line.
    bool Store(PlanarSegments& graph) const {
        // A point that no segment ends at meets the segments only through the library's own exact
        // tests, so it keeps its place; only segment ends move onto the grid.
        std::vector<char> onGrid(points.size(), 0);
        for (const Segment& s : segments) onGrid[s.a] = onGrid[s.b] = 1;
        std::vector<double> xy(2 * points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            const bool kept = i < loaded && !onGrid[i];
            xy[2 * i] = kept ? graph.xy[2 * original[i]] : static_cast<double>(points[i].x) * step;
            xy[2 * i + 1] = kept ? graph.xy[2 * original[i] + 1] : static_cast<double>(points[i].y) * step;
        }
        graph.xy = std::move(xy);
        graph.ends.resize(2 * segments.size());
        graph.markers.resize(segments.size());
        for (size_t s = 0; s < segments.size(); ++s) {
            graph.ends[2 * s] = segments[s].a;
            graph.ends[2 * s + 1] = segments[s].b;
            graph.markers[s] = segments[s].marker;
        }
        return SpansAnArea();
    }

private:
    int PointAt(GridPoint p) {
        const uint64_t key = (static_cast<uint64_t>(p.x + kGridLimit) << 32) | static_cast<uint64_t>(p.y + kGridLimit);
        const auto [it, added] = byPlace.try_emplace(key, static_cast<int>(points.size()));
        if (added) points.push_back(p);
        return it->second;
    }

    bool SpansAnArea() const {
        if (points.size() < 3) return false;
        for (size_t i = 2; i < points.size(); ++i)
            if (Cross(points[0], points[1], points[i]) != 0) return true;
        return false;
    }

    // Finds the points each segment must pass (crossing points, added when addCrossings, and points
    // inside it) and splits it there. Without addCrossings, or once more places are found than the
    // budget allows, a segment that would need splitting is left out instead. False when every
    // segment is already clear.
    bool SplitRound(bool addCrossings) {
        const Buckets buckets(points, segments);
        std::vector<std::pair<int, int>> crossings;
        std::vector<std::pair<int, int>> splits;  // (segment, point)
        std::vector<char> drop(addCrossings ? 0 : segments.size(), 0);
        bool found = false;
        for (int c = 0; c < buckets.CellCount(); ++c) {
            const int* list = buckets.segmentList.data() + buckets.segmentStart[c];
            const int n = buckets.segmentStart[c + 1] - buckets.segmentStart[c];
            for (int i = 0; i < n; ++i)
                for (int j = i + 1; j < n; ++j) {
                    if (!Crosses(list[i], list[j])) continue;
                    found = true;
                    if (addCrossings) crossings.emplace_back(std::min(list[i], list[j]), std::max(list[i], list[j]));
                    else drop[list[i]] = drop[list[j]] = 1;
                }
            for (int k = buckets.pointStart[c]; k < buckets.pointStart[c + 1]; ++k)
                for (int i = 0; i < n; ++i) {
                    if (!Inside(buckets.pointList[k], segments[list[i]])) continue;
                    found = true;
                    if (addCrossings) splits.emplace_back(list[i], buckets.pointList[k]);
                    else drop[list[i]] = 1;
                }
            if (addCrossings && crossings.size() + splits.size() > budget) return SplitRound(false);
        }
        if (!found) return false;
        if (!addCrossings) {
            size_t kept = 0;
            for (size_t s = 0; s < segments.size(); ++s)
                if (!drop[s]) segments[kept++] = segments[s];
            segments.resize(kept);
            return true;
        }
        std::sort(crossings.begin(), crossings.end());
        crossings.erase(std::unique(crossings.begin(), crossings.end()), crossings.end());
        for (const auto& [s, t] : crossings) {
            const int p = PointAt(CrossingPoint(segments[s], segments[t]));
            splits.emplace_back(s, p);
            splits.emplace_back(t, p);
        }
        Split(splits);
        MergeSegments();
        return true;
    }

    // Whether the two segments cross at a point inside both.
    bool Crosses(int s, int t) const {
        const GridPoint a = points[segments[s].a], b = points[segments[s].b];
        const GridPoint c = points[segments[t].a], d = points[segments[t].b];
        return Sign(Cross(a, b, c)) * Sign(Cross(a, b, d)) < 0 && Sign(Cross(c, d, a)) * Sign(Cross(c, d, b)) < 0;
    }

    // Whether point p lies on the segment, strictly between its ends.
    bool Inside(int p, const Segment& s) const {
        if (p == s.a || p == s.b) return false;
        const GridPoint a = points[s.a], b = points[s.b], q = points[p];
        return Cross(a, b, q) == 0 && Dot(a, b, q) > 0 && Dot(b, a, q) > 0;
    }

    // The grid point nearest the crossing of two segments that cross.
    GridPoint CrossingPoint(const Segment& s, const Segment& t) const {
        const GridPoint a = points[s.a], b = points[s.b], c = points[t.a], d = points[t.b];
        const GridPoint dir{b.x - a.x, b.y - a.y};
        const int64_t den = dir.x * (d.y - c.y) - dir.y * (d.x - c.x);
        const int64_t num = (c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x);
        const double t0 = static_cast<double>(num) / static_cast<double>(den);
        return {a.x + std::llround(t0 * static_cast<double>(dir.x)), a.y + std::llround(t0 * static_cast<double>(dir.y))};
    }

    // Cuts each segment at its split points, in their order along it.
    void Split(std::vector<std::pair<int, int>>& splits) {
        std::sort(splits.begin(), splits.end());
        splits.erase(std::unique(splits.begin(), splits.end()), splits.end());
        std::vector<Segment> pieces;
        pieces.reserve(segments.size() + splits.size());
        size_t k = 0;
        std::vector<int> along;
        for (size_t s = 0; s < segments.size(); ++s) {
            const Segment seg = segments[s];
            along.clear();
            for (; k < splits.size() && splits[k].first == static_cast<int>(s); ++k) along.push_back(splits[k].second);
            const GridPoint a = points[seg.a], b = points[seg.b];
            std::sort(along.begin(), along.end(), [&](int p, int q) { return Dot(a, b, points[p]) < Dot(a, b, points[q]); });
            int from = seg.a;
            along.push_back(seg.b);
            for (int to : along) {
                if (to == from) continue;
                pieces.push_back({from, to, seg.marker});
                from = to;
            }
        }
        segments = std::move(pieces);
    }

    // One segment per pair of points, the first of those that joined them, carrying the largest
    // of their markers; the segments keep their order and direction, as the library's refinement
    // follows them.
    void MergeSegments() {
        auto key = [&](int s) {
            const Segment& seg = segments[s];
            return std::make_tuple(std::min(seg.a, seg.b), std::max(seg.a, seg.b), s);
        };
        std::vector<int> order(segments.size());
        for (size_t s = 0; s < order.size(); ++s) order[s] = static_cast<int>(s);
        std::sort(order.begin(), order.end(), [&](int l, int r) { return key(l) < key(r); });
        std::vector<char> keep(segments.size(), 0);
        for (size_t k = 0; k < order.size();) {
            const int first = order[k];
            const auto [lo, hi, unused] = key(first);
            keep[first] = lo != hi;
            for (; k < order.size() && std::get<0>(key(order[k])) == lo && std::get<1>(key(order[k])) == hi; ++k)
                segments[first].marker = std::max(segments[first].marker, segments[order[k]].marker);
        }
        size_t kept = 0;
        for (size_t s = 0; s < segments.size(); ++s)
            if (keep[s]) segments[kept++] = segments[s];
        segments.resize(kept);
    }

    double step = 1.0;
    std::vector<GridPoint> points;
    std::vector<size_t> original;  // for each point handed in, the first input point at its place
    std::unordered_map<uint64_t, int> byPlace;
    std::vector<Segment> segments;
    size_t loaded = 0;  // points before any crossing point
    size_t budget = 0;
};

}  // namespace

bool MakePlanar(PlanarSegments& graph) {
    Planarizer planarizer;
    if (!planarizer.Load(graph)) return false;
    planarizer.Resolve();
    return planarizer.Store(graph);
}
