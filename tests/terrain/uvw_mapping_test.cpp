#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "builder/face_index.h"
#include "builder/grid_helpers.h"
#include "mesh.h"
#include "poly_shape.h"
#include "terrain/map_and_index.h"
#include "terrain/uvw_mapping.h"
#include "terrain_scene.h"
#include "tests/address_space_limit.h"

namespace {

using terrain_scene::TerrainScene;

constexpr float kSize = 100.0f;
constexpr int kCells = 20;

// A flat grid over [0, 100]^2 of 5-unit cells (or as many as asked), two faces each; a face's
// material ID from its centre.
void FillGrid(Mesh& m, const std::function<int(Point2)>& id = [](Point2) { return 0; }, int cells = kCells) {
    const int n = cells + 1;
    const float cell = kSize / cells;
    m.setNumVerts(n * n);
    for (int iy = 0; iy < n; ++iy)
        for (int ix = 0; ix < n; ++ix) m.setVert(iy * n + ix, Point3(ix * cell, iy * cell, 0.0f));
    m.setNumFaces(2 * cells * cells);
    int f = 0;
    for (int iy = 0; iy < cells; ++iy) {
        for (int ix = 0; ix < cells; ++ix) {
            const int a = iy * n + ix;
            m.faces[f++].setVerts(a, a + 1, a + n + 1);
            m.faces[f++].setVerts(a, a + n + 1, a + n);
        }
    }
    for (int k = 0; k < m.getNumFaces(); ++k) {
        const Point3 c = (m.verts[m.faces[k].v[0]] + m.verts[m.faces[k].v[1]] + m.verts[m.faces[k].v[2]]) / 3.0f;
        m.faces[k].setMatID(static_cast<MtlID>(id(Point2(c.x, c.y))));
    }
}

Point2 Centre(Mesh& m, int f) {
    const Point3 c = (m.verts[m.faces[f].v[0]] + m.verts[m.faces[f].v[1]] + m.verts[m.faces[f].v[2]]) / 3.0f;
    return Point2(c.x, c.y);
}

UVVert MapAt(Mesh& m, int channel, int f, int corner) { return m.mapVerts(channel)[m.mapFaces(channel)[f].t[corner]]; }

bool InBox(Point2 p, float x0, float y0, float x1, float y1) { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; }

// What a strip segment from a, heading along the unit direction d with the path length before it,
// gives a point: along and across (to the right) in half widths, turned by the angle in degrees.
UVVert StripCoords(Point3 p, Point2 a, Point2 d, float before, float halfWidth, float angle = 0.0f) {
    const Point2 rel(p.x - a.x, p.y - a.y);
    const float along = rel.x * d.x + rel.y * d.y;
    const float across = rel.x * d.y - rel.y * d.x;
    const float c = std::cos(angle * 0.0174532924f), s = std::sin(angle * 0.0174532924f);
    const float u = along * c - across * s, v = along * s + across * c;
    return UVVert((u + before) / halfWidth + 0.5f, v / halfWidth + 0.5f, 0.0f);
}

void ExpectNear(UVVert got, UVVert want, int f) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << "face " << f;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << "face " << f;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << "face " << f;
}

class UVWMapping : public TerrainScene {
protected:
    void Apply(const Matrix3& tm = Matrix3()) { ApplyUVWMapping(mesh, block, tm, outlines); }
    Mesh mesh;
    PolyShape outlines;
};

TEST_F(UVWMapping, WithoutStripsOnlyThePlanarMapAndWhiteColours) {
    FillGrid(mesh);
    block->SetValue(pb_mapch, 0, 2);
    block->SetValue(pb_width, 0, 10.0f);
    block->SetValue(pb_globalangle, 0, 90.0f);
    outlines.NewLine().Append(PolyPt(Point3()));
    Apply();
    EXPECT_EQ(outlines.numLines, 0);
    ASSERT_TRUE(mesh.mapSupport(2));
    EXPECT_FALSE(mesh.mapSupport(1));
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        for (int j = 0; j < 3; ++j) {
            const Point3 p = mesh.verts[mesh.faces[f].v[j]];
            // Turned a quarter left, then tiled by the width.
            ExpectNear(MapAt(mesh, 2, f, j), UVVert((-p.y + 0.5f) / 10.0f, (p.x + 0.5f) / 10.0f, 0.0f), f);
            EXPECT_EQ(MapAt(mesh, 0, f, j), UVVert(1.0f, 1.0f, 1.0f)) << f;
        }
    }
}

