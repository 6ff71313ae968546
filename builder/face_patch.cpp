#include "builder/face_patch.h"

#include "builder/vector_code.h"

namespace {

// Both single-precision constants on purpose: the first lies one unit in the last place below the
// single nearest to 1/3, the second is not 2/3, and stored heights depend on both.
constexpr float kEdgeFraction = 0.3333333f;
constexpr float kCentreFraction = 0.666666f;

// Height, on the plane through pi with normal ni, of the point the fraction k of the way from pi
// towards q; worked in extended precision so only the final rounding to single remains.
float TangentHeight(const Point3& pi, const Point3& ni, const Point3& q, float k) {
    using Wide = long double;
    const Wide along = (Wide(pi.x) - Wide(q.x)) * Wide(ni.x) + (Wide(pi.y) - Wide(q.y)) * Wide(ni.y);
    return static_cast<float>(Wide(pi.z) + Wide(k) * along / Wide(ni.z));
}

}  // namespace

void FacePatch::Init(Point3 p0, Point3 p1, Point3 p2, Point3 n0, Point3 n1, Point3 n2) {
    corner[0] = Point2(p0.x, p0.y);
    corner[1] = Point2(p1.x, p1.y);
    corner[2] = Point2(p2.x, p2.y);
    const Point3 cc = (p0 + p1 + p2) / 3.0f;
    z0 = p0.z;
    e01 = TangentHeight(p0, n0, p1, kEdgeFraction);
    e02 = TangentHeight(p0, n0, p2, kEdgeFraction);
    e10 = TangentHeight(p1, n1, p0, kEdgeFraction);
    const double centreSum = double(TangentHeight(p0, n0, cc, kCentreFraction)) +
                             double(TangentHeight(p1, n1, cc, kCentreFraction)) +
                             double(TangentHeight(p2, n2, cc, kCentreFraction));
    m = static_cast<float>(2.0 * centreSum);
    e20 = TangentHeight(p2, n2, p0, kEdgeFraction);
    z1 = p1.z;
    e12 = TangentHeight(p1, n1, p2, kEdgeFraction);
    e21 = TangentHeight(p2, n2, p1, kEdgeFraction);
    z2 = p2.z;
    for (float* e : {&e01, &e02, &e10, &e20, &e12, &e21}) *e *= 3.0f;
    frame.SetRow(0, corner[1] - corner[0]);
    frame.SetRow(1, corner[2] - corner[0]);
    frame.SetTrans(corner[0]);
    frame.Invert();
}

void FacePatch::Eval(Point2 p, float& height) const {
    float value;
    const bool inside = PatchHeight(*this, p, value);
    height = PickByMask(inside, value, height);
}

bool FacePatch::Contains(Point2 p) const {
    const Point2 uv = p * frame;
    // The sum stays unrounded, so a point a rounding step beyond the far edge is still outside.
    return uv.x >= 0.0f && uv.y >= 0.0f && double(uv.x) + double(uv.y) <= 1.0;
}

template <class BoxCornerIn>
bool FacePatch::OverlapsBoxWith(const FBox2& box, BoxCornerIn boxCornerIn) const {
    for (const Point2& c : corner)
        if (box.Contains(c)) return true;
    for (int k = 0; k < 4; ++k)
        if (boxCornerIn(k)) return true;
    const Point2 p1(box.pmin.x, box.pmax.y);
    const Point2 p2(box.pmax.x, box.pmin.y);
    return EdgeCrosses(p1, p2) || EdgeCrosses(box.pmin, box.pmax);
}

bool FacePatch::OverlapsBox(FBox2 box) const {
    const Point2 boxCorner[4] = {box.pmin, box.pmax, Point2(box.pmin.x, box.pmax.y), Point2(box.pmax.x, box.pmin.y)};
    return OverlapsBoxWith(box, [&](int k) { return Contains(boxCorner[k]); });
}

#if ORVALIS_VECTOR_EXTENSIONS && defined(__SSE2__)
namespace {

using vector_code::Quad;
using QuadMask = vector_code::QuadIndex;
using DoubleQuad = double __attribute__((vector_size(32)));

Quad Splat(float f) { return Quad{f, f, f, f}; }

// LineSide(p, q, a) in each lane, with the scalar's operations in the scalar's order.
Quad LineSides(Quad px, Quad py, Quad qx, Quad qy, Quad ax, Quad ay) {
    const Quad dx = qx - px, dy = qy - py;
    return (ax - px) * -dy + (ay - py) * dx;
}

QuadMask EitherSide(Quad sa, Quad sb) { return (sa <= Splat(0.0f)) == (sb > Splat(0.0f)); }

}  // namespace

