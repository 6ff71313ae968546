#pragma once
// One mesh face as a smooth cubic patch over its barycentric coordinates (w, u, v): corner heights,
// edge control heights on the corner tangent planes a third of the way along each edge (stored
// times 3) and a centre value, so that neighbouring patches agree along a shared edge.
#include <bit>
#include <cstdint>

#include "builder/grid_helpers.h"
#include "matrix2.h"
#include "point2.h"
#include "point3.h"

class FacePatch {
public:
    Point2 corner[3];
    float z0 = 0.0f;
    float e01 = 0.0f;
    float e02 = 0.0f;
    float e10 = 0.0f;
    float m = 0.0f;
    float e20 = 0.0f;
    float z1 = 0.0f;
    float e12 = 0.0f;
    float e21 = 0.0f;
    float z2 = 0.0f;
    // Maps a point to its barycentric (u, v):
    // p = corner 0 + u (corner 1 - corner 0) + v (corner 2 - corner 0).
    Matrix2 frame;

    // p0..p2 are the face's corners 0..2, n0..n2 their vertex normals (any length, z not zero).
    void Init(Point3 p0, Point3 p1, Point3 p2, Point3 n0, Point3 n1, Point3 n2);
    // Writes the patch height at p when p lies in the face, edges included; otherwise nothing.
    void Eval(Point2 p, float& height) const;
    bool Contains(Point2 p) const;
    bool OverlapsBox(FBox2 box) const;
    // OverlapsBox for the four quarters of a box at once, as bit 2i + j for the quarter from
    // (xs[j], ys[i]) to (xs[j + 1], ys[i + 1]).
    unsigned OverlapsQuarters(const float xs[3], const float ys[3]) const;

private:
    // Whether one of the face's edges crosses segment a-b, as SegmentsCross2D finds it.
    bool EdgeCrosses(Point2 a, Point2 b) const;
    // OverlapsBox with the test of box corner k (pmin, pmax, (min x, max y), (max x, min y)) handed in.
    template <class BoxCornerIn>
    bool OverlapsBoxWith(const FBox2& box, BoxCornerIn boxCornerIn) const;
};

// The height at p of the patch whose frame and control heights patch holds under FacePatch's names,
// worked out wherever p lies; true when p lies in the face, edges included.
template <class Patch>
inline bool PatchHeight(const Patch& patch, Point2 p, float& value) {
    const Point2 uv = p * patch.frame;
    const float u = uv.x;
    const float v = uv.y;
    // One rounding of the whole difference, not one a step.
    const float w = static_cast<float>(1.0 - double(u) - double(v));
    value = w * w * (patch.z0 * w + patch.e01 * u + patch.e02 * v) +
            u * u * (patch.z1 * u + patch.e10 * w + patch.e12 * v) +
            v * v * (patch.z2 * v + patch.e21 * u + patch.e20 * w) + patch.m * u * v * w;
    return !((u < 0.0f) | (v < 0.0f) | (w < 0.0f));
}

// pick ? value : kept, by a mask, as the compiler would turn the choice into a branch: a query
// tries several faces, and a guess about each would hold the processor up until the face's data
// arrives, where it could go on to the next query instead.
inline float PickByMask(bool pick, float value, float kept) {
    const std::uint32_t take = 0u - std::uint32_t(pick);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(value) & take) |
                                (std::bit_cast<std::uint32_t>(kept) & ~take));
}
