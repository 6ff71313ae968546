#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

#include "builder/surface_builder.h"
#include "mesh.h"
#include "lattice_surface.h"
#include "terrain/land_params.h"

namespace {

using lattice::InsertSpec;

std::vector<Point2> Square(float lo, float hi) { return {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}; }

// The lattice of 5 x 5 cells; the terrain node sits 100 units along x, so the mesh lies in a frame
// apart from the world.
class MeshOutput : public ::testing::Test {
public:
    static constexpr int kBaseId = lattice::kBaseId;
    static float Height(float x, float y) { return lattice::Height(x, y); }
    static void FillLattice(SurfaceBuilder& b, int cells) { lattice::FillLattice(b, cells); }
    static void AddTo(SurfaceBuilder& b, const InsertSpec& spec) { lattice::AddTo(b, spec); }

protected:
    void SetUp() override {
        FillLattice(b, 5);
        tm.SetTrans(Point3(100.0f, 0.0f, 0.0f));
    }

    void Add(const InsertSpec& spec) { AddTo(b, spec); }

    // The face's centre in world x, y.
    Point2 Centre(int f) {
        Point3 c(0.0f, 0.0f, 0.0f);
        for (int j = 0; j < 3; ++j) c += mesh.verts[mesh.faces[f].getVert(j)];
        const Point3 world = (c / 3.0f) * tm;
        return Point2(world.x, world.y);
    }

    SurfaceBuilder b;
    Matrix3 tm;
    Mesh mesh;
};

TEST_F(MeshOutput, WithoutInsertPointsTheGrownMeshPassesThroughWithItsIsolatedVertices) {
    // A point the mesher merged away keeps its vertex; an empty polyline holds a slot but no point.
    b.AddPoint(Point2(5.1f, 5.3f));
    Add(InsertSpec{{}, 7, true, insert_hole, true});
    b.BuildMesh(mesh, tm);

    ASSERT_EQ(mesh.getNumVerts(), b.pointCount);
    ASSERT_EQ(mesh.getNumFaces(), b.triangleCount);
    for (int i = 0; i < b.pointCount; ++i) {
        const Point2 p = b.points[i].position;
        EXPECT_EQ(mesh.verts[i].x, p.x - 100.0f) << i;
        EXPECT_EQ(mesh.verts[i].y, p.y) << i;
        EXPECT_NEAR(mesh.verts[i].z, Height(p.x, p.y), 1e-5f) << i;
    }
    for (int f = 0; f < b.triangleCount; ++f) {
        const MesherTriangle& t = b.triangles[f];
        EXPECT_EQ(mesh.faces[f].getVert(0), DWORD(t.a));
        EXPECT_EQ(mesh.faces[f].getVert(1), DWORD(t.b));
        EXPECT_EQ(mesh.faces[f].getVert(2), DWORD(t.c));
        EXPECT_EQ(mesh.getFaceMtlIndex(f), t.label - 1);
        EXPECT_EQ(mesh.faces[f].getSmGroup(), 1u);
        EXPECT_EQ(mesh.faces[f].flags & EDGE_ALL, EDGE_ALL);
    }
}

constexpr int kNoFace = -1;

// A closed outline whose sides cross at (5, 5): a lobe left and one right of it.
std::vector<Point2> BowTie() { return {{2, 2}, {8, 8}, {8, 2}, {2, 8}}; }

// A five-pointed star of radius 4 round (5, 5), drawn point to point in one stroke.
std::vector<Point2> Pentagram() {
    std::vector<Point2> star;
    for (int k = 0; k < 5; ++k) {
        const float a = 1.5707964f + 2.5132742f * static_cast<float>(k);
        star.emplace_back(5.0f + 4.0f * std::cos(a), 5.0f + 4.0f * std::sin(a));
    }
    return star;
}

struct IdCase {
    const char* name;
    std::vector<InsertSpec> inserts;
    Point2 lo, hi;  // the region whose face centres the case checks
    int expected;   // 0-based material ID there, or kNoFace
};

void PrintTo(const IdCase& c, std::ostream* os) { *os << c.name; }

class InsertIds : public MeshOutput, public ::testing::WithParamInterface<IdCase> {};

TEST_P(InsertIds, FacesInsideGetTheDecidingInsertsIdOrAreCut) {
    const IdCase& c = GetParam();
    for (const InsertSpec& spec : c.inserts) Add(spec);
    b.BuildMesh(mesh, tm);

    ASSERT_GT(mesh.getNumFaces(), 0);
    int inside = 0;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const Point2 p = Centre(f);
        // Far from every insert, the mesher's labels hold.
        if (p.x < 1.5f && p.y < 1.5f) {
            EXPECT_EQ(mesh.getFaceMtlIndex(f), 2) << f;
        }
        if (p.x > 8.5f && p.x < 10.0f && p.y < 1.5f) {
            EXPECT_EQ(mesh.getFaceMtlIndex(f), 3) << f;
        }
        if (p.x <= c.lo.x || p.y <= c.lo.y || p.x >= c.hi.x || p.y >= c.hi.y) continue;
        ++inside;
        EXPECT_EQ(mesh.getFaceMtlIndex(f), c.expected) << "face " << f << " at " << p.x << ", " << p.y;
    }
    if (c.expected == kNoFace) EXPECT_EQ(inside, 0);
    else EXPECT_GT(inside, 0);
    for (int f = 0; f < mesh.getNumFaces(); ++f)
        for (int j = 0; j < 3; ++j) ASSERT_LT(mesh.faces[f].getVert(j), DWORD(mesh.getNumVerts()));
}

