/*
 * Row-vector affine maths: a point maps as x·row0 + y·row1 + z·row2 + row3, and A*B applies A
 * first, then B. The rotation builders follow that convention, e.g. RotateZMatrix at 90° sends
 * (1,0,0) to (0,1,0).
 */
#include "matrix3.h"

#include <cmath>

bool Matrix3::operator==(const Matrix3& m) const {
    for (int i = 0; i < 4; ++i)
        if (!(rows[i] == m.rows[i])) return false;
    return true;
}

Point3 operator*(const Point3& p, const Matrix3& m) {
    return m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
}

Point3 Matrix3::VectorTransform(const Point3& v) const { return rows[0] * v.x + rows[1] * v.y + rows[2] * v.z; }

Matrix3 Matrix3::operator*(const Matrix3& m) const {
    Matrix3 r;
    // Rows 0-2 are directions, so m's translation must not reach them; row 3 is a point and takes
    // the full transform, which adds m's translation.
    for (int i = 0; i < 3; ++i) r.rows[i] = m.VectorTransform(rows[i]);
    r.rows[3] = rows[3] * m;
    return r;
}

void Matrix3::Scale(const Point3& s, BOOL trans) {
    // The old translation is kept aside: a translation of (2,0,0) scaled by 3 stays (2,0,0)
    // without trans and becomes (6,0,0) with it.
    const Point3 t = rows[3];
    *this = *this * ScaleMatrix(s);
    if (!trans) rows[3] = t;
}

void Matrix3::RotateZ(float angle) { *this = *this * RotateZMatrix(angle); }

Matrix3 RotateXMatrix(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return Matrix3({1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}, {0.0f, 0.0f, 0.0f});
}

Matrix3 RotateYMatrix(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return Matrix3({c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}, {0.0f, 0.0f, 0.0f});
}

Matrix3 RotateZMatrix(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return Matrix3({c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
}

Matrix3 TransMatrix(const Point3& p) {
    Matrix3 m;
    m.SetTrans(p);
    return m;
}

Matrix3 ScaleMatrix(const Point3& s) {
    return Matrix3({s.x, 0.0f, 0.0f}, {0.0f, s.y, 0.0f}, {0.0f, 0.0f, s.z}, {0.0f, 0.0f, 0.0f});
}

Matrix3 Inverse(const Matrix3& m) {
    const Point3 &a = m[0], &b = m[1], &c = m[2];
    // Rows of the adjugate of the 3x3 part, by cross products of its rows.
    Point3 bc = b ^ c, ca = c ^ a, ab = a ^ b;
    // The triple product a·(b×c) is the determinant; only an exact zero returns the identity.
    double det = static_cast<double>(a % bc);
    if (det == 0.0) return Matrix3();
    float inv = static_cast<float>(1.0 / det);
    // The inverse's columns are bc, ca, ab scaled; stored by rows that means a transpose.
    Matrix3 r({bc.x * inv, ca.x * inv, ab.x * inv}, {bc.y * inv, ca.y * inv, ab.y * inv},
              {bc.z * inv, ca.z * inv, ab.z * inv}, {0.0f, 0.0f, 0.0f});
    // The inverse's translation is −t passed through the inverted 3x3 part, so p * m * r gives
    // back p.
    r.SetTrans(-r.VectorTransform(m.GetTrans()));
    return r;
}