TEST_F(UVWMapping, VerticesOfMaterialBordersTurnBlack) {
    FillGrid(mesh, [](Point2 c) { return c.x < 50.0f ? 0 : 1; });
    Apply();
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        for (int j = 0; j < 3; ++j) {
            const bool border = mesh.verts[mesh.faces[f].v[j]].x == 50.0f;
            EXPECT_EQ(MapAt(mesh, 0, f, j), border ? UVVert(0.0f, 0.0f, 0.0f) : UVVert(1.0f, 1.0f, 1.0f)) << f;
        }
    }
}

struct OutlineCase {
    std::vector<Point3> points;
    bool closed;
    std::vector<int> order;  // the path point behind each outline point
    float width = 4.0f;
};

class StripOutlines : public UVWMapping, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(StripOutlines, FourLinesThroughEachPathPointInWalkOrder) {
    const OutlineCase& c = GetParam();
    AddStrip(0, AddShape(c.points, c.closed), 2, c.width, 10.0f);
    const Matrix3 terrainTM = TransMatrix(Point3(5.0f, 0.0f, 0.0f));
    Apply(terrainTM);
    ASSERT_EQ(outlines.numLines, 4);
    const PolyLine &zoneL = outlines.lines[0], &zoneR = outlines.lines[1];
    const PolyLine &stripL = outlines.lines[2], &stripR = outlines.lines[3];
    for (int l = 0; l < 4; ++l) {
        ASSERT_EQ(outlines.lines[l].numPts, static_cast<int>(c.order.size())) << l;
        EXPECT_FALSE(outlines.lines[l].IsClosed());
    }
    for (size_t j = 0; j < c.order.size(); ++j) {
        // In the terrain's frame, the path point halfway between either pair, at the pair's width.
        const Point3 at = c.points[c.order[j]] - Point3(5.0f, 0.0f, 0.0f);
        const Point3 zoneMid = (zoneL.pts[j].p + zoneR.pts[j].p) / 2.0f;
        const Point3 stripMid = (stripL.pts[j].p + stripR.pts[j].p) / 2.0f;
        EXPECT_NEAR(Length(zoneMid - at), 0.0f, 1e-4f) << j;
        EXPECT_NEAR(Length(stripMid - at), 0.0f, 1e-4f) << j;
        EXPECT_NEAR(Length(zoneL.pts[j].p - zoneR.pts[j].p), 10.0f, 1e-4f) << j;
        EXPECT_NEAR(Length(stripL.pts[j].p - stripR.pts[j].p), c.width, 1e-4f) << j;
    }
    // Each point lies off its path point along the corner direction the path has there, to the left
    // line's side; the ends of the walk too, whose segments may have turned their own directions
    // round to match the start's.
    PolyLine path;
    for (const Point3& p : c.points) path.Append(PolyPt(p));
    if (c.closed) path.Close();
    for (size_t j = 0; j < c.order.size(); ++j) {
        Matrix3 frame;
        const Point3 perp = PathFrameAt(path, c.order[j], Matrix3(), frame);
        const Point3 at = c.points[c.order[j]] - Point3(5.0f, 0.0f, 0.0f);
        EXPECT_NEAR(Length(zoneL.pts[j].p - (at + perp * 5.0f)), 0.0f, 1e-4f) << j;
        EXPECT_NEAR(Length(stripR.pts[j].p - (at - perp * (c.width / 2.0f))), 0.0f, 1e-4f) << j;
    }
    // The first corner's left lines lie to the right of the direction of travel.
    const Point3 side = Point3(c.points[1].y - c.points[0].y, c.points[0].x - c.points[1].x, 0.0f);
    EXPECT_GT((zoneL.pts[0].p - zoneR.pts[0].p) % side, 0.0f);

