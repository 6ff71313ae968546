#pragma once
// Small meshes for the host geometry tests, each chosen for one way topology code goes wrong.
#include "mesh.h"

namespace mesh_fixtures {

inline void SetTri(Mesh& m, int f, int a, int b, int c, MtlID id = 0) {
    m.faces[f].setVerts(a, b, c);
    m.faces[f].setEdgeVisFlags(1, 1, 1);
    m.faces[f].setSmGroup(1);
    m.faces[f].setMatID(id);
}

// One face: every edge open.
inline Mesh OneTriangle() {
    Mesh m;
    m.setNumVerts(3);
    m.setVert(0, 0.0f, 0.0f, 0.0f);
    m.setVert(1, 1.0f, 0.0f, 0.0f);
    m.setVert(2, 0.0f, 1.0f, 0.0f);
    m.setNumFaces(1);
    SetTri(m, 0, 0, 1, 2);
    return m;
}

// A grid of n × n unit squares in the xy plane, each split along its diagonal from its lower
// left corner into faces 2k (lower right) and 2k + 1 (upper left); material ID = column.
//   (n+1) × (n+1) vertices, vertex index = row × (n + 1) + column.
inline Mesh Grid(int n) {
    Mesh m;
    m.setNumVerts((n + 1) * (n + 1));
    for (int r = 0; r <= n; ++r)
        for (int c = 0; c <= n; ++c) m.setVert(r * (n + 1) + c, float(c), float(r), 0.0f);
    m.setNumFaces(2 * n * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            int k = r * n + c, v0 = r * (n + 1) + c, v1 = v0 + 1, v2 = v0 + n + 2, v3 = v0 + n + 1;
            SetTri(m, 2 * k, v0, v1, v2, MtlID(c));
            SetTri(m, 2 * k + 1, v0, v2, v3, MtlID(c));
        }
    return m;
}

// A closed surface: every edge has two faces.
inline Mesh Tetrahedron() {
    Mesh m;
    m.setNumVerts(4);
    m.setVert(0, 0.0f, 0.0f, 0.0f);
    m.setVert(1, 1.0f, 0.0f, 0.0f);
    m.setVert(2, 0.0f, 1.0f, 0.0f);
    m.setVert(3, 0.0f, 0.0f, 1.0f);
    m.setNumFaces(4);
    SetTri(m, 0, 0, 2, 1);
    SetTri(m, 1, 0, 1, 3);
    SetTri(m, 2, 1, 2, 3);
    SetTri(m, 3, 2, 0, 3);
    return m;
}

// Gives channel mp one map vertex per vertex (its x, y scaled) and faces mirroring the faces.
inline void AddPlanarMap(Mesh& m, int mp, float scale) {
    m.setMapSupport(mp);
    m.setNumMapVerts(mp, m.numVerts);
    for (int v = 0; v < m.numVerts; ++v) m.mapVerts(mp)[v] = UVVert(m.verts[v].x * scale, m.verts[v].y * scale, 0.0f);
    for (int f = 0; f < m.numFaces; ++f) m.mapFaces(mp)[f].setTVerts(m.faces[f].v[0], m.faces[f].v[1], m.faces[f].v[2]);
}

}  // namespace mesh_fixtures

// Everything a mesh holds, compared part by part so a failure names the part.
#include <gtest/gtest.h>

namespace mesh_fixtures {

inline void ExpectSameMesh(const Mesh& a, const Mesh& b) {
    ASSERT_EQ(a.numVerts, b.numVerts);
    ASSERT_EQ(a.numFaces, b.numFaces);
    for (int v = 0; v < a.numVerts; ++v) EXPECT_EQ(a.verts[v], b.verts[v]) << "vertex " << v;
    for (int f = 0; f < a.numFaces; ++f) EXPECT_EQ(a.faces[f], b.faces[f]) << "face " << f;
    ASSERT_EQ(a.getNumMaps(), b.getNumMaps());
    for (int mp = 0; mp < a.getNumMaps(); ++mp) {
        ASSERT_EQ(a.mapSupport(mp), b.mapSupport(mp)) << "channel " << mp;
        if (!a.mapSupport(mp)) continue;
        const MeshMap &ma = a.Map(mp), &mb = b.Map(mp);
        ASSERT_EQ(ma.vnum, mb.vnum) << "channel " << mp;
        ASSERT_EQ(ma.fnum, mb.fnum) << "channel " << mp;
        for (int i = 0; i < ma.vnum; ++i) EXPECT_EQ(ma.tv[i], mb.tv[i]) << "channel " << mp << " vertex " << i;
        for (int i = 0; i < ma.fnum; ++i) EXPECT_EQ(ma.tf[i], mb.tf[i]) << "channel " << mp << " face " << i;
    }
    EXPECT_EQ(a.vertSel, b.vertSel);
    EXPECT_EQ(a.faceSel, b.faceSel);
    EXPECT_EQ(a.edgeSel, b.edgeSel);
    EXPECT_EQ(a.selLevel, b.selLevel);
}

}  // namespace mesh_fixtures
