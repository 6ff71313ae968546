#pragma once
// Segments eight at a time, coordinate by coordinate, so that one run of vector arithmetic measures
// several: the nearest-edge query measures every segment of the cells around a point roughly this
// way and looks closely only at the few that come nearest. GCC gets four-float vectors on every
// x86-64 processor and eight-float ones where the processor has AVX2; every other compiler plain
// floats, one segment at a time, with the same arithmetic.
#include <cstdint>
#include <cstring>
#include "edgemap/edge_segment.h"

constexpr int kGroupSegments = 8;

struct alignas(64) SegmentGroup {
    float ax[kGroupSegments], ay[kGroupSegments], az[kGroupSegments];
    float bx[kGroupSegments], by[kGroupSegments], bz[kGroupSegments];
    float inverseLengthSq[kGroupSegments];  // one over the segment's squared length

    EdgeSegment At(int lane) const {
        return {Point3(ax[lane], ay[lane], az[lane]), Point3(bx[lane], by[lane], bz[lane])};
    }
    void Put(int lane, const EdgeSegment& s) {
        ax[lane] = s.a.x, ay[lane] = s.a.y, az[lane] = s.a.z;
        bx[lane] = s.b.x, by[lane] = s.b.y, bz[lane] = s.b.z;
        inverseLengthSq[lane] = 1.0f / (s.b - s.a).LengthSquared();
    }
};

namespace segment_lanes {

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define ORVALIS_SEGMENT_LANES 1
using Quad = float __attribute__((vector_size(16)));
using QuadInts = int32_t __attribute__((vector_size(16)));
using Oct = float __attribute__((vector_size(32)));
using OctInts = int32_t __attribute__((vector_size(32)));

// The lanes of a comparison that hold, one bit each.
inline unsigned Bits(const QuadInts& m) {
    return static_cast<unsigned>(__builtin_ia32_movmskps(reinterpret_cast<Quad>(m)));
}
__attribute__((target("avx2"))) inline unsigned Bits(const OctInts& m) {
    return static_cast<unsigned>(__builtin_ia32_movmskps256(reinterpret_cast<Oct>(m)));
}
inline bool HasOcts() { return __builtin_cpu_supports("avx2"); }
// Each lane into [0, 1], and no number to 0: the processor's minimum and maximum give the second
// operand where a lane is no number.
inline void ClampToUnit(Quad& t) {
    t = __builtin_ia32_minps(__builtin_ia32_maxps(t, Quad{}), Quad{} + 1.0f);
}
__attribute__((target("avx2"))) inline void ClampToUnit(Oct& t) {
    t = __builtin_ia32_minps256(__builtin_ia32_maxps256(t, Oct{}), Oct{} + 1.0f);
}
// The least of the lanes into every lane. Vectors go by reference: eight-float ones passed by value
// would be passed as their processor-specific build would not.
inline void SpreadLeast(Quad& q) {
    const Quad swapped = __builtin_shuffle(q, QuadInts{2, 3, 0, 1});
    q = q < swapped ? q : swapped;
    const Quad neighbours = __builtin_shuffle(q, QuadInts{1, 0, 3, 2});
    q = q < neighbours ? q : neighbours;
}
__attribute__((target("avx2"))) inline void SpreadLeast(Oct& q) {
    const Oct swapped = __builtin_shuffle(q, OctInts{4, 5, 6, 7, 0, 1, 2, 3});
    q = q < swapped ? q : swapped;
    const Oct pairs = __builtin_shuffle(q, OctInts{2, 3, 0, 1, 6, 7, 4, 5});
    q = q < pairs ? q : pairs;
    const Oct neighbours = __builtin_shuffle(q, OctInts{1, 0, 3, 2, 5, 4, 7, 6});
    q = q < neighbours ? q : neighbours;
}
#else
#define ORVALIS_SEGMENT_LANES 0
#endif

// The same for one float, which every build has.
inline unsigned Bits(bool m) { return m ? 1u : 0u; }
inline void ClampToUnit(float& t) {
    t = t > 0.0f ? t : 0.0f;
    t = t < 1.0f ? t : 1.0f;
}
inline void SpreadLeast(float&) {}

}  // namespace segment_lanes

// The comparison results of a vector of Lanes.
template <class Lanes>
struct LaneMask {
    using Type = decltype(Lanes{} < Lanes{});
};
template <>
struct LaneMask<float> {
    using Type = int32_t;
};

