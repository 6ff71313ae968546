// The three evaluations of the colour ramp. A segment runs from the colour just left of its first
// marker to its second marker, so a point a little above a marker gets almost the colour of the
// segment before it, not the marker's own colour.
#include <cmath>
#include "edgemap/gradient_ramp.h"
#include "edgemap/ramp_weights.h"

namespace {

constexpr float MarkerHit = 0.0001f;    // this close to a marker, the marker's own value
constexpr float LeftOfMarker = 0.01f;   // how far left of a segment's first marker it starts

float ClampRampArgument(float x) {
    if (x > 1.0f) x = 1.0f;
    if (x < 0.0001f) x = 0.0f;
    return x;
}

// How far the segment from p to m has gone at t, after both markers' laws.
inline float SegmentGain(float t, const RampMarker& p, const RampMarker& m) {
    // Linear on both sides is the common case, and the same sums as the weights below but for the
    // clamping, which changes nothing: every walk hands in a t from 0 to 1 (x lies between the
    // two positions), so 1 - t and 1 - (1 - t) are inside 0..1 already.
    if ((m.inInterpolation | p.outInterpolation) == INTERP_LINEAR) {
        const float w = 1.0f - (1.0f - t);
        return (1.0f - t) * w + t * w;
    }
    const float w1 = 1.0f - RampWeight(t, m.inInterpolation);
    const float w2 = RampWeight(1.0f - t, p.outInterpolation);
    return (1.0f - t) * w2 + t * w1;
}

AColor Mix(const AColor& p, const AColor& q, float a) { return BlendAColor(p, q, a, 0.0f); }
Point3 Mix(const Point3& p, const Point3& q, float a) { return BlendPoint3(p, q, a, 0.0f); }

// The segment's value res seen through m's transparency k (the mean of its red, green and blue)
// over the value a just left of the segment: k * a + (1 - k) * res.
template <class Value>
Value SeenThrough(const RampMarker& m, const Value& a, const Value& res) {
    const float sum = m.transparentColor.r + m.transparentColor.g + m.transparentColor.b;
    if (sum == 0.0f) return res;  // k = 0 leaves res as it is; most segments are opaque
    return Mix(a, res, 1.0f - sum / 3.0f);
}

// One segment on the way down: the marker that ends it (the one before starts it) and how far
// along it the point lies.
struct SegmentStep {
    const RampMarker* m;
    float t;
};

// Whether a map could take part in the segment from p to m: a base map at m or a transparent map
// at either end. Most segments have none set, and then their switches need not be read.
inline bool SegmentHasMaps(const RampMarker& p, const RampMarker& m) {
    return p.transparentMap != nullptr || m.transparentMap != nullptr || m.baseMap != nullptr;
}

// The segment's value at gain g from a to m's value b, each end seen through its transparent map.
template <class Value>
Value MixThroughMaps(const RampMarker& p, const RampMarker& m, const Value& a, const Value& b, float g,
                     ShadeContext& sc) {
    // Without see-through maps both opacities are 1 and the three mixes come down to one.
    if (!TransparentMapActive(p) && !TransparentMapActive(m)) return Mix(a, b, g);
    const float opacityP = MarkerMapOpacity(p, sc);
    const float opacityM = MarkerMapOpacity(m, sc);
    const Value res1 = Mix(a, Mix(b, a, opacityM), g);
    const Value res2 = Mix(Mix(a, b, opacityP), b, g);
    return Mix(res1, res2, g);
}

// The segment's value at t, from the value a just left of its first marker.
template <class Value, class MarkerValue>
Value FinishSegment(const SegmentStep& step, const Value& a, ShadeContext& sc, const MarkerValue& value) {
    const RampMarker& p = step.m[-1];
    const RampMarker& m = *step.m;
    const float g = SegmentGain(step.t, p, m);
    const Value res = SegmentHasMaps(p, m) ? MixThroughMaps(p, m, a, value(m), g, sc) : Mix(a, value(m), g);
    return SeenThrough(m, a, res);
}

// Finds the marker that ends the segment around a point, among the markers [first, end) that the
// walk down the ramp still looks at. Every edit sorts the markers, but a caller may write positions
// directly, so the order is proved before it is relied on. Among rising markers those at or above
// a point form a tail, found from the end in the step or two a walk usually needs; a search from
// the start would pass every lower marker again at every level, which on a long ramp costs more
// than all the rest of the evaluation.
class MarkerSearch {
public:
    explicit MarkerSearch(const RampMarker* first) : first_(first) {}

