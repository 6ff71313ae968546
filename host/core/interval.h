/*
 * Validity ranges in ticks with both ends included, so [0,4800] holds 4800 too. Any start past end
 * counts as empty. The default value and NEVER are both the pair (PosInfinity, NegInfinity), and
 * FOREVER spans every tick. Intersecting narrows a validity, e.g. [0,4800] & [2400,9600] gives
 * [2400,4800].
 */
#pragma once
// A closed interval of animation time, used for validity.
#include <algorithm>
#include "host_types.h"

class Interval {
public:
    constexpr Interval() = default;  // the empty interval
    constexpr Interval(TimeValue s, TimeValue e) : start(s), end(e) {}

    constexpr TimeValue Start() const { return start; }
    constexpr TimeValue End() const { return end; }
    void Set(TimeValue s, TimeValue e) { start = s; end = e; }
    void SetInfinite() { *this = Interval(TIME_NegInfinity, TIME_PosInfinity); }
    void SetEmpty() { *this = Interval(); }
    void SetInstant(TimeValue t) { start = end = t; }
    constexpr bool Empty() const { return start > end; }
    constexpr bool InInterval(TimeValue t) const { return t >= start && t <= end; }
    constexpr bool operator==(const Interval&) const = default;

    // Intersection.
    Interval& operator&=(const Interval& i) {
        start = std::max(start, i.start);
        end = std::min(end, i.end);
        // Disjoint inputs, e.g. [0,10] & [20,30] with start 20 above end 10, become the default
        // pair, so an empty result equals NEVER.
        if (start > end) SetEmpty();
        return *this;
    }
    Interval operator&(const Interval& i) const { Interval r = *this; return r &= i; }

private:
    TimeValue start = TIME_PosInfinity;
    TimeValue end = TIME_NegInfinity;
};

inline constexpr Interval FOREVER(TIME_NegInfinity, TIME_PosInfinity);
inline constexpr Interval NEVER;