// Measures the segments of the listed groups roughly, a vector of Lanes at a time: the squared
// distance from p to the point of the segment at its clamped projection, within rounding of the
// exact distance (a segment of no length measures to its end; one with a coordinate that is not a
// number, such as the unused lanes of the last groups, to no number, which nothing is ever within).
// The nearest of them is handed to search.MeasureFirst with its rough measure, then every other one
// whose rough measure comes within search.ReachSq(), which that first one has made small, to
// search.Measure. The loops hold no branch that depends on the segments, for those are the ones a
// processor guesses wrong.
constexpr uint32_t kMostListedGroups = 48;

template <class Lanes, class Search>
[[gnu::always_inline]] inline void MeasureGroups(const SegmentGroup* groups, const uint32_t* list,
                                                 uint32_t count, const Point3& p, Search& search) {
    using namespace segment_lanes;
    using Ints = typename LaneMask<Lanes>::Type;
    constexpr int kWidth = sizeof(Lanes) / sizeof(float), kSteps = kGroupSegments / kWidth;
    Ints laneNumbers{};
    for (int lane = 0; lane < kWidth; ++lane) reinterpret_cast<int32_t*>(&laneNumbers)[lane] = lane;
    const Lanes px = Lanes{} + p.x, py = Lanes{} + p.y, pz = Lanes{} + p.z;
    Lanes rough[kMostListedGroups * kSteps];
    Lanes bestSq = Lanes{} + 1e30f;
    // Lane by lane, the place in rough of the nearest so far and of the vector at hand.
    Ints nearestAt = Ints{} - 1, at = laneNumbers;
    for (uint32_t i = 0; i < count; ++i) {
        const SegmentGroup& g = groups[list[i]];
        for (int step = 0; step < kSteps; ++step, at += kWidth) {
            const int lane = step * kWidth;
            Lanes ax, ay, az, abx, aby, abz;
            std::memcpy(&ax, g.ax + lane, sizeof ax);
            std::memcpy(&ay, g.ay + lane, sizeof ay);
            std::memcpy(&az, g.az + lane, sizeof az);
            std::memcpy(&abx, g.bx + lane, sizeof abx);
            std::memcpy(&aby, g.by + lane, sizeof aby);
            std::memcpy(&abz, g.bz + lane, sizeof abz);
            abx -= ax, aby -= ay, abz -= az;
            const Lanes apx = px - ax, apy = py - ay, apz = pz - az;
            Lanes inverse;
            std::memcpy(&inverse, g.inverseLengthSq + lane, sizeof inverse);
            Lanes t = (apx * abx + apy * aby + apz * abz) * inverse;
            // A segment of no length, whose t is no number, is measured to its first end.
            ClampToUnit(t);
            const Lanes dx = apx - abx * t, dy = apy - aby * t, dz = apz - abz * t;
            const Lanes d = dx * dx + dy * dy + dz * dz;
            rough[i * kSteps + step] = d;
            const Ints nearer = d < bestSq;
            bestSq = nearer ? d : bestSq;
            nearestAt = nearer ? at : nearestAt;
        }
    }
    Lanes least = bestSq;
    SpreadLeast(least);
    const int lane = __builtin_ctz(Bits(bestSq == least) | 1u << 31);
    const int32_t first = reinterpret_cast<const int32_t*>(&nearestAt)[lane];
    if (first < 0) return;
    const auto entryAt = [&](uint32_t place) {
        return list[place / kGroupSegments] * kGroupSegments + place % kGroupSegments;
    };
    search.MeasureFirst(entryAt(uint32_t(first)), reinterpret_cast<const float*>(rough)[first]);
    // Nearly always none of the others is within reach: one test then rules them all out.
    const float reachSq = search.ReachSq();
    const Ints measured = Ints{} + first;
    Ints anyWithin{};
    at = laneNumbers;
    for (uint32_t i = 0; i < count * kSteps; ++i, at += kWidth)
        anyWithin |= (rough[i] <= reachSq) & (at != measured);
    if (!Bits(anyWithin)) return;
    at = laneNumbers;
    for (uint32_t i = 0; i < count * kSteps; ++i, at += kWidth)
        for (unsigned within = Bits((rough[i] <= search.ReachSq()) & (at != measured)); within;
             within &= within - 1)
            search.Measure(entryAt(i * kWidth + uint32_t(__builtin_ctz(within))));
}
