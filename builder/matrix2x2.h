#pragma once
// A 2 x 2 matrix of two rows. A row vector v maps to v.M = v.x * r0 + v.y * r1; a metric maps a
// direction of the mesher's unit space to a world-space edge vector (r0 is the image of (1, 0),
// r1 the image of (0, 1)). The products are inline: the metric stage makes several per grid node.
#include "point2.h"

class Matrix2x2 {
public:
    Point2 r0;
    Point2 r1;

    constexpr Matrix2x2() = default;
    constexpr Matrix2x2(const Point2& row0, const Point2& row1) : r0(row0), r1(row1) {}

    // Rows (r0.x, r1.x) and (r0.y, r1.y).
    constexpr Matrix2x2 Transpose() const { return Matrix2x2(Point2(r0.x, r1.x), Point2(r0.y, r1.y)); }
    // The inverse; the caller passes an invertible matrix (a zero determinant is not tested).
    Matrix2x2 Inverse() const;
};

// x * r0 + y * r1.
constexpr Point2 RowCombine(const Matrix2x2& m, float x, float y) { return m.r0 * x + m.r1 * y; }
// The row-vector product v.M, offered in both operand orders.
constexpr Point2 operator*(const Point2& v, const Matrix2x2& m) { return RowCombine(m, v.x, v.y); }
constexpr Point2 operator*(const Matrix2x2& m, const Point2& v) { return RowCombine(m, v.x, v.y); }
