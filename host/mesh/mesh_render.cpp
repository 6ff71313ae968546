/*
 * Draws a triangle mesh into a graphics window and hit-tests it against a region. Render fills
 * faces in their material colours when flat shading is on, and draws visible edges as segments
 * when wireframe is on. It skips any face whose corners lie outside the damage rectangle. Select
 * draws the same edges or triangles against the hit region and reports whether anything was hit.
 */
#include "damage_rect.h"
#include "graphics_window.h"
#include "mesh.h"

namespace {

// The three corners of face f.
void Corners(Mesh& mesh, int f, Point3* out) {
    for (int k = 0; k < 3; ++k) out[k] = mesh.verts[mesh.faces[f].v[k]];
}

// Every visible edge of face f as a segment.
void Edges(GraphicsWindow* gw, Mesh& mesh, int f) {
    Point3 c[3];
    Corners(mesh, f, c);
    for (int e = 0; e < 3; ++e) {
        if (!mesh.faces[f].getEdgeVis(e)) continue;
        Point3 pair[2] = {c[e], c[(e + 1) % 3]};
        gw->segment(pair, 1);
    }
}

}  // namespace

void Mesh::render(GraphicsWindow* gw, Material* ma, RECT* rp, int, int numMat, InterfaceServer*) {
    const auto needed = [&](int f) {
        Point3 c[3];
        Corners(*this, f, c);
        return !OutsideDamage(*gw, rp, c, 3);
    };
    DWORD limits = gw->getRndLimits();
    if ((limits & GW_FLAT) && ma && numMat > 0) {
        // The window's fill colour is kept and restored afterwards, so the per-face material
        // colours do not leak into later drawing.
        Point3 keep = gw->getColor(FILL_COLOR);
        for (int f = 0; f < numFaces; ++f) {
            if (!needed(f)) continue;
            // The material ID wraps around the material count; for example, ID 5 with 3 materials
            // uses ma[2].
            gw->setColor(FILL_COLOR, ma[faces[f].getMatID() % numMat].Kd);
            Point3 c[3];
            Corners(*this, f, c);
            gw->triangle(c, nullptr);
        }
        gw->setColor(FILL_COLOR, keep);
    }
    if (limits & GW_WIREFRAME) {
        gw->startSegments();
        for (int f = 0; f < numFaces; ++f)
            if (needed(f)) Edges(gw, *this, f);
        gw->endSegments();
    }
}

BOOL Mesh::select(GraphicsWindow* gw, Material*, HitRegion* hr, int abortOnHit, int) {
    gw->setHitRegion(hr);
    // Hit-testing follows the display mode: visible edges in wireframe, whole triangles otherwise.
    bool edges = (gw->getRndLimits() & GW_WIREFRAME) != 0;
    for (int f = 0; f < numFaces; ++f) {
        if (edges) {
            Edges(gw, *this, f);
        } else {
            Point3 c[3];
            Corners(*this, f, c);
            gw->triangle(c, nullptr);
        }
        // With abortOnHit, the loop stops at the first face that registers a hit; otherwise every
        // face is tested.
        if (abortOnHit && gw->checkHitCode()) break;
    }
    return gw->checkHitCode() ? TRUE : FALSE;
}
