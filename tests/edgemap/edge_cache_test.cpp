// Which edges the texture map marks, the grid that lists them and the nearest-edge query.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include "gradient_edge_fixtures.h"
#include "host/mesh_fixtures.h"
#include "poly_object.h"
#include "tests/address_space_limit.h"
#include "thread_helpers.h"

namespace {

using mesh_fixtures::Grid;

struct PassCase {
    const char* name;
    bool selectedOnly, coplanar, smooth, openEdges, matId;  // switched on
    int conditions;                                          // 0 And, 1 Or
    EdgeFacts facts;
    bool passes;
};

TEST(EdgeConditions, SwitchedOnConditionsCombineByAndOrOr) {
    const EdgeFacts openOnly{.open = true};
    const EdgeFacts openSelected{.open = true, .selected = true};
    const PassCase cases[] = {
        {"nothing on passes every edge", false, false, false, false, false, 0, EdgeFacts{}, true},
        {"open edges on, edge open", false, false, false, true, false, 0, openOnly, true},
        {"open edges on, edge closed", false, false, false, true, false, 0, EdgeFacts{}, false},
        {"And with coplanar: an open edge is never coplanar", false, true, false, true, false, 0, openOnly, false},
        {"Or with coplanar", false, true, false, true, false, 1, openOnly, true},
        {"And of two that hold", true, false, false, true, false, 0, openSelected, true},
        {"Or of none that holds", true, false, true, false, true, 1, openOnly, false},
        {"conditions neither And nor Or", false, false, false, true, false, 2, openOnly, false},
    };
    for (const PassCase& c : cases) {
        EdgeConditions cond;
        cond.selectedOnly = c.selectedOnly, cond.coplanar = c.coplanar, cond.smooth = c.smooth;
        cond.openEdges = c.openEdges, cond.matId = c.matId, cond.conditions = c.conditions;
        EXPECT_EQ(EdgePasses(cond, c.facts), c.passes) << c.name;
    }
}

TEST(EdgeConditions, SmoothingAndMaterialTestsFollowTheirTables) {
    EXPECT_TRUE(SmoothTest(1, 3, 0));
    EXPECT_FALSE(SmoothTest(1, 3, 1));
    EXPECT_FALSE(SmoothTest(1, 2, 0));
    EXPECT_TRUE(SmoothTest(1, 2, 1));
    EXPECT_FALSE(SmoothTest(1, 3, 2));
    struct MatCase {
        MtlID m0, m1;
        int type;
        bool range;
        bool passes;
    };
    const MatCase cases[] = {
        {0, 0, 0, false, true},  {0, 1, 0, false, false}, {0, 1, 1, false, true}, {3, 3, 1, false, false},
        {0, 1, 0, true, true},   {1, 0, 0, true, true},    {0, 2, 0, true, false},
        // Difference with the range on: (m0 != id1 and m1 != id2) or (m0 != id2 and m1 != id1).
        {0, 0, 1, true, false},  {1, 1, 1, true, false},   {2, 2, 1, true, true},  {0, 1, 2, false, false},
        {0, 2, 1, true, true},   {1, 0, 1, true, true},
    };
    for (const MatCase& c : cases)
        EXPECT_EQ(MatIdTest(c.m0, c.m1, c.type, c.range, 0, 1), c.passes)
            << c.m0 << "," << c.m1 << " type " << c.type << " range " << c.range;
}

TEST(EdgeConditions, CoplanarTakesTheAngleOfTheUnitNormalsAndFailsOffTheirRange) {
    EXPECT_TRUE(CoplanarTest(1.0f, 0.1f));
    EXPECT_FALSE(CoplanarTest(1.0f, 0.0f)) << "strictly below the angle";
    EXPECT_FALSE(CoplanarTest(1.0000001f, 3.0f)) << "no angle for a dot product above 1";
    EXPECT_TRUE(CoplanarTest(0.0f, 1.6f));
    EXPECT_FALSE(CoplanarTest(0.0f, 1.5f));
}

EdgeCache CacheWith(EdgeConditions c, float distance = 0.5f, int cMult = 1) {
    EdgeCache cache;
    cache.conditions = c;
    cache.distance = distance;
    cache.cMult = cMult;
    return cache;
}

// Column c of a 2 by 2 grid in smoothing group 1 << c.
void GroupsByColumn(Mesh& mesh) {
    for (int f = 0; f < mesh.getNumFaces(); ++f) mesh.faces[f].setSmGroup(1u << (f / 2 % 2));
}

// Two edges of the first face selected: the bottom side (open) and the diagonal.
void TwoEdgesSelected(Mesh& mesh) {
    mesh.edgeSel.Set(0);
    mesh.edgeSel.Set(2);
}

// A 2 by 2 grid of squares: 12 sides (8 on the border) and 4 diagonals, all visible; each column
// has its own material ID. Within a column lie 6 inner edges, between the columns 2.
TEST(MarkEdges, MeshAndPolyPathsMarkTheSameEdgesForEachSwitch) {
    struct Case {
        const char* name;
        EdgeConditions c;
        size_t marked;
        void (*prepare)(Mesh&) = nullptr;
    };
    EdgeConditions open;
    open.openEdges = true;
    EdgeConditions openAndCoplanar = open;
    openAndCoplanar.coplanar = true;
    openAndCoplanar.angle = 0.1f;
    openAndCoplanar.conditions = 0;
    EdgeConditions materials;
    materials.matId = true;
    EdgeConditions coplanarOnly;
    coplanarOnly.coplanar = true;
    coplanarOnly.angle = 0.1f;
    EdgeConditions selected;
    selected.selectedOnly = true;
    EdgeConditions smoothShared;
    smoothShared.smooth = true;
    smoothShared.smoothType = 0;
    EdgeConditions smoothDiffers = smoothShared;
    smoothDiffers.smoothType = 1;
    EdgeConditions rangePair = materials;
    rangePair.matIdType = 0;
    rangePair.matIdRange = true;
    rangePair.firstRangeId = 0;
    rangePair.secondRangeId = 1;
    EdgeConditions rangeDifference = rangePair;
    rangeDifference.matIdType = 1;
    const Case cases[] = {
        {"all off", EdgeConditions{}, 16},
        {"open edges", open, 8},
        {"open And coplanar", openAndCoplanar, 0},
        {"material differs", materials, 2},
        {"coplanar inside", coplanarOnly, 8},
        {"selected only", selected, 2, TwoEdgesSelected},
        {"smoothing group shared", smoothShared, 6, GroupsByColumn},
        {"smoothing groups differ", smoothDiffers, 2, GroupsByColumn},
        {"materials of the range's pair", rangePair, 2},
        {"materials apart from the range's", rangeDifference, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh = Grid(2);
        if (c.prepare) c.prepare(mesh);
        EdgeCache viaMesh = CacheWith(c.c);
        MarkMeshEdges(viaMesh, mesh);
        EXPECT_EQ(viaMesh.segments.size(), c.marked);
        MNMesh poly(mesh);
        EdgeCache viaPoly = CacheWith(c.c);
        MarkPolyEdges(viaPoly, poly);
        EXPECT_EQ(viaPoly.segments.size(), c.marked);
    }
}

TEST(MarkEdges, HiddenEdgesOfATriangleMeshAreNeverMarked) {
    Mesh mesh = Grid(1);
    mesh.faces[0].setEdgeVis(2, 0);
    mesh.faces[1].setEdgeVis(0, 0);  // the shared diagonal, hidden on both sides
    EdgeCache cache = CacheWith(EdgeConditions{});
    MarkMeshEdges(cache, mesh);
    EXPECT_EQ(cache.segments.size(), 4u);
}

// A triangle whose visible sides are 1 and 3 long (the third is hidden).
Mesh SidesOneAndThree() {
    Mesh m;
    m.setNumVerts(3);
    m.setVert(0, 0.0f, 0.0f, 0.0f);
    m.setVert(1, 1.0f, 0.0f, 0.0f);
    m.setVert(2, 1.0f, 3.0f, 0.0f);
    m.setNumFaces(1);
    m.faces[0].setVerts(0, 1, 2);
    m.faces[0].setEdgeVisFlags(1, 1, 0);
    return m;
}

TEST(EdgeGrid, CellIsTheMeanSegmentTimesCMultButNeverBelowDistance) {
    const std::pair<float, float> cases[] = {{1.0f, 4.0f}, {4.0f, 4.0f}, {5.0f, 10.0f}};
    for (auto [distance, cell] : cases) {
        Mesh mesh = SidesOneAndThree();
        EdgeCache cache = CacheWith(EdgeConditions{}, distance, 2);
        MarkMeshEdges(cache, mesh);
        EXPECT_EQ(cache.cellSize, cell) << "Distance " << distance;
    }
}

TEST(EdgeGrid, BoxTenByThreeInUnitCellsHasElevenColumnsFourRows) {
    EdgeCache cache = CacheWith(EdgeConditions{}, 0.5f, 1);
    cache.segments = {{Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 3.0f, 0.0f)}};
    cache.boxMin = Point3(0.0f, 0.0f, 0.0f);
    cache.boxMax = Point3(10.0f, 3.0f, 0.0f);
    cache.cellSize = 1.0f;
    BuildEdgeGrid(cache);
    EXPECT_EQ(cache.columns, 11);
    EXPECT_EQ(cache.rows, 4);
    const struct {
        Point3 p;
        bool inside;
        int32_t column, row;
        const char* why;
    } cases[] = {
        {Point3(10.5f, 3.5f, 7.0f), true, 10, 3, "the last cell, whatever the height"},
        {Point3(1.0f, 1.999f, 0.0f), true, 1, 1, "a cell's low edges belong to it"},
        {Point3(-0.5f, 0.2f, 0.0f), true, 0, 0, "up to a cell before the origin"},
        {Point3(0.2f, -0.99f, 0.0f), true, 0, 0, "up to a cell before the origin"},
        {Point3(-1.0f, 0.2f, 0.0f), false, 0, 0, "a whole cell before the origin"},
        {Point3(11.0f, 0.0f, 0.0f), false, 0, 0, "past the last column"},
        {Point3(0.0f, 4.0f, 0.0f), false, 0, 0, "past the last row"},
        {Point3(NAN, 0.0f, 0.0f), false, 0, 0, "no number"},
    };
    for (const auto& c : cases) {
        int32_t column = -7, row = -7;
        ASSERT_EQ(FindGridCell(cache, c.p, column, row), c.inside) << c.why;
        if (!c.inside) continue;
        EXPECT_EQ(column, c.column) << c.why;
        EXPECT_EQ(row, c.row) << c.why;
    }
}

TEST(EdgeGrid, ProjectionTakesBothEndsAndRefusesAZeroLengthSegment) {
    float d = -1.0f;
    Point3 foot(9.0f, 9.0f, 9.0f);
    const Point3 origin(0.0f, 0.0f, 0.0f), x4(4.0f, 0.0f, 0.0f), twice(2.0f, 2.0f, 0.0f);
    EXPECT_TRUE(ProjectOnSegment(Point3(4.0f, 0.0f, 3.0f), origin, x4, d, foot));
    EXPECT_EQ(foot, x4);
    EXPECT_EQ(d, 3.0f);
    EXPECT_TRUE(ProjectOnSegment(Point3(0.0f, 2.0f, 0.0f), origin, x4, d, foot));
    EXPECT_EQ(foot, Point3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(d, 2.0f);
    EXPECT_FALSE(ProjectOnSegment(Point3(5.0f, 1.0f, 0.0f), origin, x4, d, foot));
    EXPECT_FALSE(ProjectOnSegment(Point3(1.0f, 1.0f, 0.0f), twice, twice, d, foot));
    EXPECT_EQ(d, 2.0f) << "left as it was";
}

TEST(EdgeGrid, DegenerateFacesAndPointsOnEdgesGiveFiniteResults) {
    // A sliver of zero area beside a proper triangle, coplanar test on: its normal is zero.
    Mesh m;
    m.setNumVerts(4);
    m.setVert(0, 0.0f, 0.0f, 0.0f);
    m.setVert(1, 2.0f, 0.0f, 0.0f);
    m.setVert(2, 1.0f, 0.0f, 0.0f);
    m.setVert(3, 1.0f, 1.0f, 0.0f);
    m.setNumFaces(2);
    mesh_fixtures::SetTri(m, 0, 0, 1, 2);
    mesh_fixtures::SetTri(m, 1, 1, 0, 3);
    EdgeConditions c;
    c.coplanar = true;
    c.angle = 3.0f;
    c.openEdges = true;
    EdgeCache cache = CacheWith(c, 0.5f, 1);
    MarkMeshEdges(cache, m);
    EXPECT_TRUE(std::isfinite(cache.cellSize));
    Point3 nearest(7.0f, 7.0f, 7.0f);
    const float d = NearestEdgeDistance(cache, Point3(1.0f, 0.0f, 0.0f), nearest);
    EXPECT_EQ(d, 0.0f);
    EXPECT_EQ(nearest, Point3(1.0f, 0.0f, 0.0f));
}

// A bumpy 40 by 40 height field marked along material changes and its border.
Mesh BumpyTerrain() {
    Mesh m = Grid(40);
    for (int i = 0; i < m.getNumVerts(); ++i) {
        Point3& p = m.getVert(i);
        p.z = 0.7f * std::sin(p.x * 0.45f) * std::cos(p.y * 0.3f);
        p.x += 0.2f * std::sin(p.y * 1.3f);
    }
    for (int f = 0; f < m.getNumFaces(); ++f) m.faces[f].setMatID(static_cast<MtlID>((f / 14) % 3));
    return m;
}

float BruteForceDistance(const EdgeCache& cache, const Point3& p) {
    float best = 1e9f;
    for (const EdgeSegment& s : cache.segments) {
        float d;
        Point3 foot;
        if (ProjectOnSegment(p, s.a, s.b, d, foot)) best = std::min(best, d);
        best = std::min({best, (s.a - p).Length(), (s.b - p).Length()});
    }
    return best;
}

// The cell of position q (in cells from the grid's origin), truncated toward zero as the grid's
// rule says, and the count of cells that an extent of q cells asks for; in 64 bits, so that no grid
// is too large for the reference.
int64_t Truncated(float q) { return static_cast<int64_t>(q); }
int64_t CellsFor(float q) { return static_cast<int64_t>(std::floor(std::fabs(static_cast<double>(q)))) + 1; }

// The query read straight from its rule, apart from the cache's own grid: the point's cell, then a
// walk in segment order over the segments whose end cells, widened by one cell on each side, span
// that cell, keeping the first of equal distances.
float LiteralWalk(const EdgeCache& cache, const Point3& p, Point3& nearest) {
    float best = 1e9f;
    if (cache.segments.empty() || !(cache.cellSize >= 0.001f)) return best;
    const Point3 extent = cache.boxMax - cache.boxMin;
    const Point3 q = (p - cache.gridOrigin) / cache.cellSize;
    if (!(q.x > -1.0f && q.y > -1.0f)) return best;
    const int64_t column = Truncated(q.x), row = Truncated(q.y);
    if (column >= CellsFor(extent.x / cache.cellSize) || row >= CellsFor(extent.y / cache.cellSize)) return best;
    for (const EdgeSegment& s : cache.segments) {
        const Point3 qa = (s.a - cache.gridOrigin) / cache.cellSize, qb = (s.b - cache.gridOrigin) / cache.cellSize;
        const int64_t ca = Truncated(qa.x), ra = Truncated(qa.y), cb = Truncated(qb.x), rb = Truncated(qb.y);
        if (column < std::min(ca, cb) - 1 || column > std::max(ca, cb) + 1 || row < std::min(ra, rb) - 1 ||
            row > std::max(ra, rb) + 1)
            continue;
        float d;
        Point3 foot;
        if (ProjectOnSegment(p, s.a, s.b, d, foot) && d < best) best = d, nearest = foot;
        if ((d = (s.a - p).Length()) < best) best = d, nearest = s.a;
        if ((d = (s.b - p).Length()) < best) best = d, nearest = s.b;
    }
    return best;
}

TEST(EdgeGrid, NearestEdgeMatchesASearchOverEverySegmentWithinDistance) {
    Mesh mesh = BumpyTerrain();
    EdgeConditions c;
    c.matId = true;
    c.openEdges = true;
    c.conditions = 1;
    for (const auto& [distance, cMult] : {std::pair{0.3f, 1}, std::pair{1.7f, 2}, std::pair{0.05f, 7}}) {
        SCOPED_TRACE(distance);
        EdgeCache cache = CacheWith(c, distance, cMult);
        MarkMeshEdges(cache, mesh);
        ASSERT_GT(cache.segments.size(), 100u);
        std::mt19937 random(17);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f), offset(-1.0f, 1.0f);
        int near = 0;
        for (int i = 0; i < 4000; ++i) {
            // Every other point close to a random segment, the rest anywhere over the box.
            Point3 p;
            if (i % 2) {
                const EdgeSegment& s = cache.segments[random() % cache.segments.size()];
                const Point3 off(offset(random), offset(random), offset(random));
                p = s.a + (s.b - s.a) * unit(random) + off * distance;
            } else {
                const Point3 extent = cache.boxMax - cache.boxMin;
                p = cache.boxMin + Point3(extent.x * unit(random), extent.y * unit(random), offset(random));
            }
            const float brute = BruteForceDistance(cache, p);
            Point3 nearest, walked;
            const float grid = NearestEdgeDistance(cache, p, nearest);
            ASSERT_EQ(grid, LiteralWalk(cache, p, walked));
            if (grid < 1e9f) {
                ASSERT_EQ(nearest, walked);
            }
            EXPECT_GE(grid, brute);
            // Beyond the grid's last cell the query finds nothing, by design.
            int32_t column, row;
            if (brute >= distance || !FindGridCell(cache, p, column, row)) continue;
            ++near;
            EXPECT_EQ(grid, brute) << p.x << ", " << p.y << ", " << p.z;
            EXPECT_NEAR((nearest - p).Length(), grid, 1e-5f);
        }
        EXPECT_GT(near, 500);
    }
}

// Unit segments along the lines of an n by n lattice at height 0, shifted by offset.
std::vector<EdgeSegment> Lattice(int n, const Point3& offset) {
    std::vector<EdgeSegment> segments;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j < n; ++j) {
            const float fi = float(i), fj = float(j);
            segments.push_back({offset + Point3(fj, fi, 0.0f), offset + Point3(fj + 1.0f, fi, 0.0f)});
            segments.push_back({offset + Point3(fi, fj + 1.0f, 0.0f), offset + Point3(fi, fj, 0.0f)});
        }
    return segments;
}

