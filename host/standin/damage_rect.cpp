/*
 * Tests whether projected points all lie beyond one side of a damage rectangle.
 */
#include "damage_rect.h"

bool OutsideDamage(const GraphicsWindow& gw, const RECT* rect, const Point3* points, int count) {
    if (!rect || count < 1) return false;
    bool left = true, right = true, above = true, below = true;
    for (int i = 0; i < count; ++i) {
        Point3 s;
        if (!gw.Project(points[i], s)) return false;
        left = left && s.x < rect->left;
        right = right && s.x >= rect->right;
        above = above && s.y < rect->top;
        below = below && s.y >= rect->bottom;
    }
    // A side holds only if every point is past it; points spread across the rectangle clear all
    // four.
    return left || right || above || below;
}