    // The outline rebuild alone draws the same lines through the node's frame.
    node->SetNodeTM(0, terrainTM);
    const PolyShape mapped = outlines;
    land->BuildUVWOutlines();
    ASSERT_EQ(land->Outlines().numLines, 4);
    for (int l = 0; l < 4; ++l) {
        ASSERT_EQ(land->Outlines().lines[l].numPts, mapped.lines[l].numPts);
        for (int j = 0; j < mapped.lines[l].numPts; ++j)
            EXPECT_EQ(land->Outlines().lines[l].pts[j].p, mapped.lines[l].pts[j].p) << l << " " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, StripOutlines,
    ::testing::Values(OutlineCase{{{10, 50, 0}, {90, 50, 0}}, false, {0}},
                      OutlineCase{{{10, 50, 0}, {50, 50, 0}, {90, 60, 0}}, false, {0, 1, 2}},
                      OutlineCase{{{20, 20, 0}, {80, 20, 0}, {80, 80, 0}, {20, 80, 0}}, true, {0, 1, 2, 3, 3, 0}},
                      // A strip of no width is drawn on its path, however it is measured for its
                      // coordinates.
                      OutlineCase{{{10, 50, 0}, {50, 50, 0}, {90, 60, 0}}, false, {0, 1, 2}, 0.0f},
                      // Sharp turns: the last two segments' end directions point against their starts'.
                      OutlineCase{{{20, 40, 0}, {80, 40, 0}, {30, 45, 0}}, true, {0, 1, 2, 2, 0}}));

TEST_F(UVWMapping, AFaceTakesTheFirstSegmentThatHoldsIt) {
    FillGrid(mesh);
    // Out along y = 50 and straight back over the same ground, then a crossing strip on another
    // channel: neither may map a face the first segment took.
    AddStrip(0, AddShape({{10, 50, 0}, {60, 50, 0}, {10, 50, 0}}), 2, 10.0f, 10.0f, 30.0f);
    AddStrip(1, AddShape({{30, 10, 0}, {30, 90, 0}}), 3, 10.0f, 10.0f);
    Apply();
    int first = 0, crossingOnly = 0;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const Point2 c = Centre(mesh, f);
        const bool inFirst = InBox(c, 10, 45, 60, 55), inCrossing = InBox(c, 25, 10, 35, 90);
        for (int j = 0; j < 3; ++j) {
            const Point3 p = mesh.verts[mesh.faces[f].v[j]];
            if (inFirst) ExpectNear(MapAt(mesh, 2, f, j), StripCoords(p, {10, 50}, {1, 0}, 0.0f, 5.0f, 30.0f), f);
            if (inCrossing && !inFirst) ExpectNear(MapAt(mesh, 3, f, j), StripCoords(p, {30, 10}, {0, 1}, 0.0f, 5.0f), f);
            // A channel that no strip maps at a face keeps the positions it starts from.
            if (inFirst) ExpectNear(MapAt(mesh, 3, f, j), p, f);
        }
        first += inFirst;
        crossingOnly += inCrossing && !inFirst;
    }
    EXPECT_GT(first, 0);
    EXPECT_GT(crossingOnly, 0);
    // Faces a strip took end selected, the others not.
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const Point2 c = Centre(mesh, f);
        EXPECT_EQ(mesh.faceSel[f], InBox(c, 10, 45, 60, 55) || InBox(c, 25, 10, 35, 90)) << f;
    }
}