EdgeCache CacheOf(const std::vector<EdgeSegment>& segments, float cellSize) {
    EdgeCache cache = CacheWith(EdgeConditions{}, 0.5f, 1);
    cache.segments = segments;
    cache.boxMin = cache.boxMax = segments.front().a;
    for (const EdgeSegment& s : segments)
        for (const Point3& end : {s.a, s.b}) {
            UpdateBoxMin(end, cache.boxMin);
            UpdateBoxMax(end, cache.boxMax);
        }
    cache.cellSize = cellSize;
    BuildEdgeGrid(cache);
    return cache;
}

// Points on a half-unit lattice are as far from several segments, and from a segment's foot as from
// its end, so every answer below is a tie that only the list order decides; the query must pick as
// the list walk does, also with a segment listed twice, one far longer than the rest, coordinates
// far from the origin and points high above the segments.
TEST(EdgeGrid, NearestEdgeKeepsTheListWalksChoiceAmongEqualDistances) {
    const Point3 far(20000.0f, -30000.0f, 500.0f), none(0.0f, 0.0f, 0.0f);
    std::vector<EdgeSegment> twice = Lattice(6, none);
    twice.push_back(twice[7]);
    twice.push_back({twice[7].b, twice[7].a});
    std::vector<EdgeSegment> longOne = Lattice(6, none);
    longOne.insert(longOne.begin() + 5, {Point3(0.0f, 0.0f, 1.0f), Point3(6.0f, 6.0f, -1.0f)});
    const struct {
        const char* name;
        std::vector<EdgeSegment> segments;
        float cellSize;
        Point3 offset;
    } cases[] = {
        {"lattice", Lattice(6, none), 1.5f, none},
        {"a segment listed twice", twice, 1.0f, none},
        {"one long segment", longOne, 2.0f, none},
        {"far from the origin", Lattice(6, far), 1.5f, far},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EdgeCache cache = CacheOf(c.segments, c.cellSize);
        int found = 0;
        for (int i = -4; i <= 16; ++i)
            for (int j = -4; j <= 16; ++j)
                for (float z : {0.0f, 0.5f, 40.0f}) {
                    const Point3 p = c.offset + Point3(0.5f * float(i), 0.5f * float(j), z);
                    Point3 nearest(-1.0f, -1.0f, -1.0f), walked(-1.0f, -1.0f, -1.0f);
                    const float d = NearestEdgeDistance(cache, p, nearest);
                    ASSERT_EQ(d, LiteralWalk(cache, p, walked)) << i << ", " << j << ", " << z;
                    ASSERT_EQ(nearest, walked) << i << ", " << j << ", " << z;
                    found += d < 1e9f;
                }
        EXPECT_GT(found, 400);
    }
}