INSTANTIATE_TEST_SUITE_P(
    Closed, InsertIds,
    ::testing::Values(
        IdCase{"Hole", {{Square(3, 7), 9, true, insert_hole}}, {3, 3}, {7, 7}, kNoFace},
        IdCase{"SetId", {{Square(3, 7), 9, true, insert_set_id}}, {3, 3}, {7, 7}, 8},
        IdCase{"KeepLeavesTheLabel", {{Square(1, 3), 9, true, insert_keep}}, {1, 1}, {3, 3}, 2},
        IdCase{"OpenSetIdChangesNothing", {{Square(1, 3), 9, false, insert_set_id}}, {1, 1}, {3, 3}, 2},
        IdCase{"OpenHoleCutsNothing", {{Square(7, 9), 9, false, insert_hole}}, {7, 7}, {9, 9}, 3},
        IdCase{"EarlierSetIdBeatsLaterHole",
               {{Square(3, 7), 9, true, insert_set_id}, {Square(2, 8), 1, true, insert_hole}}, {3, 3}, {7, 7}, 8},
        IdCase{"EarlierHoleBeatsLaterSetId",
               {{Square(3, 7), 1, true, insert_hole}, {Square(2, 8), 9, true, insert_set_id}}, {3, 3}, {7, 7},
               kNoFace},
        // A closed outline that crosses itself holds what crossing parity says: both lobes of a bow
        // tie, but not the gap between them, nor the middle of a pentagram.
        IdCase{"BowTieSetsItsLobes", {{BowTie(), 9, true, insert_set_id}}, {2.5f, 4.6f}, {4.5f, 5.4f}, 8},
        IdCase{"BowTieCutsItsLobes", {{BowTie(), 9, true, insert_hole}}, {5.5f, 4.6f}, {7.5f, 5.4f}, kNoFace},
        IdCase{"BowTieLeavesTheGap", {{BowTie(), 9, true, insert_set_id}}, {4.6f, 6.5f}, {5.4f, 7.9f}, 3},
        IdCase{"PentagramLeavesItsMiddle", {{Pentagram(), 9, true, insert_set_id}}, {4.5f, 4.5f}, {5.5f, 5.5f}, 2},
        IdCase{"OutsideTheGrownMeshTakesTheBaseId", {{{{12, 2}, {12, 8}}, 9, false, insert_set_id}}, {10.2f, 2},
               {12, 8}, MeshOutput::kBaseId - 1}),
    [](const ::testing::TestParamInfo<IdCase>& info) { return info.param.name; });

// How many vertices share each position.
std::map<std::pair<float, float>, int> PositionUse(const Mesh& mesh) {
    std::map<std::pair<float, float>, int> use;
    for (int v = 0; v < mesh.numVerts; ++v) ++use[{mesh.verts[v].x, mesh.verts[v].y}];
    return use;
}

class SplitInsert : public MeshOutput, public ::testing::WithParamInterface<bool> {};

TEST_P(SplitInsert, CutsASeamOfDuplicatedVerticesOnlyWhenAsked) {
    const bool split = GetParam();
    Add(InsertSpec{{{1.5f, 5.0f}, {8.5f, 5.0f}}, 9, false, insert_set_id, split});
    b.BuildMesh(mesh, tm);

    int seam = 0;
    for (const auto& [position, count] : PositionUse(mesh)) {
        if (count == 1) continue;
        ASSERT_EQ(count, 2);
        const float worldX = position.first + 100.0f;
        EXPECT_FLOAT_EQ(position.second, 5.0f);
        EXPECT_GT(worldX, 1.5f);
        EXPECT_LT(worldX, 8.5f);
        ++seam;
    }
    if (split) EXPECT_GT(seam, 0);
    else EXPECT_EQ(seam, 0);
}

