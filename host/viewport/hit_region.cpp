/*
 * Builds a hit region from a viewport hit type and its corner points.
 */
#include "hit_region.h"
#include <algorithm>

void MakeHitRegion(HitRegion& hr, int type, int crossing, int epsi, IPoint2* p) {
    hr.crossing = crossing;
    hr.epsilon = epsi;
    if (type == HITTYPE_BOX) {
        hr.type = RECT_RGN;
        // The corners are ordered, so left is never past right and top never below bottom,
        // whichever way the box was dragged.
        hr.left = std::min(p[0].x, p[1].x);
        hr.right = std::max(p[0].x, p[1].x);
        hr.top = std::min(p[0].y, p[1].y);
        hr.bottom = std::max(p[0].y, p[1].y);
        return;
    }
    hr.type = POINT_RGN;
    hr.pt = p[0];
}