// A few segments far apart make the query's own cells far larger than the grid's, so the block it
// searches first reaches well past the segments the point's grid cell can list. One long segment is
// listed in every cell of its box, and the short ones off it are nearer to the points around them
// than it is, but listed only close by: the answer must still be the walk's over the cell's list.
TEST(EdgeGrid, NearestEdgeFindsALongSegmentListedFarFromBothItsEnds) {
    std::vector<EdgeSegment> segments{{Point3(0.0f, 0.0f, 0.0f), Point3(40.0f, 30.0f, 1.0f)}};
    for (int i = 1; i < 5; ++i) {
        const Point3 at(8.0f * float(i), 6.0f * float(i) + 4.0f, 0.1f * float(i));
        segments.push_back({at, at + Point3(0.1f, 0.05f, 0.0f)});
    }
    const EdgeCache cache = CacheOf(segments, 0.5f);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> offset(-1.5f, 1.5f);
    int found = 0;
    for (int i = 0; i < 2000; ++i) {
        const Point3 at = segments[1 + i % 4].a;
        const Point3 p = at + Point3(offset(random), offset(random), offset(random));
        Point3 nearest(-1.0f, -1.0f, -1.0f), walked(-1.0f, -1.0f, -1.0f);
        const float d = NearestEdgeDistance(cache, p, nearest);
        ASSERT_EQ(d, LiteralWalk(cache, p, walked)) << p.x << ", " << p.y << ", " << p.z;
        ASSERT_EQ(nearest, walked);
        found += d < 1e9f;
    }
    EXPECT_GT(found, 1500);
}

