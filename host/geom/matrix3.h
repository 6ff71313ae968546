#pragma once
// An affine transform of three rows and a translation row, applied to row vectors: p * M.
#include "point3.h"
#include <windows.h>

class Matrix3 {
public:
    Matrix3() = default;  // identity
    explicit Matrix3(int identity) { if (!identity) Zero(); }
    Matrix3(const Point3& r0, const Point3& r1, const Point3& r2, const Point3& r3) : rows{r0, r1, r2, r3} {}

    const Point3& GetRow(int i) const { return rows[i]; }
    void SetRow(int i, const Point3& p) { rows[i] = p; }
    Point3 GetTrans() const { return rows[3]; }
    void SetTrans(const Point3& p) { rows[3] = p; }
    Point3& operator[](int i) { return rows[i]; }
    const Point3& operator[](int i) const { return rows[i]; }

    void IdentityMatrix() { *this = Matrix3(); }
    void Zero() { rows[0] = rows[1] = rows[2] = rows[3] = Point3(); }
    bool IsIdentity() const { return *this == Matrix3(); }
    bool operator==(const Matrix3& m) const;

    // This transform followed by m.
    Matrix3 operator*(const Matrix3& m) const;
    Matrix3& operator*=(const Matrix3& m) { return *this = *this * m; }

    void Translate(const Point3& p) { rows[3] += p; }
    // Scales the rows; the translation row only with trans.
    void Scale(const Point3& s, BOOL trans = FALSE);
    void RotateZ(float angle);
    // Transforms a direction: the rotation and scale part only.
    Point3 VectorTransform(const Point3& v) const;

private:
    Point3 rows[4] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}};
};

Point3 operator*(const Point3& p, const Matrix3& m);
// The inverse transform; a singular matrix yields the identity.
Matrix3 Inverse(const Matrix3& m);
Matrix3 RotateXMatrix(float angle);
Matrix3 RotateYMatrix(float angle);
Matrix3 RotateZMatrix(float angle);
Matrix3 TransMatrix(const Point3& p);
Matrix3 ScaleMatrix(const Point3& s);
