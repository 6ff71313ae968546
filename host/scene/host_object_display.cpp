// How the host's own shapes and meshes show in the viewports: their wires, in the node's colour.
#include "inode.h"
#include "spline_shape.h"
#include "tri_object.h"
#include "ui_colors.h"
#include "view_exp.h"

namespace {

// Passed to MakeHitRegion as the region's distance for every hit test in this file.
constexpr int pickDistance = 4;

// Draws in object space, in the selection colour when the node is selected; otherwise in its
// material's diffuse colour, which SetWireColor keeps equal to the wire colour.
GraphicsWindow* Prepare(TimeValue t, INode* inode, ViewExp* vpt) {
    GraphicsWindow* gw = vpt->getGW();
    gw->setTransform(inode->GetObjectTM(t));
    gw->setColor(LINE_COLOR, inode->Selected() ? GetUIColor(COLOR_SELECTION) : inode->Mtls()->Kd);
    return gw;
}

// Draws the wires through draw with the window in pick mode; logs the node when they are hit.
template <typename Draw>
int HitWires(TimeValue t, INode* inode, int type, int crossing, IPoint2* p, ViewExp* vpt, Draw draw) {
    GraphicsWindow* gw = vpt->getGW();
    HitRegion region;
    MakeHitRegion(region, type, crossing, pickDistance, p);
    gw->setHitRegion(&region);
    // The caller's render limits are kept and restored afterwards, so adding pick and wireframe
    // modes here does not change how the viewport draws next.
    DWORD saved = gw->getRndLimits();
    gw->setRndLimits(saved | GW_PICK | GW_WIREFRAME);
    // Clears any hit left by an earlier test, so only this draw can report one.
    gw->clearHitCode();
    gw->setTransform(inode->GetObjectTM(t));
    draw(gw);
    int hit = gw->checkHitCode();
    // Logs the node as a whole (no sub-object data) at the distance the window measured.
    if (hit) vpt->LogHit(inode, nullptr, gw->getHitDistance(), 0);
    gw->clearHitCode();
    gw->setRndLimits(saved);
    return hit ? 1 : 0;
}

// All eight corners are transformed and joined, because a rotated box needs every corner for its
// axis-aligned bounds; an empty box stays empty instead of having its corners transformed.
Box3 WorldBox(const Box3& local, const Matrix3& tm) {
    Box3 box;
    if (local.IsEmpty()) return box;
    for (int i = 0; i < 8; ++i)
        box += local[i] * tm;
    return box;
}

// Covers every point of every line in object space; a shape with no lines leaves the box as
// constructed.
Box3 ShapeBox(const PolyShape& shape) {
    Box3 box;
    for (int i = 0; i < shape.numLines; ++i)
        for (int k = 0; k < shape.lines[i].numPts; ++k) box += shape.lines[i].pts[k].p;
    return box;
}

}  // namespace

int SplineShape::Display(TimeValue t, INode* inode, ViewExp* vpt, int) {
    shape.Render(Prepare(t, inode, vpt), inode->Mtls(), nullptr, COMP_ALL, inode->NumMtls());
    return 0;
}

int SplineShape::HitTest(TimeValue t, INode* inode, int type, int crossing, int, IPoint2* p, ViewExp* vpt) {
    return HitWires(t, inode, type, crossing, p, vpt, [&](GraphicsWindow* gw) {
        shape.Render(gw, inode->Mtls(), nullptr, COMP_ALL, inode->NumMtls());
    });
}

void SplineShape::GetWorldBoundBox(TimeValue t, INode* inode, ViewExp*, Box3& box) {
    box = WorldBox(ShapeBox(shape), inode->GetObjectTM(t));
}

int TriObject::Display(TimeValue t, INode* inode, ViewExp* vpt, int) {
    mesh.render(Prepare(t, inode, vpt), inode->Mtls(), nullptr, COMP_ALL, inode->NumMtls());
    return 0;
}

int TriObject::HitTest(TimeValue t, INode* inode, int type, int crossing, int, IPoint2* p, ViewExp* vpt) {
    return HitWires(t, inode, type, crossing, p, vpt, [&](GraphicsWindow* gw) {
        mesh.render(gw, inode->Mtls(), nullptr, COMP_ALL, inode->NumMtls());
    });
}

void TriObject::GetWorldBoundBox(TimeValue t, INode* inode, ViewExp*, Box3& box) {
    // A mesh with no vertices gives an empty box without asking the mesh for its bounds.
    box = mesh.getNumVerts() ? WorldBox(mesh.getBoundingBox(), inode->GetObjectTM(t)) : Box3();
}