// Stars of unit segments through one point crowd a few of the query's cells: a row of cells then
// holds far more segments than usual, and the largest star more than the query takes in at once.
TEST(EdgeGrid, NearestEdgeInCrowdedCellsIsTheWalks) {
    std::vector<EdgeSegment> segments = Lattice(12, Point3(0.0f, 0.0f, 0.0f));
    struct Star {
        Point3 centre;
        int rays;
    };
    std::vector<Star> stars{{Point3(3.3f, 3.6f, 0.2f), 40}, {Point3(8.4f, 8.2f, -0.1f), 600}};
    // Stars of every size from one that a row's two groups hold to one that needs a third, so that
    // a row's segments end at every place in its groups.
    for (int k = 0; k < 20; ++k)
        stars.push_back({Point3(1.1f + 2.3f * float(k % 5), 1.2f + 2.7f * float(k / 5), 0.0f), 6 + k});
    for (const Star& star : stars)
        for (int k = 0; k < star.rays; ++k) {
            const float angle = 6.2831853f * float(k) / float(star.rays);
            const Point3 half(0.5f * std::cos(angle), 0.5f * std::sin(angle), 0.01f * float(k % 7));
            segments.push_back({star.centre - half, star.centre + half});
        }
    const EdgeCache cache = CacheOf(segments, 1.0f);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> offset(-1.5f, 1.5f);
    for (int i = 0; i < 12000; ++i) {
        const Point3 p = stars[i % stars.size()].centre + Point3(offset(random), offset(random), 0.3f * offset(random));
        Point3 nearest(-1.0f, -1.0f, -1.0f), walked(-1.0f, -1.0f, -1.0f);
        const float d = NearestEdgeDistance(cache, p, nearest);
        ASSERT_EQ(d, LiteralWalk(cache, p, walked)) << p.x << ", " << p.y << ", " << p.z;
        ASSERT_EQ(nearest, walked);
    }
}

