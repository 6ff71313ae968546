#include <gtest/gtest.h>

#include "host/mesh_fixtures.h"
#include "mesh.h"
#include "mesh_adjacency.h"
#include "uvw_mapper.h"

using namespace mesh_fixtures;

namespace {

// Source and target differ in every part, so each part shows whether it was copied.
Mesh CopySource() {
    Mesh m = Grid(2);
    AddPlanarMap(m, 1, 3.0f);
    m.setMapSupport(0);
    m.mapVerts(0)[0] = UVVert(0.25f, 0.5f, 0.75f);
    m.vertSel.Set(1);
    m.faceSel.Set(0);  // face 0 exists in the target too, so the bit survives
    m.edgeSel.Set(3);
    m.selLevel = MESH_FACE;
    return m;
}

TEST(MeshDeepCopy, CopiesTheChannelsTheMaskNames) {
    struct Case {
        const char* name;
        ChannelMask mask;
        bool geom, topo, texmap, vertcolor, select, selLevel;
    };
    const Case cases[] = {
        {"all channels, as the terrain's conversion asks", 0x23FF, true, true, true, true, true, true},
        {"geometry only", GEOM_CHANNEL, true, false, false, false, false, false},
        {"topology only", TOPO_CHANNEL, false, true, false, false, false, false},
        {"texture maps without vertex colours", TEXMAP_CHANNEL, false, false, true, false, false, false},
        {"vertex colours without texture maps", VERTCOLOR_CHANNEL, false, false, false, true, false, false},
        {"selections and their level", SELECT_CHANNEL | SUBSEL_TYPE_CHANNEL, false, false, false, false, true, true},
    };
    const Mesh source = CopySource();
    const Mesh original = OneTriangle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh target = original;
        target.DeepCopy(&source, c.mask);
        const Mesh& geom = c.geom ? source : original;
        const Mesh& topo = c.topo ? source : original;
        ASSERT_EQ(target.numVerts, geom.numVerts);
        EXPECT_EQ(target.verts[target.numVerts - 1], geom.verts[geom.numVerts - 1]);
        ASSERT_EQ(target.numFaces, topo.numFaces);
        EXPECT_EQ(target.faces[target.numFaces - 1], topo.faces[topo.numFaces - 1]);
        EXPECT_EQ(bool(target.mapSupport(1)), c.texmap);
        EXPECT_EQ(bool(target.mapSupport(0)), c.vertcolor);
        if (c.vertcolor) {
            EXPECT_EQ(target.mapVerts(0)[0], UVVert(0.25f, 0.5f, 0.75f));
        }
        EXPECT_EQ(target.selLevel, c.selLevel ? source.selLevel : original.selLevel);
        EXPECT_EQ(target.faceSel.NumberSet(), c.select ? 1 : 0);
        // Whatever was copied, the dependent sizes follow the counts the target ends with.
        EXPECT_EQ(target.vertSel.GetSize(), target.numVerts);
        EXPECT_EQ(target.faceSel.GetSize(), target.numFaces);
        EXPECT_GE(target.edgeSel.GetSize(), 3 * target.numFaces);
        for (int mp = 0; mp < target.getNumMaps(); ++mp) {
            if (!target.mapSupport(mp)) continue;
            EXPECT_EQ(target.Map(mp).fnum, target.numFaces) << "channel " << mp;
        }
    }
}

