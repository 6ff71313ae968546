/*
 * Prepares one node's mesh for casting and shading: Build copies the evaluated triangle mesh,
 * moves it into world space, and fills the bounds and normal caches that the lookups read;
 * castable decides which faces the ray caster sees, and FaceCorners, MapCoord and SmoothNormal
 * guard against indices the mesh does not back.
 */
#include "render_instance.h"

#include "ray_range.h"
#include "tri_object.h"

bool RenderInstance::Build(INode* n, TimeValue t) {
    node = n;
    Object* object = node->EvalWorldState(t).obj;
    if (!object || !object->CanConvertToType(triObjectClassID)) return false;
    Object* converted = object->ConvertToType(t, triObjectClassID);
    if (!converted) return false;
    // Copied into the member before the converted object is deleted below.
    mesh = static_cast<TriObject*>(converted)->GetMesh();
    // Only an object the conversion made is deleted; the node's own object stays.
    if (converted != object) converted->DeleteThis();
    if (mesh.getNumFaces() == 0 || mesh.getNumVerts() == 0) return false;

    objectToWorld = node->GetObjectTM(t);
    worldToObject = Inverse(objectToWorld);
    for (int v = 0; v < mesh.getNumVerts(); ++v) mesh.verts[v] = mesh.verts[v] * objectToWorld;
    // The vertices moved, so geometry cached in object space is cleared before the normals are
    // built.
    mesh.InvalidateGeomCache();
    mesh.buildNormals();
    // The box of what rays can hit: a face beyond the ray caster's range is not seen, so a camera
    // framing the meshes frames what shows.
    bounds.Init();
    // Only castable faces grow the box; a vertex used by no castable face adds nothing.
    for (int f = 0; f < mesh.getNumFaces(); ++f)
        if (castable(f))
            for (DWORD c : mesh.faces[f].v) bounds += mesh.verts[c];
    faceNormals.resize(mesh.getNumFaces());
    vertexNormals.resize(mesh.getNumVerts());
    // Cached once so worker threads only read plain vectors.
    for (int f = 0; f < mesh.getNumFaces(); ++f) faceNormals[f] = mesh.getFaceNormal(f);
    for (int v = 0; v < mesh.getNumVerts(); ++v) vertexNormals[v] = mesh.getNormal(v);
    return true;
}

bool RenderInstance::castable(int face) const {
    const Face& f = mesh.faces[face];
    const auto count = static_cast<DWORD>(mesh.getNumVerts());
    for (DWORD c : f.v)
        if (c >= count || !InRayRange(mesh.verts[c])) return false;
    return true;
}

void RenderInstance::FaceCorners(int face, DWORD corners[3]) const {
    const bool valid = castable(face);
    for (int i = 0; i < 3; ++i) corners[i] = valid ? mesh.faces[face].v[i] : 0;
}

Point3 RenderInstance::MapCoord(int channel, int face, const Point3& bary) const {
    if (!mesh.mapSupport(channel)) return Point3();
    const MeshMap& map = mesh.Map(channel);
    // Each failed lookup gives the origin: a face past the map's face count or, below, a map
    // vertex index past its vertex count.
    if (face >= map.fnum) return Point3();
    const TVFace& tf = map.tf[face];
    Point3 uvw;
    for (int i = 0; i < 3; ++i) {
        if (tf.t[i] >= static_cast<DWORD>(map.vnum)) return Point3();
        uvw += map.tv[tf.t[i]] * bary[i];
    }
    return uvw;
}

Point3 RenderInstance::SmoothNormal(int face, const Point3& bary) const {
    DWORD corners[3];
    FaceCorners(face, corners);
    // An uncastable face's corners are 0, so its blend reads vertex 0, which Build ensures exists.
    if (mesh.faces[face].getSmGroup() == 0) return faceNormals[face];
    Point3 n;
    for (int i = 0; i < 3; ++i) n += vertexNormals[corners[i]] * bary[i];
    // Opposing vertex normals can cancel to zero; the flat normal is used then.
    return n.LengthSquared() > 0.0f ? Normalize(n) : faceNormals[face];
}