// The quarters are the four lanes, lane 2i + j for quarter (j, i). Every test of the rule is pure,
// so all of them are worked out for all four quarters without a branch, each lane with the scalar
// operations of OverlapsBox, and a quarter overlaps when any test holds in its lane.
unsigned FacePatch::OverlapsQuarters(const float xs[3], const float ys[3]) const {
    const Quad xlo{xs[0], xs[1], xs[0], xs[1]}, xhi{xs[1], xs[2], xs[1], xs[2]};
    const Quad ylo{ys[0], ys[0], ys[1], ys[1]}, yhi{ys[1], ys[1], ys[2], ys[2]};
    QuadMask hit{0, 0, 0, 0};
    for (const Point2& c : corner) {
        const Quad cx = Splat(c.x), cy = Splat(c.y);
        hit |= (cx >= xlo) & (cx <= xhi) & (cy >= ylo) & (cy <= yhi);
    }
    // Contains for each quarter's corner, as p * frame.
    auto containsAt = [&](Quad px, Quad py) {
        const Quad u = px * Splat(frame.m[0][0]) + py * Splat(frame.m[1][0]) + Splat(frame.m[2][0]);
        const Quad v = px * Splat(frame.m[0][1]) + py * Splat(frame.m[1][1]) + Splat(frame.m[2][1]);
        const DoubleQuad sum = __builtin_convertvector(u, DoubleQuad) + __builtin_convertvector(v, DoubleQuad);
        const QuadMask within = __builtin_convertvector(sum <= DoubleQuad{1.0, 1.0, 1.0, 1.0}, QuadMask);
        return (u >= Splat(0.0f)) & (v >= Splat(0.0f)) & within;
    };
    hit |= containsAt(xlo, ylo) | containsAt(xhi, yhi) | containsAt(xlo, yhi) | containsAt(xhi, ylo);
    // EdgeCrosses(a, b) for each quarter's diagonal from a to b.
    auto edgesCross = [&](Quad ax, Quad ay, Quad bx, Quad by) {
        Quad side[3];
        for (int k = 0; k < 3; ++k) side[k] = LineSides(ax, ay, bx, by, Splat(corner[k].x), Splat(corner[k].y));
        QuadMask cross{0, 0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            const int k = (i + 1) % 3;
            const Quad pix = Splat(corner[i].x), piy = Splat(corner[i].y);
            const Quad pkx = Splat(corner[k].x), pky = Splat(corner[k].y);
            cross |= EitherSide(side[i], side[k]) &
                     EitherSide(LineSides(pix, piy, pkx, pky, ax, ay), LineSides(pix, piy, pkx, pky, bx, by));
        }
        return cross;
    };
    hit |= edgesCross(xlo, yhi, xhi, ylo) | edgesCross(xlo, ylo, xhi, yhi);
    unsigned mask = 0;
    for (int q = 0; q < 4; ++q)
        if (hit[q]) mask |= 1u << q;
    return mask;
}
#else
unsigned FacePatch::OverlapsQuarters(const float xs[3], const float ys[3]) const {
    // Neighbouring quarters share corners: each of the nine is tested once, when first needed.
    signed char inside[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    auto gridIn = [&](int gx, int gy) {
        signed char& known = inside[3 * gy + gx];
        if (known < 0) known = Contains(Point2(xs[gx], ys[gy])) ? 1 : 0;
        return known == 1;
    };
    unsigned mask = 0;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            FBox2 box;
            box.pmin = Point2(xs[j], ys[i]);
            box.pmax = Point2(xs[j + 1], ys[i + 1]);
            // Box corners in the order pmin, pmax, (min x, max y), (max x, min y).
            const int gx[4] = {j, j + 1, j, j + 1}, gy[4] = {i, i + 1, i + 1, i};
            if (OverlapsBoxWith(box, [&](int k) { return gridIn(gx[k], gy[k]); })) mask |= 1u << (2 * i + j);
        }
    }
    return mask;
}
#endif

bool FacePatch::EdgeCrosses(Point2 a, Point2 b) const {
    // A corner's side of the segment's line serves both edges that meet at it, and an edge whose
    // corners lie on one side needs no look at its own line.
    const float side[3] = {LineSide(a, b, corner[0]), LineSide(a, b, corner[1]), LineSide(a, b, corner[2])};
    for (int i = 0; i < 3; ++i) {
        const int k = (i + 1) % 3;
        if (OnEitherSide(side[i], side[k]) &&
            OnEitherSide(LineSide(corner[i], corner[k], a), LineSide(corner[i], corner[k], b)))
            return true;
    }
    return false;
}
