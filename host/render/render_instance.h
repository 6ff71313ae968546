#pragma once
// One node's evaluated mesh as the renderer sees it: the node's object converted to a triangle
// mesh at the render time, its vertices moved into world space, its normals worked out once before
// any worker thread reads them. The map channels stay as the object gave them.
#include <vector>
#include "inode.h"
#include "mesh.h"

class RenderInstance {
public:
    // False when the node's object cannot become a triangle mesh or has no face to hit.
    bool Build(INode* node, TimeValue t);

    INode* Node() const { return node; }
    const Mesh& WorldMesh() const { return mesh; }
    const Matrix3& ObjectToWorld() const { return objectToWorld; }
    const Matrix3& WorldToObject() const { return worldToObject; }
    // The box around the faces that can be hit.
    const Box3& Bounds() const { return bounds; }

    // The corners of a face that every worker may read: (0, 0, 0) stands in for a face whose
    // corners lie outside the vertex list or beyond the ray caster's range, so it can never be hit.
    void FaceCorners(int face, DWORD corners[3]) const;
    // The coordinates of a map channel at barycentric position bary of a face; the origin when the
    // channel is off or its face is broken.
    Point3 MapCoord(int channel, int face, const Point3& bary) const;
    // Unit normals in world space. The smoothed one blends the vertex normals, except on a face of
    // no smoothing group, which stays flat.
    Point3 FaceNormal(int face) const { return faceNormals[face]; }
    Point3 SmoothNormal(int face, const Point3& bary) const;

private:
    // Whether the face's corners are in the vertex list and within the ray caster's range.
    bool castable(int face) const;

    INode* node = nullptr;
    Mesh mesh;
    Matrix3 objectToWorld;
    Matrix3 worldToObject;
    Box3 bounds;
    std::vector<Point3> faceNormals;
    std::vector<Point3> vertexNormals;
};
