/*
 * Render copies each line's positions into a plain array, skips any line the damage check rejects,
 * and draws the rest as one polyline each, closed when the line is.
 */
#include "damage_rect.h"
#include "graphics_window.h"
#include "poly_shape.h"

void PolyShape::Render(GraphicsWindow* gw, Material*, RECT* rp, int, int) {
    for (int i = 0; i < numLines; ++i) {
        PolyLine& line = lines[i];
        std::vector<Point3> points(line.numPts);
        for (int k = 0; k < line.numPts; ++k) points[k] = line.pts[k].p;
        if (OutsideDamage(*gw, rp, points.data(), line.numPts)) continue;
        gw->polyline(line.numPts, points.data(), nullptr, line.IsClosed(), nullptr);
    }
}