// Short segments of the given step at random over a square 3000 wide, and among them, spread
// through the list, long ones across the square's diagonal, each the given shift further in.
std::vector<EdgeSegment> LongAmongShort(int shortCount, const Point3& step, int longCount, float shift,
                                        std::mt19937& random) {
    std::uniform_real_distribution<float> across(0.0f, 3000.0f);
    std::vector<EdgeSegment> segments;
    for (int i = 0; i < shortCount; ++i) {
        const Point3 at(across(random), across(random), 0.0f);
        segments.push_back({at, at + step});
    }
    for (int i = 0; i < longCount; ++i) {
        const float in = shift * float(i);
        segments.insert(segments.begin() + i * (shortCount / longCount),
                        {Point3(in, 0.0f, 1.0f), Point3(3000.0f - in, 3000.0f, -1.0f)});
    }
    return segments;
}

// Few short edges far apart, as a wide terrain with a few marked edges, ask for a grid of far more
// cells than segments; and a few edges as long as the box among many short ones are listed in every
// cell of such a grid. Every point still answers as the walk over its cell's list.
TEST(EdgeGrid, VastGridsAnswerAsTheWalk) {
    std::mt19937 random(23);
    std::uniform_real_distribution<float> across(0.0f, 3000.0f), unit(0.0f, 1.0f), offset(-2.0f, 2.0f);
    const std::vector<EdgeSegment> longAndShort = LongAmongShort(5000, Point3(0.01f, 0.005f, 0.0f), 5, 10.0f, random);
    const struct {
        const char* name;
        std::vector<EdgeSegment> segments;
        float cellSize;
    } cases[] = {
        // Two edges half a unit long, with c_mult 2: 3001 by 3001 cells of 1.
        {"two short edges 3000 apart",
         {{Point3(0.0f, 0.0f, 0.0f), Point3(0.5f, 0.0f, 0.0f)}, {Point3(3000.0f, 3000.0f, 0.0f), Point3(3000.0f, 2999.5f, 0.5f)}},
         1.0f},
        {"long edges among short ones", longAndShort, 0.05f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EdgeCache cache = CacheOf(c.segments, c.cellSize);
        int found = 0;
        for (int i = 0; i < 2000; ++i) {
            // Most points close to a segment's end or to a point along it, the rest anywhere.
            const EdgeSegment& s = c.segments[random() % c.segments.size()];
            const Point3 off(offset(random), offset(random), offset(random));
            const Point3 p = i % 3 == 0 ? Point3(across(random), across(random), 0.0f)
                             : i % 3 == 1 ? s.a + off
                                          : s.a + (s.b - s.a) * unit(random) + off;
            Point3 nearest(-1.0f, -1.0f, -1.0f), walked(-1.0f, -1.0f, -1.0f);
            const float d = NearestEdgeDistance(cache, p, nearest);
            ASSERT_EQ(d, LiteralWalk(cache, p, walked)) << p.x << ", " << p.y << ", " << p.z;
            ASSERT_EQ(nearest, walked) << p.x << ", " << p.y << ", " << p.z;
            found += d < 1e9f;
        }
        EXPECT_GT(found, 400);
    }
}

// The address space is held to what the process has plus far less than a list in every cell of the
// grid would take: a few hundred segments as long as the box among many short ones.
TEST(EdgeGrid, GridOfLongEdgesAmongShortOnesStaysSmall) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit would leave";
#else
    std::mt19937 random(29);
    std::uniform_real_distribution<float> across(0.0f, 3000.0f);
    const std::vector<EdgeSegment> segments = LongAmongShort(100000, Point3(0.01f, 0.0f, 0.0f), 25, 4.0f, random);
    // c_mult 2 over a mean of about 1.07 gives 1400 by 1400 cells, with each long edge in every one.
    double sum = 0.0;
    for (const EdgeSegment& s : segments) sum += (s.b - s.a).Length();
    const float cellSize = static_cast<float>(sum / static_cast<double>(segments.size()) * 2);
    EdgeCache cache;
    {
        AddressSpaceLimit limit(48u << 20);
        ASSERT_TRUE(limit.Held());
        cache = CacheOf(segments, cellSize);
    }
    EXPECT_GT(int64_t{cache.columns} * cache.rows, 1900000);
    for (int i = 0; i < 40; ++i) {
        const Point3 p(across(random), across(random), 0.0f);
        Point3 nearest, walked;
        ASSERT_EQ(NearestEdgeDistance(cache, p, nearest), LiteralWalk(cache, p, walked)) << p.x << ", " << p.y;
    }
#endif
}

