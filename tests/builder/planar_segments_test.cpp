#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "builder/planar_segments.h"

namespace {

struct Pt {
    double x, y;
    bool operator<(const Pt& o) const { return x != o.x ? x < o.x : y < o.y; }
    bool operator==(const Pt& o) const { return x == o.x && y == o.y; }
};

// A segment by its end positions, lower end first, and its marker.
struct Placed {
    Pt a, b;
    int marker;
    bool operator<(const Placed& o) const {
        return a < o.a || (a == o.a && (b < o.b || (b == o.b && marker < o.marker)));
    }
    bool operator==(const Placed& o) const { return a == o.a && b == o.b && marker == o.marker; }
};

PlanarSegments Graph(const std::vector<Pt>& points, const std::vector<std::array<int, 3>>& segments) {
    PlanarSegments g;
    for (const Pt& p : points) g.xy.insert(g.xy.end(), {p.x, p.y});
    for (const auto& s : segments) {
        g.ends.insert(g.ends.end(), {s[0], s[1]});
        g.markers.push_back(s[2]);
    }
    return g;
}

Pt PointOf(const PlanarSegments& g, int i) { return {g.xy[2 * i], g.xy[2 * i + 1]}; }

std::vector<Placed> PlacedSegments(const PlanarSegments& g) {
    std::vector<Placed> out;
    for (size_t s = 0; s < g.markers.size(); ++s) {
        Pt a = PointOf(g, g.ends[2 * s]), b = PointOf(g, g.ends[2 * s + 1]);
        if (b < a) std::swap(a, b);
        out.push_back({a, b, g.markers[s]});
    }
    std::sort(out.begin(), out.end());
    return out;
}

long double Orient(Pt o, Pt a, Pt b) {
    return (static_cast<long double>(a.x) - o.x) * (static_cast<long double>(b.y) - o.y) -
           (static_cast<long double>(a.y) - o.y) * (static_cast<long double>(b.x) - o.x);
}

// What the library needs, checked pair by pair: distinct points, no segment of zero length, none
// repeated, no two crossing and no point inside a segment. The graphs here are small integer ones,
// so long double is exact.
::testing::AssertionResult IsPlanar(const PlanarSegments& g) {
    const int n = static_cast<int>(g.xy.size() / 2);
    std::set<Pt> seen;
    for (int i = 0; i < n; ++i)
        if (!seen.insert(PointOf(g, i)).second) return ::testing::AssertionFailure() << "point " << i << " repeats";
    const std::vector<Placed> segs = PlacedSegments(g);
    for (size_t s = 0; s < segs.size(); ++s) {
        const Placed& u = segs[s];
        if (u.a == u.b) return ::testing::AssertionFailure() << "segment of zero length";
        if (s > 0 && u.a == segs[s - 1].a && u.b == segs[s - 1].b) return ::testing::AssertionFailure() << "repeated";
        for (int i = 0; i < n; ++i) {
            const Pt p = PointOf(g, i);
            if (p == u.a || p == u.b || Orient(u.a, u.b, p) != 0) continue;
            if (std::min(u.a.x, u.b.x) <= p.x && p.x <= std::max(u.a.x, u.b.x) && std::min(u.a.y, u.b.y) <= p.y &&
                p.y <= std::max(u.a.y, u.b.y))
                return ::testing::AssertionFailure() << "point " << p.x << ", " << p.y << " inside a segment";
        }
        for (size_t t = s + 1; t < segs.size(); ++t) {
            const Placed& v = segs[t];
            auto sign = [](long double d) { return (d > 0) - (d < 0); };
            if (sign(Orient(u.a, u.b, v.a)) * sign(Orient(u.a, u.b, v.b)) < 0 &&
                sign(Orient(v.a, v.b, u.a)) * sign(Orient(v.a, v.b, u.b)) < 0)
                return ::testing::AssertionFailure() << "segments cross";
        }
    }
    return ::testing::AssertionSuccess();
}

struct Case {
    const char* name;
    std::vector<Pt> points;
    std::vector<std::array<int, 3>> segments;  // ends and marker
    std::vector<Placed> expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MakePlanarCases : public ::testing::TestWithParam<Case> {};

TEST_P(MakePlanarCases, GivesTheseSegments) {
    const Case& c = GetParam();
    PlanarSegments g = Graph(c.points, c.segments);
    ASSERT_TRUE(MakePlanar(g));
    EXPECT_TRUE(IsPlanar(g));
    std::vector<Placed> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(PlacedSegments(g), expected);
    // The points handed in keep their places and their order ahead of the crossing points.
    std::vector<Pt> distinct;
    for (const Pt& p : c.points)
        if (std::find(distinct.begin(), distinct.end(), p) == distinct.end()) distinct.push_back(p);
    ASSERT_GE(g.xy.size() / 2, distinct.size());
    for (size_t i = 0; i < distinct.size(); ++i) EXPECT_TRUE(PointOf(g, static_cast<int>(i)) == distinct[i]) << i;
}

const std::vector<Pt> kSquare = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};

INSTANTIATE_TEST_SUITE_P(
    Graphs, MakePlanarCases,
    ::testing::Values(
        // Two diagonals meet at a new point, each split there; each piece keeps its own marker.
        Case{"CrossingAddsItsPoint", kSquare, {{0, 2, 1}, {1, 3, 0}},
             {{{0, 0}, {4, 4}, 1}, {{4, 4}, {8, 8}, 1}, {{4, 4}, {8, 0}, 0}, {{0, 8}, {4, 4}, 0}}},
        // One end on the other segment: split there, no point added.
        Case{"EndOnASegment", {{0, 0}, {8, 0}, {4, 0}, {4, 6}}, {{0, 1, 0}, {2, 3, 0}},
             {{{0, 0}, {4, 0}, 0}, {{4, 0}, {8, 0}, 0}, {{4, 0}, {4, 6}, 0}}},
        // A point on a segment that no segment ends at still splits it.
        Case{"PointInsideASegment", {{0, 0}, {8, 8}, {3, 3}, {0, 5}}, {{0, 1, 0}}, {{{0, 0}, {3, 3}, 0}, {{3, 3}, {8, 8}, 0}}},
        // Overlapping along a line: the shared stretch is cut when either asks, in either order.
        Case{"OverlapSplitFirst", {{0, 0}, {6, 0}, {2, 0}, {9, 0}, {0, 5}}, {{0, 1, 1}, {2, 3, 0}},
             {{{0, 0}, {2, 0}, 1}, {{2, 0}, {6, 0}, 1}, {{6, 0}, {9, 0}, 0}}},
        Case{"OverlapSplitLast", {{0, 0}, {6, 0}, {2, 0}, {9, 0}, {0, 5}}, {{2, 3, 0}, {0, 1, 1}},
             {{{0, 0}, {2, 0}, 1}, {{2, 0}, {6, 0}, 1}, {{6, 0}, {9, 0}, 0}}},
        // The same segment twice, once each way (a closed outline of two points), and a segment
        // back onto a repeated point: one segment each, the cut kept.
        Case{"TwiceEachWay", {{0, 0}, {5, 1}, {0, 0}, {3, 7}}, {{0, 1, 0}, {1, 2, 1}, {2, 0, 1}},
             {{{0, 0}, {5, 1}, 1}}},
        // Doubling back over itself and beyond its start.
        Case{"DoublesBack", {{1, 1}, {7, 1}, {3, 1}, {0, 4}}, {{0, 1, 0}, {1, 2, 0}},
             {{{1, 1}, {3, 1}, 0}, {{3, 1}, {7, 1}, 0}}},
        // Coincident points are one; a segment between them is none.
        Case{"ZeroLength", {{0, 0}, {0, 0}, {4, 0}, {0, 4}}, {{0, 1, 1}}, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(MakePlanar, RefusesWhatTheLibraryWould) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Refused {
        const char* why;
        std::vector<Pt> points;
    } cases[] = {
        {"all one point", {{3, 3}, {3, 3}, {3, 3}}},
        {"two points", {{0, 0}, {1, 1}, {0, 0}}},
        {"all on a line", {{0, 0}, {1, 1}, {5, 5}, {-2, -2}}},
        {"not a number", {{0, 0}, {1, 0}, {0, nan}}},
        {"infinite", {{0, 0}, {1, 0}, {0, std::numeric_limits<double>::infinity()}}},
    };
    for (const Refused& c : cases) {
        PlanarSegments g = Graph(c.points, {{0, 1, 0}});
        EXPECT_FALSE(MakePlanar(g)) << c.why;
    }
}

// Random tangles of segments over a small lattice (shared ends, overlaps, crossings, points on
// segments) come out planar, every input point kept, every segment still joining its ends, and
// every stretch of input segment with a
// marker still covered by output segments with at least that marker.
TEST(MakePlanar, TanglesComeOutPlanar) {
    std::mt19937 rng(11u);
    for (int trial = 0; trial < 300; ++trial) {
        std::uniform_int_distribution<int> coordinate(0, trial % 2 ? 6 : 40), count(3, 30);
        std::vector<Pt> points(count(rng));
        for (Pt& p : points) p = {double(coordinate(rng)), double(coordinate(rng))};
        points.push_back({0, 0});
        points.push_back({50, 0});
        points.push_back({0, 50});
        std::uniform_int_distribution<int> pick(0, static_cast<int>(points.size()) - 4), bit(0, 1);
        std::vector<std::array<int, 3>> segments(count(rng));
        for (auto& s : segments) s = {pick(rng), pick(rng), bit(rng)};
        PlanarSegments g = Graph(points, segments);
        ASSERT_TRUE(MakePlanar(g)) << trial;
        ASSERT_TRUE(IsPlanar(g)) << trial;
        for (size_t i = 0; i < points.size(); ++i) {
            bool kept = false;
            for (size_t k = 0; k < g.xy.size() / 2; ++k) kept = kept || PointOf(g, int(k)) == points[i];
            ASSERT_TRUE(kept) << trial;
        }
        // Each input segment still joins its ends, through the pieces it was split into.
        std::vector<int> group(g.xy.size() / 2);
        for (size_t k = 0; k < group.size(); ++k) group[k] = static_cast<int>(k);
        auto root = [&](int k) {
            while (group[k] != k) k = group[k] = group[group[k]];
            return k;
        };
        for (size_t e = 0; e < g.markers.size(); ++e) group[root(g.ends[2 * e])] = root(g.ends[2 * e + 1]);
        auto indexOf = [&](const Pt& p) {
            for (size_t k = 0; k < g.xy.size() / 2; ++k)
                if (PointOf(g, int(k)) == p) return static_cast<int>(k);
            return -1;
        };
        for (const auto& s : segments)
            if (!(points[s[0]] == points[s[1]])) {
                ASSERT_EQ(root(indexOf(points[s[0]])), root(indexOf(points[s[1]]))) << trial;
            }
        // Each input segment's midpoint (of integer ends, so exact) lies on an output segment
        // whose marker is at least its own, unless a crossing point bent the pieces there.
        for (const auto& s : segments) {
            const Pt a = points[s[0]], b = points[s[1]];
            if (a == b) continue;
            const Pt mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
            for (const Placed& u : PlacedSegments(g)) {
                if (Orient(u.a, u.b, mid) != 0 || mid.x < std::min(u.a.x, u.b.x) || mid.x > std::max(u.a.x, u.b.x) ||
                    mid.y < std::min(u.a.y, u.b.y) || mid.y > std::max(u.a.y, u.b.y))
                    continue;
                if (Orient(a, b, u.a) == 0 && Orient(a, b, u.b) == 0) {
                    EXPECT_GE(u.marker, s[2]) << trial;
                }
            }
        }
    }
}

}  // namespace