TEST_F(UVWMapping, SegmentsCarryThePathLengthBeforeThem) {
    // The length runs over the ground: a corner raised by 30 leaves it at 40, not 50.
    for (float rise : {0.0f, 30.0f}) {
        SCOPED_TRACE(rise);
        mesh = Mesh();
        FillGrid(mesh);
        AddStrip(0, AddShape({{10, 20, 0}, Point3(50.0f, 20.0f, rise), {50, 80, 0}}), 2, 10.0f, 10.0f);
        Apply();
        int second = 0;
        for (int f = 0; f < mesh.getNumFaces(); ++f) {
            const Point2 c = Centre(mesh, f);
            // Past the corner's zone, the second segment heads up with 40 units behind it.
            if (!InBox(c, 45, 30, 55, 80)) continue;
            ++second;
            for (int j = 0; j < 3; ++j)
                ExpectNear(MapAt(mesh, 2, f, j), StripCoords(mesh.verts[mesh.faces[f].v[j]], {50, 20}, {0, 1}, 40.0f, 5.0f), f);
        }
        EXPECT_GT(second, 0);
    }
}

TEST_F(UVWMapping, TheZoneChoosesTheFacesAndTheWidthScalesTheirCoordinates) {
    FillGrid(mesh);
    AddStrip(0, AddShape({{10, 50, 0}, {90, 50, 0}}), 2, 4.0f, 10.0f);
    Apply();
    int mapped = 0;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const Point2 c = Centre(mesh, f);
        const bool inZone = InBox(c, 10, 45, 90, 55);
        mapped += inZone;
        for (int j = 0; j < 3; ++j) {
            const Point3 p = mesh.verts[mesh.faces[f].v[j]];
            ExpectNear(MapAt(mesh, 2, f, j), inZone ? StripCoords(p, {10, 50}, {1, 0}, 0.0f, 2.0f) : p, f);
        }
    }
    EXPECT_EQ(mapped, 2 * 16 * 2);
}

TEST_F(UVWMapping, ALaterEntryOnTheSameChannelStartsItAfresh) {
    FillGrid(mesh);
    AddStrip(0, AddShape({{10, 30, 0}, {90, 30, 0}}), 2, 10.0f, 10.0f);
    AddStrip(1, AddShape({{10, 70, 0}, {90, 70, 0}}), 2, 10.0f, 10.0f);
    Apply();
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const Point2 c = Centre(mesh, f);
        for (int j = 0; j < 3; ++j) {
            const Point3 p = mesh.verts[mesh.faces[f].v[j]];
            if (InBox(c, 10, 25, 90, 35)) ExpectNear(MapAt(mesh, 2, f, j), p, f);
            if (InBox(c, 10, 65, 90, 75)) ExpectNear(MapAt(mesh, 2, f, j), StripCoords(p, {10, 70}, {1, 0}, 0.0f, 5.0f), f);
        }
    }
}

TEST_F(UVWMapping, NoWidthAndSinglePointsGiveFiniteCoordinates) {
    FillGrid(mesh);
    AddStrip(0, AddShape({{10, 50, 0}, {90, 50, 0}}), 2, 0.0f, 10.0f);
    AddStrip(1, AddShape({{50, 20, 0}}), 3, 10.0f, 10.0f);
    AddStrip(2, AddShape({{50, 80, 0}}, true), 4, 10.0f, 10.0f);
    Apply();
    for (int mp : {0, 1, 2, 3, 4}) {
        ASSERT_TRUE(mesh.mapSupport(mp)) << mp;
        for (int i = 0; i < mesh.getNumMapVerts(mp); ++i) {
            const UVVert& t = mesh.mapVerts(mp)[i];
            EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z)) << mp << " " << i;
        }
    }
    for (int l = 0; l < outlines.numLines; ++l)
        for (int j = 0; j < outlines.lines[l].numPts; ++j) EXPECT_TRUE(std::isfinite(outlines.lines[l].pts[j].p.x));
}

TEST_F(UVWMapping, UpdateMapsTheStoredMeshAndIndexesIt) {
    AddStrip(0, AddShape({{10, 50, 0}, {90, 50, 0}}), 2, 10.0f, 10.0f);
    // Never generated: nothing to map, but the outlines are drawn.
    land->UpdateUVWMapping(0);
    EXPECT_EQ(land->TerrainMesh().getNumFaces(), 0);
    EXPECT_EQ(land->Outlines().numLines, 4);

    Mesh& m = land->TerrainMesh();
    FillGrid(m);
    for (int v = 0; v < m.getNumVerts(); ++v) m.verts[v].z = 0.1f * m.verts[v].x;
    EXPECT_EQ(land->GetSurfaceHeight(Point3(50.0f, 50.0f, 0.0f)), 0.0f);
    land->UpdateUVWMapping(0);
    EXPECT_NEAR(land->GetSurfaceHeight(Point3(50.0f, 50.0f, 0.0f)), 5.0f, 1e-4f);
    ASSERT_TRUE(m.mapSupport(2));
    EXPECT_EQ(m.faceSel.NumberSet(), 2 * 16 * 2);  // the faces of the 16 x 2 cells of the strip
}

