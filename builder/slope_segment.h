#pragma once
// One edge of a platform face with the exact geometry of its cut and fill slopes. Coordinates are
// grid coordinates in x and y (node (ix, iy) at (ix, iy)) and world units in z.
#include "matrix2.h"
#include "point2.h"
#include "point3.h"

class SlopeSegment {
public:
    Point3 start;
    Point3 end;
    float length = 0.0f;      // x-y length of end - start
    float cutFactor = 0.0f;   // e / sqrt(upRise^2 - e^2), e the edge's grade
    float fillFactor = 0.0f;  // e / sqrt(downRise^2 - e^2)
    float cutSpan = 0.0f;     // height change per unit of |u| across the cut band
    float fillSpan = 0.0f;
    float upRise = 0.0f;
    float downRise = 0.0f;
    Matrix2 frame;            // rows (-d.y, d.x), d; translation start
    Matrix2 inverse;          // p * inverse = (u, v): v along the edge, |u| * length off its line
    bool cutDegenerate = false;   // the cone of an end point replaces the band
    bool fillDegenerate = false;

    SlopeSegment(const Point3& s, const Point3& e, float down, float up);

    // Height of the cut surface (rising at upRise away from the edge) and of the fill surface
    // (falling at downRise) at p.
    float CutHeightAt(const Point2& p) const;
    float FillHeightAt(const Point2& p) const;
};
