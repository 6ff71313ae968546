/*
 * Smooths triangle labels by majority over edge neighbours. Triangles are visited in index order
 * and changed in place, so each one sees the labels already smoothed before it in the same pass.
 */
#include "builder/surface_builder.h"

int SurfaceBuilder::LabelAcrossEdge(int p, int q) const {
    const MesherPoint& point = points[p];
    for (int i = 0; i < point.incidentCount; ++i) {
        const MesherTriangle& t = triangles[point.incident[i]];
        // The triangle across edge p to q runs that edge the other way, q to p, so q comes just
        // before p in it; only p's listed incident triangles are searched.
        if (t.PrevCorner(p) == q) return t.label;
    }
    return 0;
}

void SurfaceBuilder::SmoothTriangleLabel(int triangle) {
    MesherTriangle& t = triangles[triangle];
    const int la = LabelAcrossEdge(t.a, t.b);
    const int lb = LabelAcrossEdge(t.b, t.c);
    const int lc = LabelAcrossEdge(t.c, t.a);
    // Two neighbours that agree outvote the triangle's own label; a missing neighbour (0) never wins.
    int l = 0;
    if (la == lb || la == lc) {
        l = la;
    } else if (lb == lc) {
        l = lb;
    }
    if (l > 0) t.label = l;
}

void SurfaceBuilder::SmoothLabels() {
    for (int t = 0; t < triangleCount; ++t) SmoothTriangleLabel(t);
}
