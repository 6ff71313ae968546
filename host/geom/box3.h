#pragma once
// An axis-aligned box; empty while its minimum lies above its maximum.
#include <algorithm>
#include "matrix3.h"

class Box3 {
public:
    Point3 pmin{1e30f, 1e30f, 1e30f};
    Point3 pmax{-1e30f, -1e30f, -1e30f};

    Box3() = default;
    Box3(const Point3& lo, const Point3& hi) : pmin(lo), pmax(hi) {}

    void Init() { *this = Box3(); }
    bool IsEmpty() const { return pmin.x > pmax.x || pmin.y > pmax.y || pmin.z > pmax.z; }
    Point3 Min() const { return pmin; }
    Point3 Max() const { return pmax; }
    Point3 Center() const { return (pmin + pmax) * 0.5f; }
    // Corner i (0 to 7): bit 0 picks the x of pmax, bit 1 its y, bit 2 its z.
    Point3 operator[](int i) const {
        return {i & 1 ? pmax.x : pmin.x, i & 2 ? pmax.y : pmin.y, i & 4 ? pmax.z : pmin.z};
    }
    Point3 Width() const { return IsEmpty() ? Point3() : pmax - pmin; }

    Box3& operator+=(const Point3& p) {
        pmin = {std::min(pmin.x, p.x), std::min(pmin.y, p.y), std::min(pmin.z, p.z)};
        pmax = {std::max(pmax.x, p.x), std::max(pmax.y, p.y), std::max(pmax.z, p.z)};
        return *this;
    }
    Box3& operator+=(const Box3& b) {
        if (b.IsEmpty()) return *this;
        *this += b.pmin;
        return *this += b.pmax;
    }
    bool Contains(const Point3& p) const {
        return p.x >= pmin.x && p.x <= pmax.x && p.y >= pmin.y && p.y <= pmax.y && p.z >= pmin.z && p.z <= pmax.z;
    }
    // The box around this one's eight corners after the transform.
    Box3 operator*(const Matrix3& m) const {
        Box3 out;
        if (IsEmpty()) return out;
        for (int i = 0; i < 8; ++i)
            out += Point3(i & 1 ? pmax.x : pmin.x, i & 2 ? pmax.y : pmin.y, i & 4 ? pmax.z : pmin.z) * m;
        return out;
    }
};
