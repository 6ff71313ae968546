// The nearest-edge query's vector pass over groups of segments, in every width a build can pick:
// which segments it hands on to be measured exactly, and in which order. The query's own tests run
// only the widest width of the machine; these hold the others to the same choices.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "edgemap/segment_group.h"

namespace {

// Records what the pass hands on. Once the first segment is taken, everything within reach must
// follow, and reach shrinks as a real search's does.
struct RecordingSearch {
    float reachSq = 1e30f;
    float reachAfterFirst = 0.0f;
    uint32_t first = UINT32_MAX;
    float firstRoughSq = 0.0f;
    std::vector<uint32_t> others;

    float ReachSq() const { return reachSq; }
    void MeasureFirst(uint32_t e, float roughSq) {
        EXPECT_EQ(first, UINT32_MAX) << "a second first";
        first = e;
        firstRoughSq = roughSq;
        reachSq = reachAfterFirst;
    }
    void Measure(uint32_t e) {
        EXPECT_NE(first, UINT32_MAX) << "measured before the first";
        others.push_back(e);
    }
};

// The clamped-projection distance the pass measures by, for one segment.
float RoughSq(const EdgeSegment& s, const Point3& p) {
    const Point3 ab = s.b - s.a, ap = p - s.a;
    float t = (ap % ab) * (1.0f / ab.LengthSquared());
    t = t > 0.0f ? t : 0.0f;
    t = t < 1.0f ? t : 1.0f;
    return (ap - ab * t).LengthSquared();
}

struct Groups {
    std::vector<SegmentGroup> groups;
    std::vector<EdgeSegment> segments;  // by entry; the unused lanes' with no number
};

// Short segments scattered over a 6 x 6 square, one of no length, the last group's lanes unused
// past the segments.
Groups Scatter(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> at(0.0f, 6.0f), step(-1.0f, 1.0f);
    const float none = std::numeric_limits<float>::quiet_NaN();
    Groups g;
    g.groups.resize((count + kGroupSegments - 1) / kGroupSegments);
    g.segments.assign(g.groups.size() * kGroupSegments, {Point3(none, none, none), Point3(none, none, none)});
    for (int e = 0; e < count; ++e) {
        const Point3 a(at(random), at(random), 0.3f * step(random));
        g.segments[e] = {a, e == 3 ? a : a + Point3(step(random), step(random), 0.2f * step(random))};
    }
    for (std::size_t e = 0; e < g.segments.size(); ++e)
        g.groups[e / kGroupSegments].Put(int(e % kGroupSegments), g.segments[e]);
    return g;
}

using Pass = void (*)(const SegmentGroup*, const uint32_t*, uint32_t, const Point3&, RecordingSearch&);

void PlainPass(const SegmentGroup* g, const uint32_t* list, uint32_t count, const Point3& p, RecordingSearch& s) {
    MeasureGroups<float>(g, list, count, p, s);
}
#if ORVALIS_SEGMENT_LANES
void QuadPass(const SegmentGroup* g, const uint32_t* list, uint32_t count, const Point3& p, RecordingSearch& s) {
    MeasureGroups<segment_lanes::Quad>(g, list, count, p, s);
}
__attribute__((target("avx2"))) void OctPass(const SegmentGroup* g, const uint32_t* list, uint32_t count,
                                             const Point3& p, RecordingSearch& s) {
    MeasureGroups<segment_lanes::Oct>(g, list, count, p, s);
}
#endif

TEST(SegmentGroups, EveryWidthHandsOnTheNearestFirstThenExactlyThoseWithinReach) {
    struct Width {
        const char* name;
        Pass pass;
    };
    std::vector<Width> widths{{"plain", PlainPass}};
#if ORVALIS_SEGMENT_LANES
    widths.push_back({"four lanes", QuadPass});
    if (segment_lanes::HasOcts()) widths.push_back({"eight lanes", OctPass});
#endif
    const Groups g = Scatter(5, 45);
    // Groups in an order of their own, one listed twice, as a block's rows may list them.
    const std::vector<uint32_t> list{3, 0, 5, 1, 4, 2, 5};
    std::mt19937 random(9);
    std::uniform_real_distribution<float> at(-0.5f, 6.5f);
    for (int i = 0; i < 200; ++i) {
        const Point3 p(at(random), at(random), 0.1f);
        // By place, in list order: the first place of the least measure is taken first, and a
        // group listed twice hands its segments on at its other place as well.
        std::vector<uint32_t> entries;
        for (uint32_t group : list)
            for (uint32_t e = group * kGroupSegments; e < (group + 1) * kGroupSegments; ++e) entries.push_back(e);
        std::size_t firstPlace = 0;
        for (std::size_t k = 1; k < entries.size(); ++k)
            if (RoughSq(g.segments[entries[k]], p) < RoughSq(g.segments[entries[firstPlace]], p)) firstPlace = k;
        const float nearestSq = RoughSq(g.segments[entries[firstPlace]], p);
        // Reach as a search would make it after the first: a little beyond its distance, or,
        // every tenth point, far enough to take in several more.
        const float reachSq = i % 10 == 0 ? nearestSq + 2.0f : nearestSq * 1.0001f + 1e-6f;
        std::vector<uint32_t> within;
        for (std::size_t k = 0; k < entries.size(); ++k)
            if (k != firstPlace && RoughSq(g.segments[entries[k]], p) <= reachSq) within.push_back(entries[k]);
        for (const Width& w : widths) {
            RecordingSearch search;
            search.reachAfterFirst = reachSq;
            w.pass(g.groups.data(), list.data(), static_cast<uint32_t>(list.size()), p, search);
            EXPECT_EQ(search.first, entries[firstPlace]) << w.name << " at point " << i;
            EXPECT_EQ(search.firstRoughSq, nearestSq) << w.name << " at point " << i;
            EXPECT_EQ(search.others, within) << w.name << " at point " << i;
        }
    }
}

TEST(SegmentGroups, GroupsOfUnusedLanesHandOnNothing) {
    const Groups g = Scatter(1, 1);
    const uint32_t list[] = {0};
    RecordingSearch search;
    // The one segment is found; a point that is no number finds nothing.
    MeasureGroups<float>(g.groups.data(), list, 1, Point3(1.0f, 1.0f, 0.0f), search);
    EXPECT_EQ(search.first, 0u);
    EXPECT_TRUE(search.others.empty());
    RecordingSearch lost;
    const float none = std::numeric_limits<float>::quiet_NaN();
    MeasureGroups<float>(g.groups.data(), list, 1, Point3(none, 1.0f, 0.0f), lost);
    EXPECT_EQ(lost.first, UINT32_MAX);
}

}  // namespace
