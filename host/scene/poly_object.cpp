/*
 * Converts a poly object to itself or to a triangle object, counts its live elements, and clones
 * it, saves it and loads it through its triangle mesh.
 */
#include "poly_object.h"

#include "tri_object.h"

int PolyObject::CanConvertToType(Class_ID id) { return id == polyObjectClassID || id == triObjectClassID; }

Object* PolyObject::ConvertToType(TimeValue, Class_ID id) {
    // Returns itself, so callers must not delete the result.
    if (id == polyObjectClassID) return this;
    if (id != triObjectClassID) return nullptr;
    auto* tri = new TriObject();
    mm.OutToTri(tri->mesh);
    return tri;
}

BOOL PolyObject::PolygonCount(TimeValue, int& numFaces, int& numVerts) {
    numFaces = numVerts = 0;
    // Elements flagged dead are still stored but are left out of the counts.
    for (int f = 0; f < mm.FNum(); ++f) numFaces += !mm.F(f)->GetFlag(MN_DEAD);
    for (int v = 0; v < mm.VNum(); ++v) numVerts += !mm.V(v)->GetFlag(MN_DEAD);
    return TRUE;
}

ReferenceTarget* PolyObject::Clone(RemapDir& remap) {
    auto* copy = new PolyObject();
    copy->mm = mm;
    BaseClone(this, copy, remap);
    return copy;
}

IOResult PolyObject::Save(ISave* isave) {
    Mesh tri;
    mm.OutToTri(tri);
    return SaveMeshChunk(isave, tri);
}

IOResult PolyObject::Load(ILoad* iload) {
    Mesh tri;
    IOResult res = LoadMeshChunk(iload, tri);
    // The poly mesh is rebuilt from the loaded triangles even if loading failed.
    mm = MNMesh(tri);
    return res;
}
