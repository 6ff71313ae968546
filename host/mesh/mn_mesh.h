#pragma once
// The host's poly mesh: vertices, edges and faces that know their neighbours, map channels with
// their own faces, and per-component flags. The stand-in's faces are the triangles AddTri brings
// in; FillInMesh completes the edge topology, OutToTri writes a triangle mesh back.
#include <vector>
#include "mesh.h"
#include "mn_index_list.h"

// Component flags. Bits 16 and above are free for the caller's own marks.
constexpr DWORD MN_SEL = 1 << 0;
constexpr DWORD MN_DEAD = 1 << 1;
constexpr DWORD MN_TARG = 1 << 2;
constexpr DWORD MN_EDGE_INVIS = 1 << 8;  // edges: drawn by no face
constexpr DWORD MN_USER = 1 << 16;

// Selection levels, as PropegateComponentFlags takes them.
constexpr int MNM_SL_OBJECT = 0;
constexpr int MNM_SL_VERTEX = 1;
constexpr int MNM_SL_EDGE = 2;
constexpr int MNM_SL_FACE = 3;

class UVWMapper;

class FlagUser {
public:
    DWORD flags = 0;

    bool GetFlag(DWORD fl) const { return (flags & fl) != 0; }
    void SetFlag(DWORD fl, bool on = true) { on ? flags |= fl : flags &= ~fl; }
    void ClearFlag(DWORD fl) { flags &= ~fl; }
    void ClearAllFlags() { flags = 0; }
};

class MNVert : public FlagUser {
public:
    Point3 p;
};

// An edge runs from v1 to v2 in the direction face f1 walks it; f2 walks it the other way, or
// is -1 on an open edge.
class MNEdge : public FlagUser {
public:
    int v1 = -1, v2 = -1;
    int f1 = -1, f2 = -1;

    int OtherVert(int v) const { return v == v1 ? v2 : v1; }
    int OtherFace(int f) const { return f == f1 ? f2 : f1; }
};

// A face: corner j sits at vertex vtx[j]; side j runs from corner j to corner j + 1 along edge
// edg[j] (filled in by FillInMesh). Bit j of visedg and edgsel holds side j's visibility and
// selection as the triangle mesh gave them.
class MNFace : public FlagUser {
public:
    int deg = 0;
    MNIndexList vtx;
    MNIndexList edg;
    DWORD visedg = 0;
    DWORD edgsel = 0;
    DWORD smGroup = 0;
    MtlID material = 0;
};

class MNMapFace {
public:
    int deg = 0;
    MNIndexList tv;
};

// One map channel: its vertices and one face per poly face. An unused channel carries MN_DEAD.
class MNMap : public FlagUser {
public:
    std::vector<UVVert> v;
    std::vector<MNMapFace> f;

    int VNum() const { return static_cast<int>(v.size()); }
    int FNum() const { return static_cast<int>(f.size()); }
    UVVert& V(int i) { return v[i]; }
    MNMapFace* F(int i) { return &f[i]; }
};

class MNMesh : public FlagUser {
public:
    MNMesh() = default;
    explicit MNMesh(const Mesh& from);

    // Both empty the mesh: no vertices, edges, faces or map channels.
    void Init();
    void Clear();

    int VNum() const { return static_cast<int>(verts.size()); }
    int ENum() const { return static_cast<int>(edges.size()); }
    int FNum() const { return static_cast<int>(faces.size()); }
    MNVert* V(int i) { return &verts[i]; }
    MNEdge* E(int i) { return &edges[i]; }
    MNFace* F(int i) { return &faces[i]; }
    Point3& P(int i) { return verts[i].p; }

    int MNum() const { return static_cast<int>(maps.size()); }
    // Sets the number of map channels; new ones start unused.
    void SetMapNum(int n);
    MNMap* M(int mp) { return &maps[mp]; }
    // Starts channel mp afresh: one map vertex per vertex (white on channel 0, the vertex's
    // position on the others) and map faces that mirror the faces.
    void InitMap(int mp);
    void ClearMap(int mp);

    // Appends the mesh's vertices, triangles and map channels with their selections: vertex and
    // face selection become MN_SEL, each side's edge selection and visibility go into edgsel and
    // visedg. The edges are made by FillInMesh.
    void AddTri(const Mesh& from);
    // Builds the edges from the faces: two faces that walk the same two vertices in opposite
    // directions share an edge; any other side gets an open edge of its own. An edge is MN_SEL
    // when a side selects it, MN_EDGE_INVIS when no side shows it.
    void FillInMesh();
    // Cuts the mesh along the edges carrying any of the flag bits: each such edge between two
    // faces becomes two open edges, and a vertex whose faces the cut separates is copied once per
    // separated group. True when something was cut.
    bool SplitFlaggedEdges(DWORD flag = MN_SEL);
    // Writes the live faces into the mesh as triangles, replacing its vertices, faces, maps and
    // selections (MN_SEL of vertices, faces and edges); dead vertices are left out.
    void OutToTri(Mesh& tmesh);

    // The face's normal; the sum of its fan triangles' cross products unless normalised.
    Point3 GetFaceNormal(int face, bool normalize = false);
    // Gives the map vertices at the corners of flagged vertices the colour.
    void SetVertColor(UVVert colour, int mp = 0, DWORD flag = MN_SEL);
    // Sets (or clears) flTo on every component of level slTo whose related components of level
    // slFrom (itself on the same level) carry a bit of flFrom: any of them, or all of them with
    // ampersand. Returns how many components changed.
    int PropegateComponentFlags(int slTo, DWORD flTo, int slFrom, DWORD flFrom, bool ampersand = false,
                                bool set = true);
    // Gives channel `channel` the mapper's coordinates at the corners of every live face, or only
    // of the selected faces with useSel (the others keep theirs); a channel not in use is
    // initialised first.
    void ApplyMapper(const UVWMapper& mapper, int channel = 1, BOOL useSel = FALSE);
    // The stand-in keeps no normals or boxes between calls, so there is nothing to drop.
    void InvalidateGeomCache() {}
    void InvalidateTopoCache() {}

private:
    bool filledIn = false;
    std::vector<MNVert> verts;
    std::vector<MNEdge> edges;
    std::vector<MNFace> faces;
    std::vector<MNMap> maps;
};
