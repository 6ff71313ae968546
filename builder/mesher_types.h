#pragma once
// Records of the advancing-front mesher. Both are plain data, copied bitwise when their arrays grow.
#include "point2.h"

class MesherPoint {
public:
    static constexpr int kIncidentSlots = 32;

    Point2 position;
    int incident[kIncidentSlots] = {};  // triangles using the point, in registration order
    int incidentCount = 0;
    bool active = true;                 // on the front and not yet grown around
    float distance = 0.0f;              // |position - centre|

    MesherPoint() = default;
    explicit MesherPoint(Point2 p);

    void AddIncident(int triangle);
};

class MesherTriangle {
public:
    int a = 0;  // corners in counter-clockwise order
    int b = 0;
    int c = 0;
    int label = 0;  // 1-based material ID

    MesherTriangle() = default;
    MesherTriangle(int pa, int pb, int pc, int lab);

    // The corner before / after p in the cycle a -> b -> c -> a; -1 when p is not a corner.
    int PrevCorner(int p) const;
    int NextCorner(int p) const;
    // The first of a, b, c (in this order) equal to oldCorner becomes newCorner.
    void ReplaceCorner(int oldCorner, int newCorner);
};