// An end at infinity, as a damaged mesh may hold, makes a box of no finite size: no cell can be
// counted in it, so the cache keeps no grid and every point answers as beyond one.
TEST(EdgeGrid, AnEndAtInfinityLeavesNoGrid) {
    const EdgeCache cache = CacheOf({{Point3(0.0f, 0.0f, 0.0f), Point3(1.0f, 0.0f, 0.0f)},
                                     {Point3(2.0f, 0.0f, 0.0f), Point3(INFINITY, 0.0f, 0.0f)}},
                                    1.0f);
    Point3 nearest(7.0f, 7.0f, 7.0f);
    EXPECT_EQ(NearestEdgeDistance(cache, Point3(0.5f, 0.0f, 0.0f), nearest), 1e9f);
    EXPECT_EQ(nearest, Point3(7.0f, 7.0f, 7.0f));
}

TEST(EdgeGrid, AnEdgeExactlyAsFarAsNoEdgeLeavesTheNearestPointAsTheWalkDoes) {
    const EdgeCache cache = CacheOf({{Point3(0.0f, 0.0f, 0.0f), Point3(2.0f, 0.0f, 0.0f)}}, 1.0f);
    const Point3 p(1.0f, 0.0f, 1e9f);
    Point3 nearest(7.0f, 7.0f, 7.0f), walked(7.0f, 7.0f, 7.0f);
    EXPECT_EQ(NearestEdgeDistance(cache, p, nearest), LiteralWalk(cache, p, walked));
    EXPECT_EQ(nearest, walked);
}