    // The first marker in [first, end) at or above x, in array order; end when there is none.
    const RampMarker* FirstAtOrAbove(const RampMarker* end, float x) const {
        const RampMarker* m = first_;
        while (m != end && !(m->position >= x)) ++m;
        return m;
    }

    // The same within [first, end) for an end no later than any asked for before.
    const RampMarker* FirstAtOrAboveWithin(const RampMarker* end, float x) {
        if (order_ == Order::Unknown) order_ = Rising(end) ? Order::Rising : Order::Unordered;
        if (order_ == Order::Unordered) return FirstAtOrAbove(end, x);
        const RampMarker* m = end;
        while (m != first_ && m[-1].position >= x) --m;
        return m;
    }

private:
    enum class Order { Unknown, Rising, Unordered };

    // No marker in [first, end) below the one before it; a position that is not a number breaks
    // the order, as it would the tail.
    bool Rising(const RampMarker* end) const {
        for (const RampMarker* m = first_; m + 1 < end; ++m)
            if (!(m->position <= m[1].position)) return false;
        return true;
    }

    const RampMarker* first_;
    Order order_ = Order::Unknown;
};

// EvaluateRamp over colours or perturbations, looking only at the markers [first, end). Each
// segment needs the value just left of its first marker, found the same way on the markers up to
// that one: the walk goes down segment by segment, always to an earlier marker so it ends whatever
// positions the markers hold, and then finishes the segments from the deepest up. A walk longer
// than the steps kept here goes on in a nested call.
template <class Value, class MarkerValue>
Value EvaluateSpan(const RampMarker* first, const RampMarker* end, float x, ShadeContext& sc,
                   const MarkerValue& value) {
    constexpr int KeptSteps = 16;
    SegmentStep steps[KeptSteps];
    SegmentStep* last = steps;  // one past the deepest step kept
    MarkerSearch search(first);
    x = ClampRampArgument(x);
    const RampMarker* m = search.FirstAtOrAbove(end, x);
    Value a;
    for (;;) {
        if (m == end) {
            a = value(end[-1]);
            break;
        }
        if (m == first || std::fabs(x - m->position) < MarkerHit) {
            a = value(*m);
            break;
        }
        if (last == steps + KeptSteps) [[unlikely]] {
            a = EvaluateSpan<Value>(first, end, x, sc, value);
            break;
        }
        const RampMarker* p = m - 1;
        *last++ = {m, (x - p->position) / (m->position - p->position)};
        // Left of a segment from the first marker that marker is all there is: wherever the clamp
        // puts the point, found or not, the value is that marker's.
        if (p == first) {
            a = value(*p);
            break;
        }
        x = ClampRampArgument(p->position - LeftOfMarker);
        end = m;
        m = search.FirstAtOrAboveWithin(end, x);
    }
    while (last != steps) a = FinishSegment(*--last, a, sc, value);
    return a;
}

}  // namespace

AColor GradientRamp::EvaluateRamp(float x, ShadeContext& sc) const {
    if (markers.empty()) return AColor(0.0f, 0.0f, 0.0f, 0.0f);
    return EvaluateSpan<AColor>(markers.data(), markers.data() + markers.size(), x, sc,
                                [&sc](const RampMarker& m) { return MarkerColor(m, sc); });
}

Point3 GradientRamp::EvaluateRampPerturb(float x, ShadeContext& sc, const Point3& dir) const {
    if (markers.empty()) return Point3(0.0f, 0.0f, 0.0f);
    return EvaluateSpan<Point3>(markers.data(), markers.data() + markers.size(), x, sc,
                                [&sc, &dir](const RampMarker& m) { return MarkerPerturb(m, sc, dir); });
}

AColor GradientRamp::SampleRampColor(float x) const {
    if (markers.empty()) return AColor(0.0f, 0.0f, 0.0f, 0.0f);
    size_t i = 0;
    while (i < markers.size() && !(markers[i].position > x)) ++i;
    if (i == markers.size()) return markers.back().baseColor;
    const RampMarker& m = markers[i];
    if (i == 0) return m.baseColor;

    const RampMarker& p = markers[i - 1];
    const float t = (x - p.position) / (m.position - p.position);
    const AColor a = SampleRampColor(p.position - LeftOfMarker);
    const AColor res = Mix(a, m.baseColor, SegmentGain(t, p, m));
    return SeenThrough(m, a, res);
}