INSTANTIATE_TEST_SUITE_P(Open, SplitInsert, ::testing::Bool());

// The vertices at a world position.
int UsesAt(const Mesh& mesh, Point2 world) {
    int uses = 0;
    for (int v = 0; v < mesh.numVerts; ++v)
        uses += std::fabs(mesh.verts[v].x + 100.0f - world.x) < 1e-5f && std::fabs(mesh.verts[v].y - world.y) < 1e-5f;
    return uses;
}

class CrossingInserts : public MeshOutput, public ::testing::WithParamInterface<bool> {};

// Two lines across each other meet at (5, 4.5), a point of neither the lattice nor the inserts:
// it becomes a vertex, and a cut along the lines runs through it.
TEST_P(CrossingInserts, MeetAtAMeshPointThatTheCutRunsThrough) {
    const bool split = GetParam();
    Add(InsertSpec{{{1, 1}, {9, 8}}, 2, false, insert_keep, split});
    Add(InsertSpec{{{1, 8}, {9, 1}}, 2, false, insert_keep, split});
    b.BuildMesh(mesh, tm);
    if (split) EXPECT_GE(UsesAt(mesh, {5.0f, 4.5f}), 2);
    else EXPECT_EQ(UsesAt(mesh, {5.0f, 4.5f}), 1);
}

INSTANTIATE_TEST_SUITE_P(Open, CrossingInserts, ::testing::Bool());

class OverlappingInserts : public MeshOutput, public ::testing::WithParamInterface<bool> {};

// Two inserts along one line, only the one of x 1.5 to 6.5 asking for a cut, the other from 3.5
// running on to 8.5: where they overlap the mesh is cut, whichever comes first in the list, so the
// cut passes 3.5 (its vertex stands twice) and ends at 6.5 (its vertex stands once).
TEST_P(OverlappingInserts, CutWhereEitherAsks) {
    const InsertSpec cut{{{1.5f, 5.0f}, {6.5f, 5.0f}}, 2, false, insert_keep, true};
    const InsertSpec kept{{{3.5f, 5.0f}, {8.5f, 5.0f}}, 2, false, insert_keep, false};
    Add(GetParam() ? cut : kept);
    Add(GetParam() ? kept : cut);
    b.BuildMesh(mesh, tm);
    for (const auto& [position, count] : PositionUse(mesh)) {
        if (count == 1) continue;
        EXPECT_FLOAT_EQ(position.second, 5.0f);
        EXPECT_LT(position.first + 100.0f, 6.5f);
    }
    EXPECT_EQ(UsesAt(mesh, {3.5f, 5.0f}), 2);
    EXPECT_EQ(UsesAt(mesh, {6.5f, 5.0f}), 1);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, OverlappingInserts, ::testing::Bool());

class DegenerateInsert : public MeshOutput, public ::testing::WithParamInterface<std::vector<InsertSpec>> {};

