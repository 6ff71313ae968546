/*
 * Implements the triangle-mesh object, whose save and load go through a single mesh chunk shared
 * by SaveMeshChunk and LoadMeshChunk. Conversion returns the object itself for a tri object, or
 * builds a new PolyObject from the mesh for a poly object.
 */
#include "tri_object.h"

#include "chunk_helpers.h"
#include "poly_object.h"

namespace {
constexpr USHORT kMeshChunk = 0x2500;
}

IOResult SaveMeshChunk(ISave* isave, const Mesh& mesh) {
    isave->BeginChunk(kMeshChunk);
    IOResult res = mesh.Save(isave);
    // EndChunk is called whatever Mesh::Save returned, so the chunk is closed before the result
    // goes back.
    isave->EndChunk();
    return res;
}

IOResult LoadMeshChunk(ILoad* iload, Mesh& mesh) {
    // Every mesh chunk found is handed to mesh.Load and other chunks are skipped; the load fails
    // as soon as one mesh load does.
    bool ok = ReadChunks(iload, [&](USHORT id) { return id != kMeshChunk || mesh.Load(iload) == IO_OK; });
    return ok ? IO_OK : IO_ERROR;
}

int TriObject::CanConvertToType(Class_ID id) { return id == triObjectClassID || id == polyObjectClassID; }

Object* TriObject::ConvertToType(TimeValue, Class_ID id) {
    if (id == triObjectClassID) return this;
    if (id != polyObjectClassID) return nullptr;
    // A new PolyObject is made on each call, while the tri case returns this itself.
    auto* poly = new PolyObject();
    poly->mm = MNMesh(mesh);
    return poly;
}

BOOL TriObject::PolygonCount(TimeValue, int& numFaces, int& numVerts) {
    numFaces = mesh.getNumFaces();
    numVerts = mesh.getNumVerts();
    return TRUE;
}

void TriObject::GetDeformBBox(TimeValue, Box3& box, Matrix3* tm, BOOL) { box = mesh.getBoundingBox(tm); }

ReferenceTarget* TriObject::Clone(RemapDir& remap) {
    auto* copy = new TriObject();
    copy->mesh = mesh;
    BaseClone(this, copy, remap);
    return copy;
}

IOResult TriObject::Save(ISave* isave) { return SaveMeshChunk(isave, mesh); }

IOResult TriObject::Load(ILoad* iload) { return LoadMeshChunk(iload, mesh); }
