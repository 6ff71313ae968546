/*
 * MapPoint maps planarly: a transformed point (0.25, -0.5) with utile 2 and vtile 1 gives u 1.5, v
 * 0.
 */
#include "uvw_mapper.h"

UVWMapper::UVWMapper(int t, const Matrix3& m, int c, float ut, float vt, float wt, int uf, int vf, int wf)
    : type(t), cap(c), utile(ut), vtile(vt), wtile(wt), uflip(uf), vflip(vf), wflip(wf), tm(m) {}

UVVert UVWMapper::MapPoint(const Point3& p) const {
    Point3 q = p * tm;
    float u = (uflip ? -q.x : q.x) + 0.5f;
    float v = (vflip ? -q.y : q.y) + 0.5f;
    return UVVert(u * utile, v * vtile, 0.0f);
}
