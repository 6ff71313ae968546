/*
 * Builds a triangle mesh's edge list by handing every face's three sides to PairFaceSides, with
 * one MEdge for each edge it returns. MEdge then answers visibility and selection queries by
 * finding which side of each neighbouring face the edge is. MeshTempData builds this list on the
 * first AdjEList call and reuses it until Invalidate drops it.
 */
#include "mesh_adjacency.h"

#include "edge_pairing.h"

int MEdge::EdgeIndex(const Face* faces, int side) const {
    if (f[side] == UNDEFINED) return -1;
    const Face& face = faces[f[side]];
    for (int j = 0; j < 3; ++j) {
        DWORD a = face.v[j], b = face.v[(j + 1) % 3];
        // Either direction matches, because the second face walks a shared edge the other way
        // round.
        if ((a == v[0] && b == v[1]) || (a == v[1] && b == v[0])) return j;
    }
    return -1;
}

BOOL MEdge::Visible(const Face* faces) const {
    for (int side = 0; side < 2; ++side) {
        int j = EdgeIndex(faces, side);
        if (j >= 0 && faces[f[side]].getEdgeVis(j)) return TRUE;
    }
    return FALSE;
}

BOOL MEdge::Selected(const Face* faces, const BitArray& esel) const {
    for (int side = 0; side < 2; ++side) {
        int j = EdgeIndex(faces, side);
        if (j < 0) continue;
        // Edge selection bits run three per face, so side 2 of face 4 is bit 14; a bit past the
        // array's end counts as unselected.
        int bit = 3 * static_cast<int>(f[side]) + j;
        if (bit < esel.GetSize() && esel[bit]) return TRUE;
    }
    return FALSE;
}

AdjEdgeList::AdjEdgeList(const Mesh& mesh) {
    std::vector<FaceSide> sides;
    sides.reserve(3 * static_cast<std::size_t>(mesh.numFaces));
    for (int f = 0; f < mesh.numFaces; ++f)
        for (int j = 0; j < 3; ++j)
            sides.push_back({int(mesh.faces[f].v[j]), int(mesh.faces[f].v[(j + 1) % 3]), f, j});
    std::vector<int> sideEdge;
    for (const PairedEdge& p : PairFaceSides(sides, mesh.numVerts, false, sideEdge)) {
        MEdge& e = edges.emplace_back();
        e.v[0] = p.v0;
        e.v[1] = p.v1;
        e.f[0] = p.f0;
        // A negative second face from the pairing means an open edge, stored as UNDEFINED.
        e.f[1] = p.f1 < 0 ? UNDEFINED : DWORD(p.f1);
    }
}

AdjEdgeList* MeshTempData::AdjEList() {
    if (!adjEdges) adjEdges = std::make_unique<AdjEdgeList>(*mesh);
    return adjEdges.get();
}
