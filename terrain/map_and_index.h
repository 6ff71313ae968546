#pragma once
// The last steps of a generation on a freshly written terrain mesh: its mappings and normals, and
// its face index.
#include "matrix3.h"

class IParamBlock2;
class Mesh;
class MeshFaceIndex;
class PolyShape;

// Lays the mappings (ApplyUVWMapping) and the normals on mesh and builds index for it. The index
// reads only vertices and faces, which the mapping writes back as they were, so it is built from
// geometry -- a mesh with the same vertices and faces that nothing else touches meanwhile -- on a
// thread of its own while this thread maps; when no thread can be had, here afterwards. Throws
// std::bad_alloc when memory runs short.
void MapAndIndexSurface(Mesh& mesh, Mesh& geometry, IParamBlock2* block, const Matrix3& terrainTM,
                        PolyShape& outlines, MeshFaceIndex& index);
