#pragma once
// Where a hit test looks: a point with a pick distance, or a box, in window pixels.
#include "host_types.h"
#include "ipoint2.h"

constexpr int POINT_RGN = 0x0001;
constexpr int RECT_RGN = 0x0002;

// Hit types a viewport passes to an object's hit test.
constexpr int HITTYPE_POINT = 1;
constexpr int HITTYPE_BOX = 2;

struct HitRegion {
    int type = POINT_RGN;
    // Crossing: touching the box is a hit; otherwise (window) the whole item must lie inside it.
    int crossing = 1;
    int epsilon = 0;
    IPoint2 pt;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A box hit type takes the box from the two corners; every other type looks at the point.
void MakeHitRegion(HitRegion& hr, int type, int crossing, int epsi, IPoint2* p);