TEST_P(DegenerateInsert, CompletesWithAConsistentMesh) {
    for (const InsertSpec& spec : GetParam()) Add(spec);
    b.BuildMesh(mesh, tm);
    ASSERT_GT(mesh.getNumFaces(), 0);
    for (int f = 0; f < mesh.getNumFaces(); ++f)
        for (int j = 0; j < 3; ++j) ASSERT_LT(mesh.faces[f].getVert(j), DWORD(mesh.getNumVerts()));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DegenerateInsert,
    ::testing::Values(
        // coincident points
        std::vector<InsertSpec>{{{{3, 3}, {3, 3}, {7, 3}, {7, 7}, {7, 7}, {3, 7}}, 2, true, insert_hole, true}},
        // a zero-length segment
        std::vector<InsertSpec>{{{{5, 5}, {5, 5}}, 2, false, insert_keep, true}},
        // crossing outlines: a bow tie, and two open lines across each other
        std::vector<InsertSpec>{{{{3, 3}, {7, 7}, {7, 3}, {3, 7}}, 2, true, insert_set_id, true}},
        std::vector<InsertSpec>{{{{1, 1}, {9, 9}}, 2, false, insert_keep, true},
                                {{{1, 9}, {9, 1}}, 2, false, insert_keep, true}},
        // closed inserts of one and two points
        std::vector<InsertSpec>{{{{5, 5}}, 2, true, insert_hole, true}},
        std::vector<InsertSpec>{{{{4, 4}, {6, 5}}, 2, true, insert_hole, true}},
        // a line doubling back over itself and past its start; lines overlapping along one another
        std::vector<InsertSpec>{{{{1, 5}, {8, 5}, {3, 5}, {0.5f, 5}}, 2, false, insert_keep, true}},
        std::vector<InsertSpec>{{{{1, 3}, {7, 3}}, 2, false, insert_keep, true},
                                {{{4, 3}, {9, 3}}, 2, false, insert_keep, false},
                                {{{2, 3}, {5, 3}, {2, 3}}, 2, true, insert_hole, true}},
        // a closed stroke of two points across a bow tie; back and forth across crossings
        std::vector<InsertSpec>{{{{2, 2}, {8, 8}, {8, 2}, {2, 8}}, 2, true, insert_set_id, true},
                                {{{1, 4}, {9, 6}}, 3, true, insert_hole, true}},
        std::vector<InsertSpec>{{{{1, 1}, {9, 9}, {1, 1}, {9, 1}, {1, 9}, {9, 1}}, 2, true, insert_hole, true},
                                {{{1, 5}, {9, 5}, {5, 1}, {5, 9}, {1, 5}}, 3, true, insert_set_id, true}},
        // lines crossing at angles too small for the refinement to settle
        std::vector<InsertSpec>{{{{1, 5}, {9, 5.0001f}}, 2, false, insert_keep, true},
                                {{{1, 5.0001f}, {9, 5}}, 2, false, insert_keep, true},
                                {{{1, 5.00005f}, {9, 5.00005f}}, 2, true, insert_hole, true}},
        // a point that is not a number: nothing to triangulate, the grown mesh stays
        std::vector<InsertSpec>{{{{5, 5}, {std::numeric_limits<float>::quiet_NaN(), 5}, {6, 7}}, 2, true, insert_hole}},
        // points on the mesher's own points, and an outline far outside the grown mesh
        std::vector<InsertSpec>{{{{2, 2}, {4, 4}}, 2, false, insert_keep, true}},
        std::vector<InsertSpec>{{Square(20, 30), 2, true, insert_hole, true}}));

// Vertices and faces are shared out among the threads; the mesh must be the one a single thread
// writes, bit for bit, whatever the split.
TEST(MeshOutputThreads, WriteTheMeshOfOneThread) {
    Matrix3 tm;
    tm.SetTrans(Point3(100.0f, 0.0f, 0.0f));
    Mesh meshes[3];
    const int threadCounts[3] = {1, 3, 8};
    for (int k = 0; k < 3; ++k) {
        SurfaceBuilder b;
        b.threadCount = threadCounts[k];
        MeshOutput::FillLattice(b, 64);
        MeshOutput::AddTo(b, {Square(3, 17), 9, true, insert_set_id});
        MeshOutput::AddTo(b, {Square(41, 77), 2, true, insert_hole});
        MeshOutput::AddTo(b, {Square(9, 115), 7, true, insert_set_id});
        MeshOutput::AddTo(b, {{{1.5f, 60.0f}, {126.5f, 61.0f}}, 1, false, insert_keep, true});
        b.BuildMesh(meshes[k], tm);
    }
    const Mesh& one = meshes[0];
    // Enough vertices and faces that every thread count above gets blocks of its own.
    ASSERT_GT(one.getNumVerts(), 2 * 2048);
    ASSERT_GT(one.getNumFaces(), 3 * 2048);
    for (int k = 1; k < 3; ++k) {
        const Mesh& m = meshes[k];
        ASSERT_EQ(m.getNumVerts(), one.getNumVerts()) << threadCounts[k] << " threads";
        ASSERT_EQ(m.getNumFaces(), one.getNumFaces()) << threadCounts[k] << " threads";
        EXPECT_EQ(std::memcmp(m.verts, one.verts, sizeof(Point3) * one.getNumVerts()), 0) << threadCounts[k];
        for (int f = 0; f < one.getNumFaces(); ++f) {
            ASSERT_TRUE(std::equal(m.faces[f].v, m.faces[f].v + 3, one.faces[f].v)) << f;
            ASSERT_EQ(m.faces[f].flags, one.faces[f].flags) << f;
            ASSERT_EQ(m.faces[f].smGroup, one.faces[f].smGroup) << f;
        }
    }
}

}  // namespace