// A thread that clears its map's caches, or deletes the map, while it still holds a cache of it:
// the cache stays for the lease and goes with it, without the lease's end reaching for the map.
TEST(EdgeCaches, ALeaseOutlivesAClearOnItsOwnThreadAndNoMore) {
    INode* node = GridScene(4);
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "map deleted" : "caches cleared");
        MapPtr map = NewGradientEdge();
        Interval valid;
        map->Update(0, valid);
        std::weak_ptr<const EdgeCache> watch;
        {
            const EdgeCacheLease lease = map->GetEdgeCache(node->GetHandle(), 0);
            watch = lease.Watch();
            if (deleted) map.reset();
            else map->ClearEdgeCaches();
            ASSERT_FALSE(watch.expired());
            EXPECT_EQ(lease->segments.size(), 56u);
        }
        EXPECT_TRUE(watch.expired());
    }
    TheHost().ResetScene();
}

// An object that is neither kind of mesh but turns itself into a poly object on request.
class ConvertsToPoly : public GeomObject {
public:
    explicit ConvertsToPoly(int& live) : made(live) {}
    Class_ID ClassID() override { return Class_ID(0x1234, 0x5678); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    int CanConvertToType(Class_ID id) override { return id == polyObjectClassID; }
    Object* ConvertToType(TimeValue t, Class_ID) override {
        convertedAt = t;
        struct Counted : PolyObject {
            explicit Counted(int& n) : live(n) { ++live; }
            ~Counted() override { --live; }
            int& live;
        };
        auto* poly = new Counted(made);
        poly->mm = MNMesh(Grid(1));
        return poly;
    }
    int& made;
    TimeValue convertedAt = -1;
};

TEST(EdgeCaches, EachKindOfObjectIsMarkedAndAConvertedCopyFreed) {
    TheHost().ResetScene();
    auto* tri = new TriObject();
    tri->mesh = Grid(1);
    auto* poly = new PolyObject();
    poly->mm = MNMesh(Grid(1));
    int live = 0;
    auto* other = new ConvertsToPoly(live);
    INode* triNode = TheHost().CreateObjectNode(tri);
    INode* polyNode = TheHost().CreateObjectNode(poly);
    INode* otherNode = TheHost().CreateObjectNode(other);
    MapPtr map = NewGradientEdge();
    map->GetParamBlock(0)->SetValue(ge_distance, 0, 0.75f);
    map->GetParamBlock(0)->SetValue(ge_c_mult, 0, 3);
    map->GetParamBlock(0)->SetValue(ge_open_edges, 0, 1);
    Interval valid;
    map->Update(0, valid);
    for (INode* node : {triNode, polyNode, otherNode}) {
        const EdgeCacheLease cache = map->GetEdgeCache(node->GetHandle(), 100);
        ASSERT_TRUE(cache);
        EXPECT_EQ(cache->object, node->GetObjectRef());
        EXPECT_EQ(cache->segments.size(), 4u) << "the square's open sides";
        EXPECT_EQ(cache->distance, 0.75f);
        EXPECT_EQ(cache->cMult, 3);
        EXPECT_EQ(cache->cellSize, 3.0f);
    }
    EXPECT_EQ(other->convertedAt, 0) << "converted at time 0, not at the lookup's time";
    EXPECT_EQ(live, 0) << "the converted poly object is freed";
    std::weak_ptr<const EdgeCache> missingCache;
    {
        const EdgeCacheLease missing = map->GetEdgeCache(99999, 0);
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->object, nullptr);
        missingCache = missing.Watch();
    }
    // Another thread, which remembers nothing of these lookups, finds the caches kept by handle
    // alone: the one without object, and the first lookup's geometry at another time.
    EXPECT_EQ(OnOtherThread([&] { return map->GetEdgeCache(99999, 7).get(); }), missingCache.lock().get());
    const EdgeCache* first = OnOtherThread([&] { return map->GetEdgeCache(triNode->GetHandle(), 0).get(); });
    EXPECT_EQ(first->segments.size(), 4u);
    EXPECT_EQ(OnOtherThread([&] { return map->GetEdgeCache(triNode->GetHandle(), 50).get(); }), first);
    TheHost().ResetScene();
}

}  // namespace
