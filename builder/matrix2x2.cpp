#include "builder/matrix2x2.h"

Matrix2x2 Matrix2x2::Transpose() const {
    return Matrix2x2(Point2(r0.x, r1.x), Point2(r0.y, r1.y));
}

Matrix2x2 Matrix2x2::Inverse() const {
    // The reciprocal of the determinant is rounded once and then scales both rows.
    const float g = 1.0f / (r0.x * r1.y - r0.y * r1.x);
    return Matrix2x2(Point2(r1.y, -r0.y) * g, Point2(-r1.x, r0.x) * g);
}

Point2 RowCombine(const Matrix2x2& m, float x, float y) {
    return m.r0 * x + m.r1 * y;
}

Point2 operator*(const Point2& v, const Matrix2x2& m) {
    return RowCombine(m, v.x, v.y);
}

Point2 operator*(const Matrix2x2& m, const Point2& v) {
    return RowCombine(m, v.x, v.y);
}