TEST_F(UVWMapping, UpdateLaysTheStripsThroughTheTerrainNodesFrame) {
    // The strip runs along y = 50 of the terrain's frame, which sits at (200, 100) in the world.
    node->SetNodeTM(0, TransMatrix(Point3(200.0f, 100.0f, 0.0f)));
    AddStrip(0, AddShape({{210, 150, 0}, {290, 150, 0}}), 2, 10.0f, 10.0f);
    Mesh& m = land->TerrainMesh();
    FillGrid(m);
    land->UpdateUVWMapping(0);
    EXPECT_EQ(m.faceSel.NumberSet(), 2 * 16 * 2);
    ASSERT_EQ(land->Outlines().numLines, 4);
    EXPECT_EQ(land->Outlines().lines[2].pts[0].p, Point3(10.0f, 45.0f, 0.0f));
}

// The generation maps on one thread while it indexes a copy of the vertices and faces on another:
// the mesh and the index are those of mapping first and indexing the mapped mesh.
class MeshOutputThreads : public UVWMapping {
protected:
    // Fills a grid of cells a side with a strip over it, then runs MapAndIndexSurface inside within
    // and compares everything it leaves with the steps taken in turn.
    void ExpectTheStepsInTurn(int cells, const std::function<void(const std::function<void()>&)>& within) {
        FillGrid(mesh, [](Point2 c) { return c.x < 50.0f ? 0 : 1; }, cells);
        for (int v = 0; v < mesh.getNumVerts(); ++v)
            mesh.verts[v].z = std::sin(0.1f * mesh.verts[v].x) * mesh.verts[v].y;
        AddStrip(0, AddShape({{10, 20, 0}, {90, 50, 0}, {40, 90, 0}}), 2, 10.0f, 12.0f);
        Mesh expected = mesh;
        PolyShape expectedOutlines;
        ApplyUVWMapping(expected, block, Matrix3(), expectedOutlines);
        expected.buildNormals();
        MeshFaceIndex expectedIndex;
        expectedIndex.Build(expected);

        Mesh geometry;
        geometry.DeepCopy(&mesh, GEOM_CHANNEL | TOPO_CHANNEL);
        MeshFaceIndex index;
        within([&] { MapAndIndexSurface(mesh, geometry, block, Matrix3(), outlines, index); });

        ASSERT_EQ(mesh.getNumFaces(), expected.getNumFaces());
        ASSERT_EQ(mesh.getNumVerts(), expected.getNumVerts());
        EXPECT_EQ(outlines.numLines, expectedOutlines.numLines);
        for (int f = 0; f < mesh.getNumFaces(); ++f) EXPECT_EQ(mesh.faces[f], expected.faces[f]) << f;
        EXPECT_EQ(mesh.faceSel, expected.faceSel);
        for (int mp : {0, 1, 2}) {
            ASSERT_EQ(mesh.getNumMapVerts(mp), expected.getNumMapVerts(mp)) << mp;
            for (int i = 0; i < mesh.getNumMapVerts(mp); ++i)
                EXPECT_EQ(mesh.mapVerts(mp)[i], expected.mapVerts(mp)[i]);
            for (int f = 0; f < mesh.getNumFaces(); ++f) EXPECT_EQ(mesh.mapFaces(mp)[f], expected.mapFaces(mp)[f]);
        }
        ASSERT_TRUE(index.Built());
        ASSERT_EQ(index.FaceCount(), expectedIndex.FaceCount());
        EXPECT_EQ(std::memcmp(index.Patches(), expectedIndex.Patches(), sizeof(FacePatch) * index.FaceCount()), 0);
        for (float x = -1.0f; x <= 101.0f; x += 3.7f) {
            for (float y = -1.0f; y <= 101.0f; y += 4.1f) {
                float got = -1.0f, want = -1.0f;
                index.HeightAt(Point2(x, y), got);
                expectedIndex.HeightAt(Point2(x, y), want);
                EXPECT_EQ(got, want) << x << ", " << y;
            }
        }
    }
};

