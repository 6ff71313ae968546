#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include "host/mesh_fixtures.h"
#include "mn_mesh.h"
#include "uvw_mapper.h"

using namespace mesh_fixtures;

namespace {

// Every edge must be walked v1 -> v2 by f1 and v2 -> v1 by f2, and every face side must name an
// edge over its own two vertices.
void ExpectConsistentTopology(MNMesh& mn) {
    auto walks = [&](int f, int a, int b) {
        MNFace* face = mn.F(f);
        for (int j = 0; j < face->deg; ++j)
            if (face->vtx[j] == a && face->vtx[(j + 1) % face->deg] == b) return true;
        return false;
    };
    for (int e = 0; e < mn.ENum(); ++e) {
        MNEdge* edge = mn.E(e);
        ASSERT_GE(edge->f1, 0) << "edge " << e;
        EXPECT_TRUE(walks(edge->f1, edge->v1, edge->v2)) << "edge " << e;
        if (edge->f2 < 0) continue;
        EXPECT_TRUE(walks(edge->f2, edge->v2, edge->v1)) << "edge " << e;
    }
    for (int f = 0; f < mn.FNum(); ++f) {
        MNFace* face = mn.F(f);
        for (int j = 0; j < face->deg; ++j) {
            MNEdge* edge = mn.E(face->edg[j]);
            std::set<int> ends{edge->v1, edge->v2}, side{face->vtx[j], face->vtx[(j + 1) % face->deg]};
            EXPECT_EQ(ends, side) << "face " << f << " side " << j;
        }
    }
}

int OpenEdges(MNMesh& mn) {
    int open = 0;
    for (int e = 0; e < mn.ENum(); ++e) open += mn.E(e)->f2 < 0;
    return open;
}

TEST(MNMeshTopology, FillInMeshFindsSharedEdges) {
    struct Case {
        const char* name;
        Mesh mesh;
        int edges, open;
    };
    const Case cases[] = {
        {"one triangle", OneTriangle(), 3, 3},
        {"two triangles sharing a diagonal", Grid(1), 5, 4},
        {"closed tetrahedron", Tetrahedron(), 6, 0},
        // 3x3 squares: 3*4 horizontal + 4*3 vertical + 9 diagonals; the rim has 12.
        {"grid of 18 triangles", Grid(3), 33, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MNMesh mn;
        mn.Init();
        mn.Clear();
        mn.AddTri(c.mesh);
        mn.FillInMesh();
        EXPECT_EQ(mn.ENum(), c.edges);
        EXPECT_EQ(OpenEdges(mn), c.open);
        ExpectConsistentTopology(mn);
    }
}

// A face walked the wrong way cannot share an edge with its neighbour: both sides stay open.
TEST(MNMeshTopology, FlippedNeighbourGetsItsOwnEdge) {
    Mesh m = Grid(1);
    m.faces[1].setVerts(0, 2, 3);  // was (0, 3, 2)
    MNMesh mn(m);
    EXPECT_EQ(mn.ENum(), 6);
    EXPECT_EQ(OpenEdges(mn), 6);
    ExpectConsistentTopology(mn);
}

TEST(MNMeshTopology, OutToTriGivesBackTheMesh) {
    Mesh m = Grid(2);
    AddPlanarMap(m, 1, 0.5f);
    m.setMapSupport(0);
    m.faces[3].setSmGroup(4);
    m.faces[6].setEdgeVisFlags(1, 1, 0);
    m.faces[7].setEdgeVisFlags(0, 1, 1);  // the diagonal 4-8 of faces 6 and 7: hidden on both sides
    m.vertSel.Set(4);
    m.faceSel.Set(2);
    MNMesh mn(m);
    Mesh out = Grid(1);
    mn.OutToTri(out);
    ExpectSameMesh(out, m);
}

// Edge selection belongs to the edge: selecting one face's side selects the neighbour's too.
TEST(MNMeshTopology, EdgeSelectionIsSharedAndVisibilityNeedsBothSides) {
    Mesh m = Grid(1);
    m.edgeSel.Set(3 * 0 + 2);             // face 0's side (2 -> 0), the diagonal
    m.faces[1].setEdgeVisFlags(0, 1, 1);  // face 1 hides the diagonal; face 0 still shows it
    MNMesh mn(m);
    int selected = 0;
    for (int e = 0; e < mn.ENum(); ++e) {
        selected += mn.E(e)->GetFlag(MN_SEL);
        EXPECT_FALSE(mn.E(e)->GetFlag(MN_EDGE_INVIS)) << "edge " << e;
    }
    EXPECT_EQ(selected, 1);
    Mesh out;
    mn.OutToTri(out);
    EXPECT_TRUE(out.edgeSel[3 * 0 + 2]);
    EXPECT_TRUE(out.edgeSel[3 * 1 + 0]);
    EXPECT_TRUE(out.faces[1].getEdgeVis(0));
}

TEST(MNMeshSplit, CutsAlongFlaggedEdges) {
    struct Case {
        const char* name;
        Mesh mesh;
        std::vector<std::pair<int, int>> cut;  // vertex pairs whose edges carry MN_SEL
        int verts, edges, open;
    };
    const Case cases[] = {
        // The diagonal of one square: its ends have no other link, so both are copied.
        {"diagonal of a square", Grid(1), {{0, 3}}, 6, 6, 6},
        // The middle column line of a 2x2 grid (vertices 1, 4, 7): two halves, three copies.
        {"line across a grid", Grid(2), {{1, 4}, {4, 7}}, 12, 18, 12},
        // One edge between two inner vertices of a 3x3 grid: its ends stay joined around it,
        // only the edge opens.
        {"slit inside a grid", Grid(3), {{5, 6}}, 16, 34, 14},
        {"nothing flagged", Grid(2), {}, 9, 16, 8},
        // Only the first square's diagonal: the grid corner at vertex 0 has no other link.
        {"diagonal at a grid corner", Grid(2), {{0, 4}}, 10, 17, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MNMesh mn(c.mesh);
        for (int e = 0; e < mn.ENum(); ++e)
            for (auto [a, b] : c.cut)
                if ((mn.E(e)->v1 == a && mn.E(e)->v2 == b) || (mn.E(e)->v1 == b && mn.E(e)->v2 == a)) mn.E(e)->SetFlag(MN_SEL);
        EXPECT_EQ(mn.SplitFlaggedEdges(MN_SEL), !c.cut.empty());
        EXPECT_EQ(mn.VNum(), c.verts);
        EXPECT_EQ(mn.ENum(), c.edges);
        EXPECT_EQ(OpenEdges(mn), c.open);
        ExpectConsistentTopology(mn);
        int flagged = 0;
        for (int e = 0; e < mn.ENum(); ++e) flagged += mn.E(e)->GetFlag(MN_SEL);
        EXPECT_EQ(flagged, 2 * static_cast<int>(c.cut.size())) << "both halves of a cut edge keep the flag";
        Mesh out;
        mn.OutToTri(out);
        EXPECT_EQ(out.numVerts, c.verts);
        EXPECT_EQ(out.numFaces, c.mesh.numFaces);
    }
}

// The builder's path: the mesh's edge selection is the flag that cuts.
TEST(MNMeshSplit, MeshEdgeSelectionCutsTheTriangleMesh) {
    Mesh m = Grid(2);
    // Select the sides over the middle column line (1-4 and 4-7) on one face each.
    m.edgeSel.SetSize(3 * m.numFaces + 3);  // as the builder sizes it
    m.edgeSel.Set(3 * 0 + 1);              // face 0 (0,1,4): side 1 -> 4
    m.edgeSel.Set(3 * 4 + 1);              // face 4 (3,4,7): side 4 -> 7
    MNMesh mn;
    mn.AddTri(m);
    mn.FillInMesh();
    ASSERT_TRUE(mn.SplitFlaggedEdges(1));
    mn.OutToTri(m);
    ASSERT_EQ(m.numVerts, 12);
    // No vertex is used both left of the cut (faces of column 0) and right of it (column 1).
    std::set<DWORD> left, right;
    for (int f = 0; f < m.numFaces; ++f)
        for (DWORD v : m.faces[f].v) (m.faces[f].getMatID() == 0 ? left : right).insert(v);
    for (DWORD v : left) EXPECT_EQ(right.count(v), 0u) << "vertex " << v;
}

TEST(MNMeshFlags, PropagatesBetweenLevels) {
    MNMesh mn(Grid(1));  // faces 0 (0,1,3) and 1 (0,3,2)
    const DWORD taken = 1 << 25;
    mn.F(1)->SetFlag(taken);
    EXPECT_EQ(mn.PropegateComponentFlags(MNM_SL_FACE, MN_SEL, MNM_SL_FACE, taken, false, true), 1);
    EXPECT_FALSE(mn.F(0)->GetFlag(MN_SEL));
    EXPECT_TRUE(mn.F(1)->GetFlag(MN_SEL));

    mn.V(0)->SetFlag(MN_TARG);
    mn.V(3)->SetFlag(MN_TARG);
    // Any flagged corner: both faces touch 0 and 3. All corners flagged: neither face.
    EXPECT_EQ(mn.PropegateComponentFlags(MNM_SL_FACE, MN_TARG, MNM_SL_VERTEX, MN_TARG, true), 0);
    EXPECT_EQ(mn.PropegateComponentFlags(MNM_SL_FACE, MN_TARG, MNM_SL_VERTEX, MN_TARG), 2);
    // The edge 0-3 is the only edge whose two ends are both flagged.
    EXPECT_EQ(mn.PropegateComponentFlags(MNM_SL_EDGE, MN_TARG, MNM_SL_VERTEX, MN_TARG, true), 1);
    // Clearing.
    EXPECT_EQ(mn.PropegateComponentFlags(MNM_SL_FACE, MN_SEL, MNM_SL_FACE, taken, false, false), 1);
    EXPECT_FALSE(mn.F(1)->GetFlag(MN_SEL));
}

TEST(MNMeshMaps, InitMapAndVertexColours) {
    MNMesh mn(Grid(1));
    mn.InitMap(0);
    mn.InitMap(2);
    ASSERT_EQ(mn.MNum(), 3);
    EXPECT_TRUE(mn.M(1)->GetFlag(MN_DEAD));
    EXPECT_EQ(mn.M(0)->V(3), UVVert(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(mn.M(2)->V(3), mn.P(3));
    mn.V(3)->SetFlag(MN_SEL);
    mn.SetVertColor(UVVert(0.0f, 0.0f, 0.0f), 0, MN_SEL);
    Mesh out;
    mn.OutToTri(out);
    ASSERT_TRUE(out.mapSupport(0));
    EXPECT_FALSE(out.mapSupport(1));
    for (int f = 0; f < out.numFaces; ++f)
        for (int j = 0; j < 3; ++j) {
            UVVert colour = out.mapVerts(0)[out.mapFaces(0)[f].t[j]];
            EXPECT_EQ(colour.x, out.faces[f].v[j] == 3 ? 0.0f : 1.0f) << "face " << f << " corner " << j;
        }
}

// Only the selected face takes the strip's coordinates; the other keeps what it had.
TEST(MNMeshMaps, ApplyMapperToSelectedFacesOnly) {
    MNMesh mn(Grid(1));
    mn.InitMap(1);
    mn.F(1)->SetFlag(MN_SEL);
    mn.ApplyMapper(UVWMapper(MAP_PLANAR, TransMatrix(Point3(10.0f, 0.0f, 0.0f))), 1, TRUE);
    MNMap* map = mn.M(1);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(map->V(map->F(0)->tv[j]), mn.P(mn.F(0)->vtx[j])) << "unselected face, corner " << j;
        Point3 p = mn.P(mn.F(1)->vtx[j]);
        EXPECT_EQ(map->V(map->F(1)->tv[j]), UVVert(p.x + 10.5f, p.y + 0.5f, 0.0f)) << "selected face, corner " << j;
    }
}

// Against the literal rule, on random selections in turn on one channel: each call appends one map
// vertex per vertex its faces use, in vertex order, and points their corners there.
TEST(MNMeshMaps, ApplyMapperOnSelectionsMatchesEveryVertexWalk) {
    MNMesh mn(Grid(6));
    mn.F(5)->SetFlag(MN_DEAD);
    mn.InitMap(2);
    MNMap expected = *mn.M(2);
    std::mt19937 rng(3);
    for (int call = 0; call < 8; ++call) {
        const UVWMapper mapper(MAP_PLANAR, TransMatrix(Point3(call * 1.5f, -2.0f, 0.0f)));
        for (int f = 0; f < mn.FNum(); ++f) mn.F(f)->SetFlag(MN_SEL, rng() % 3 == 0);
        std::vector<int> index(mn.VNum(), -1);
        for (int f = 0; f < mn.FNum(); ++f)
            if (!mn.F(f)->GetFlag(MN_DEAD) && mn.F(f)->GetFlag(MN_SEL))
                for (int v : mn.F(f)->vtx) index[v] = 0;
        for (int v = 0; v < mn.VNum(); ++v)
            if (index[v] == 0) {
                index[v] = expected.VNum();
                expected.v.push_back(mapper.MapPoint(mn.P(v)));
            }
        for (int f = 0; f < mn.FNum(); ++f) {
            if (mn.F(f)->GetFlag(MN_DEAD) || !mn.F(f)->GetFlag(MN_SEL)) continue;
            expected.f[f].deg = mn.F(f)->deg;
            expected.f[f].tv.clear();
            for (int v : mn.F(f)->vtx) expected.f[f].tv.push_back(index[v]);
        }
        mn.ApplyMapper(mapper, 2, TRUE);
        const MNMap& map = *mn.M(2);
        ASSERT_EQ(map.v, expected.v) << "call " << call;
        for (int f = 0; f < mn.FNum(); ++f) {
            ASSERT_EQ(map.f[f].deg, expected.f[f].deg) << "call " << call << " face " << f;
            ASSERT_EQ(map.f[f].tv, expected.f[f].tv) << "call " << call << " face " << f;
        }
    }
}

TEST(MNMeshGeometry, FaceNormal) {
    MNMesh mn(Tetrahedron());
    EXPECT_EQ(mn.GetFaceNormal(0), Point3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(mn.GetFaceNormal(2), Point3(1.0f, 1.0f, 1.0f)) << "unnormalised: twice the area";
    Point3 n = mn.GetFaceNormal(2, true);
    EXPECT_NEAR(n.Length(), 1.0f, 1e-6f);
}

}  // namespace
