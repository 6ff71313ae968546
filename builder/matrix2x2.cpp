#include "builder/matrix2x2.h"

Matrix2x2 Matrix2x2::Inverse() const {
    // The reciprocal of the determinant is rounded once and then scales both rows.
    const float g = 1.0f / (r0.x * r1.y - r0.y * r1.x);
    return Matrix2x2(Point2(r1.y, -r0.y) * g, Point2(-r1.x, r0.x) * g);
}