TEST_F(MeshOutputThreads, TheIndexBuiltWhileMappingIsThatOfTheMappedMesh) {
    // Large enough for the index to share its build among threads of its own.
    ExpectTheStepsInTurn(120, [](const std::function<void()>& run) { run(); });
}

TEST_F(MeshOutputThreads, WithoutAThreadTheIndexIsBuiltAfterTheMapping) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve far more address space than any limit would leave";
#else
    // Room for the work on a small grid, not for a thread's stack.
    ExpectTheStepsInTurn(30, [](const std::function<void()>& run) {
        AddressSpaceLimit limit(4u << 20);
        ASSERT_TRUE(limit.Held());
        run();
    });
#endif
}

struct FrameCase {
    std::vector<Point3> points;
    bool closed;
    int index;
    Point3 direction, perp;
};

class PathFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(PathFrame, DirectionSideAndCorner) {
    const FrameCase& c = GetParam();
    PolyLine line;
    for (const Point3& p : c.points) line.Append(PolyPt(p));
    if (c.closed) line.Close();
    // Lifted: the frame keeps the point's height but stays horizontal.
    const Matrix3 tm = TransMatrix(Point3(0.0f, 0.0f, 5.0f));
    Matrix3 frame;
    const Point3 perp = PathFrameAt(line, c.index, tm, frame);
    auto near = [](Point3 a, Point3 b) { return Length(a - b) < 1e-5f; };
    const Point3 x = Normalize(c.direction);
    EXPECT_TRUE(near(frame.GetRow(0), x));
    EXPECT_TRUE(near(frame.GetRow(1), Point3(x.y, -x.x, 0.0f)));
    EXPECT_EQ(frame.GetRow(2), Point3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(frame.GetRow(3), c.points[c.index] + Point3(0.0f, 0.0f, 5.0f));
    EXPECT_TRUE(near(perp, Normalize(c.perp))) << perp.x << ", " << perp.y;
}

// An L of three points: (0, 0) to (10, 0) to (10, 10), its middle raised.
const std::vector<Point3> kElbow = {{0, 0, 0}, {10, 0, 3}, {10, 10, 0}};

INSTANTIATE_TEST_SUITE_P(
    Points, PathFrame,
    ::testing::Values(FrameCase{kElbow, false, 0, {1, 0, 0}, {0, -1, 0}},
                      FrameCase{kElbow, false, 1, {0, 1, 0}, {1, -1, 0}},
                      FrameCase{kElbow, false, 2, {0, 1, 0}, {1, 0, 0}},
                      // Closed, the last point turns back to the first: the bisector again.
                      FrameCase{kElbow, true, 2, {-1, -1, 0}, {0.70710678f, 1.70710678f, 0.0f}},
                      FrameCase{{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, false, 1, {1, 0, 0}, {0, -1, 0}},
                      // A turn of about a degree still has a corner to halve; one of a 200th of
                      // that runs straight on.
                      FrameCase{{{0, 0, 0}, {10, 0, 0}, {20.0f, 0.2f, 0.0f}}, false, 1, {10.0f, 0.2f, 0.0f},
                                {0.0099985f, -0.99995f, 0.0f}},
                      FrameCase{{{0, 0, 0}, {10, 0, 0}, {20.0f, 0.0005f, 0.0f}}, false, 1, {10.0f, 0.0005f, 0.0f},
                                {0.0005f, -10.0f, 0.0f}},
                      FrameCase{{{7, 7, 0}}, false, 0, {1, 0, 0}, {0, -1, 0}}));

}  // namespace