// Deleting faces keeps each surviving face's map face and selection bits with it.
TEST(MeshEdit, DeleteFaceSetAndIsoVertsKeepEverythingInStep) {
    Mesh m = Grid(2);  // 9 vertices, 8 faces
    AddPlanarMap(m, 1, 1.0f);
    m.faceSel.Set(7);
    m.edgeSel.Set(3 * 7 + 2);
    m.vertSel.Set(8);
    BitArray del(8);
    del.Set(0);
    del.Set(1);  // the lower left square: vertex 0 is used by no other face
    BitArray iso;
    m.DeleteFaceSet(del, &iso);
    ASSERT_EQ(m.numFaces, 6);
    EXPECT_EQ(iso.NumberSet(), 1);
    EXPECT_TRUE(iso[0]);
    EXPECT_TRUE(m.faceSel[5]);
    EXPECT_TRUE(m.edgeSel[3 * 5 + 2]);
    EXPECT_EQ(m.edgeSel.NumberSet(), 1);
    ASSERT_EQ(m.Map(1).fnum, 6);
    EXPECT_EQ(m.mapFaces(1)[5], (TVFace{{4, 8, 7}}));

    m.DeleteIsoVerts();
    ASSERT_EQ(m.numVerts, 8);
    EXPECT_EQ(m.verts[0], Point3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(m.vertSel[7]) << "the selected top right vertex moved down by one";
    EXPECT_EQ(m.faces[5].v[0], 3u) << "old vertex 4";
    EXPECT_EQ(m.faces[5].v[1], 7u) << "old vertex 8";
}

TEST(MeshAdjacency, EdgesKnowTheirFacesVisibilityAndSelection) {
    Mesh m = Grid(1);  // two faces sharing the diagonal 0-3
    m.faces[1].setEdgeVisFlags(0, 1, 1);  // face 1 hides its side of the diagonal
    m.edgeSel.Set(3 * 1 + 0);              // and selects it
    MeshTempData temp(&m);
    const auto& edges = temp.AdjEList()->edges;
    ASSERT_EQ(edges.size(), 5u);
    int shared = 0;
    for (const MEdge& e : edges) {
        if (e.f[1] == UNDEFINED) continue;
        ++shared;
        EXPECT_EQ(std::min(e.v[0], e.v[1]), 0u);
        EXPECT_EQ(std::max(e.v[0], e.v[1]), 3u);
        EXPECT_TRUE(e.Visible(m.faces)) << "face 0 still shows it";
        EXPECT_TRUE(e.Selected(m.faces, m.edgeSel));
    }
    EXPECT_EQ(shared, 1);
    m.faces[0].setEdgeVis(2, 0);
    for (const MEdge& e : edges) {
        if (e.f[1] == UNDEFINED) continue;
        EXPECT_FALSE(e.Visible(m.faces)) << "hidden on both sides";
    }
}

TEST(MeshGeometry, NormalsAndBoundingBox) {
    Mesh m = Tetrahedron();
    // Face 0 (0, 2, 1) lies in z = 0 and faces down, out of the solid.
    EXPECT_EQ(m.getFaceNormal(0), Point3(0.0f, 0.0f, -1.0f));
    // The corner at the origin sees three axis faces: its normal points away along (-1,-1,-1).
    Point3 n = m.getNormal(0);
    EXPECT_NEAR(n.x, -0.57735f, 1e-5f);
    EXPECT_NEAR(n.y, -0.57735f, 1e-5f);
    EXPECT_NEAR(n.z, -0.57735f, 1e-5f);

    Box3 box = m.getBoundingBox();
    EXPECT_EQ(box.pmin, Point3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(box.pmax, Point3(1.0f, 1.0f, 1.0f));
    m.setVert(3, 0.0f, 0.0f, 5.0f);
    m.InvalidateGeomCache();
    EXPECT_EQ(m.getBoundingBox().pmax.z, 5.0f) << "a moved vertex is seen after the cache is dropped";
    Matrix3 tm = TransMatrix(Point3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(m.getBoundingBox(&tm).pmin.x, 10.0f);
}

}  // namespace

namespace {

// The planar mapper: x and y through the transform, moved by a half, times the tiles.
TEST(MeshMapping, PlanarMapperOnEveryFace) {
    Mesh m = Grid(2);
    UVWMapper mapper(MAP_PLANAR, ScaleMatrix(Point3(0.5f, 0.5f, 1.0f)), 1, 2.0f, 1.0f, 1.0f);
    m.ApplyMapper(mapper, 3);
    ASSERT_TRUE(m.mapSupport(3));
    ASSERT_EQ(m.Map(3).fnum, m.numFaces);
    for (int f = 0; f < m.numFaces; ++f)
        for (int j = 0; j < 3; ++j) {
            const Point3& p = m.verts[m.faces[f].v[j]];
            UVVert uvw = m.mapVerts(3)[m.mapFaces(3)[f].t[j]];
            EXPECT_EQ(uvw, UVVert((p.x * 0.5f + 0.5f) * 2.0f, p.y * 0.5f + 0.5f, 0.0f)) << "face " << f << " corner " << j;
        }
    EXPECT_EQ(m.Map(3).vnum, m.numVerts) << "corners at one vertex share a map vertex";
}

}  // namespace
