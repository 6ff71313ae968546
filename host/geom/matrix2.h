#pragma once
// A 2-D affine transform: two rows for the linear part and a translation row. A point maps as a
// row vector, p * M = p.x * row 0 + p.y * row 1 + row 2.
#include "point2.h"

class Matrix2 {
public:
    float m[3][2] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}};

    Matrix2() = default;

    void IdentityMatrix() { *this = Matrix2(); }
    void SetRow(int i, const Point2& p) { m[i][0] = p.x; m[i][1] = p.y; }
    Point2 GetRow(int i) const { return Point2(m[i][0], m[i][1]); }
    void SetTrans(const Point2& p) { SetRow(2, p); }
    Point2 GetTrans() const { return GetRow(2); }

    // Inverts in place; a singular linear part leaves the matrix unchanged.
    void Invert() {
        const float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
        if (det == 0.0f) return;
        const float g = 1.0f / det;
        Matrix2 r;
        r.m[0][0] = m[1][1] * g;
        r.m[0][1] = -m[0][1] * g;
        r.m[1][0] = -m[1][0] * g;
        r.m[1][1] = m[0][0] * g;
        r.m[2][0] = -(m[2][0] * r.m[0][0] + m[2][1] * r.m[1][0]);
        r.m[2][1] = -(m[2][0] * r.m[0][1] + m[2][1] * r.m[1][1]);
        *this = r;
    }
};

inline Point2 operator*(const Point2& p, const Matrix2& a) {
    return Point2(p.x * a.m[0][0] + p.y * a.m[1][0] + a.m[2][0], p.x * a.m[0][1] + p.y * a.m[1][1] + a.m[2][1]);
}
inline Matrix2 Inverse(const Matrix2& a) {
    Matrix2 r = a;
    r.Invert();
    return r;
}
