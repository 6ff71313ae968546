#include <new>
#include <utility>

#include "builder/surface_builder.h"
#include "core_interface.h"
#include "inode.h"
#include "terrain/land_object.h"
#include "terrain/map_and_index.h"
#include "terrain/uvw_mapping.h"

void LandObject::GenerateSurface() {
    ULONG handle = 0;
    NotifyDependents(FOREVER, reinterpret_cast<PartID>(&handle), REFMSG_GET_NODE_HANDLE);
    INode* node = GetCOREInterface()->GetINodeByHandle(handle);
    // Everything is built aside and taken in whole at the end: a build that fails, or runs out of
    // memory anywhere on the way, leaves the terrain exactly as it was.
    try {
        SurfaceBuilder surfaceBuilder;
        if (!surfaceBuilder.Build(pblock)) return;
        Matrix3 tm;
        tm.IdentityMatrix();
        if (node) tm = node->GetObjectTM(0);
        surfaceBuilder.CollectInserts(pblock);
        Mesh built;
        surfaceBuilder.BuildMesh(built, tm);
        // The index is built from a copy of the vertices and faces while the mapping rewrites the mesh.
        Mesh geometry;
        geometry.DeepCopy(&built, GEOM_CHANNEL | TOPO_CHANNEL);
        PolyShape lines;
        MeshFaceIndex index;
        MapAndIndexSurface(built, geometry, pblock, tm, lines, index);
        surfaceBuilder.Clear();
        TakeSurface(built, lines, index);
    } catch (const std::bad_alloc&) {
    }
}

void LandObject::BuildUVWOutlines() {
    INode* node = FindOwnNode();
    const Matrix3 tm = node ? node->GetObjectTM(0) : Matrix3();
    try {
        PolyShape lines;
        BuildStripOutlines(pblock, tm, lines);
        outlines = std::move(lines);
    } catch (const std::bad_alloc&) {
    }
}

void LandObject::UpdateUVWMapping(TimeValue t) {
    INode* node = FindOwnNode();
    const Matrix3 tm = node ? node->GetObjectTM(t) : Matrix3();
    try {
        Mesh mapped = mesh;
        PolyShape lines;
        MeshFaceIndex index;
        MapAndIndexSurface(mapped, mesh, pblock, tm, lines, index);
        TakeSurface(mapped, lines, index);
    } catch (const std::bad_alloc&) {
    }
}

INode* LandObject::FindOwnNode() {
    Interface* ip = editInterface ? editInterface : GetCOREInterface();
    return FindNodeForObject(ip->GetRootNode(), this);
}

bool LandObject::TakeSurface(Mesh& newMesh, PolyShape& newOutlines, MeshFaceIndex& index) {
    if (!index.Built()) return false;
    mesh = std::move(newMesh);
    outlines = std::move(newOutlines);
    faceIndex = std::move(index);
    return true;
}
