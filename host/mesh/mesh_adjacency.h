#pragma once
// A triangle mesh's edges with the faces on each side, as the host derives them on demand.
#include <memory>
#include <vector>
#include "mesh.h"

constexpr DWORD UNDEFINED = 0xFFFFFFFF;

// An edge between vertices v[0] and v[1] (in the order face f[0] walks them); f[1] is UNDEFINED
// on an open edge.
class MEdge {
public:
    DWORD f[2] = {UNDEFINED, UNDEFINED};
    DWORD v[2] = {UNDEFINED, UNDEFINED};

    // The edge's index (0 to 2) within face f[side], or -1 when that side has no face.
    int EdgeIndex(const Face* faces, int side) const;
    // Shown by either face.
    BOOL Visible(const Face* faces) const;
    // Selected in the edge selection (bit 3 × face + edge) on either face.
    BOOL Selected(const Face* faces, const BitArray& esel) const;
};

// Every edge of the mesh once, in order of the first face that uses it; faces that share two
// vertices share the edge whichever way they walk it.
class AdjEdgeList {
public:
    explicit AdjEdgeList(const Mesh& mesh);
    std::vector<MEdge> edges;
};

// Derived data of one mesh, built on first request and kept until Invalidate.
class MeshTempData {
public:
    explicit MeshTempData(Mesh* m) : mesh(m) {}
    AdjEdgeList* AdjEList();
    void Invalidate(DWORD) { adjEdges.reset(); }

private:
    Mesh* mesh;
    std::unique_ptr<AdjEdgeList> adjEdges;
};
