#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "builder/face_index.h"
#include "tests/address_space_limit.h"

namespace {

// Faces of an n x n grid of unit cells with random heights, each cell split along a random
// diagonal, counter-clockwise seen from above. With jitter the inner vertices move off the grid,
// with shuffle the faces come in random order and start at a random corner.
void fillHeightField(Mesh& m, int n, unsigned seed, float jitter = 0.0f, bool shuffle = false) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> height(0.0f, 3.0f);
    std::uniform_real_distribution<float> offset(-jitter, jitter);
    const int side = n + 1;
    m.setNumVerts(side * side);
    for (int iy = 0; iy < side; ++iy) {
        for (int ix = 0; ix < side; ++ix) {
            const bool inner = ix > 0 && iy > 0 && ix < n && iy < n;
            const float dx = inner ? offset(rng) : 0.0f;
            const float dy = inner ? offset(rng) : 0.0f;
            m.setVert(iy * side + ix, Point3(float(ix) + dx, float(iy) + dy, height(rng)));
        }
    }
    std::vector<Face> faces;
    for (int iy = 0; iy < n; ++iy) {
        for (int ix = 0; ix < n; ++ix) {
            const int a = iy * side + ix, b = a + 1, c = a + side + 1, d = a + side;
            Face f1, f2;
            if (rng() & 1) {
                f1.setVerts(a, b, c);
                f2.setVerts(a, c, d);
            } else {
                f1.setVerts(a, b, d);
                f2.setVerts(b, c, d);
            }
            faces.push_back(f1);
            faces.push_back(f2);
        }
    }
    if (shuffle) {
        std::shuffle(faces.begin(), faces.end(), rng);
        for (Face& f : faces) {
            const int r = int(rng() % 3);
            f.setVerts(f.v[r], f.v[(r + 1) % 3], f.v[(r + 2) % 3]);
        }
    }
    m.setNumFaces(int(faces.size()));
    std::copy(faces.begin(), faces.end(), m.faces);
}

// The tree's answer must be the one a scan over every patch gives: every patch that covers the
// point writes, in face order, so the last one wins.
float scanned(const MeshFaceIndex& index, Point2 p, float start) {
    float h = start;
    for (int f = 0; f < index.FaceCount(); ++f) index.Patches()[f].Eval(p, h);
    return h;
}

void collectCentres(const FaceQuadNode& node, std::vector<const FaceQuadNode*>& inner) {
    if (!node.children[0]) return;
    inner.push_back(&node);
    for (const auto& child : node.children) collectCentres(*child, inner);
}

// Random points over and around the mesh, its vertices, points along its edges and points on the
// centre lines of the tree's inner nodes, where the descent must pick the lower child.
std::vector<Point2> queryPoints(Mesh& m, const MeshFaceIndex& index, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Point2> points;
    FBox2 box;
    for (int i = 0; i < m.getNumVerts(); ++i) box += Point2(m.verts[i].x, m.verts[i].y);
    const Point2 size = box.pmax - box.pmin;
    for (int i = 0; i < 3000; ++i)
        points.push_back(box.pmin +
                         Point2((unit(rng) * 1.2f - 0.1f) * size.x, (unit(rng) * 1.2f - 0.1f) * size.y));
    for (int i = 0; i < m.getNumVerts(); ++i) points.push_back(Point2(m.verts[i].x, m.verts[i].y));
    for (int f = 0; f < m.getNumFaces(); ++f) {
        for (int c = 0; c < 3; ++c) {
            const Point3& a = m.verts[m.faces[f].v[c]];
            const Point3& b = m.verts[m.faces[f].v[(c + 1) % 3]];
            for (float t : {0.5f, 0.25f, unit(rng)})
                points.push_back(Point2(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)));
        }
    }
    std::vector<const FaceQuadNode*> inner;
    collectCentres(*index.Root(), inner);
    for (const FaceQuadNode* node : inner) {
        const Point2 c = node->centre;
        const Point2 lo = node->box.pmin, hi = node->box.pmax;
        points.push_back(c);
        points.push_back(Point2(c.x, lo.y + unit(rng) * (hi.y - lo.y)));
        points.push_back(Point2(lo.x + unit(rng) * (hi.x - lo.x), c.y));
    }
    return points;
}

struct MeshCase {
    const char* name;
    int cells;
    float jitter;
    bool shuffle;
};

class FaceIndexAgainstScan : public ::testing::TestWithParam<MeshCase> {};

TEST_P(FaceIndexAgainstScan, EveryPointAnswersAsTheScanOverAllPatches) {
    const MeshCase& c = GetParam();
    Mesh m;
    fillHeightField(m, c.cells, 11u, c.jitter, c.shuffle);
    MeshFaceIndex index;
    index.Build(m);
    ASSERT_EQ(index.FaceCount(), 2 * c.cells * c.cells);
    int disagreeingOverlaps = 0;
    for (const Point2& p : queryPoints(m, index, 5u)) {
        const float start = -1000.0f;
        float h = start;
        index.HeightAt(p, h);
        EXPECT_EQ(h, scanned(index, p, start)) << p.x << ", " << p.y;
        // The query's shortcut past the top levels reaches the leaf the walk from the root does.
        const FaceQuadNode* leaf = index.Root();
        while (leaf->children[0]) leaf = leaf->children[(p.x > leaf->centre.x ? 1 : 0) + (p.y > leaf->centre.y ? 2 : 0)].get();
        float fromLeaf = start;
        for (int f = 0; f < leaf->faceCount; ++f) leaf->faces[f]->Eval(p, fromLeaf);
        EXPECT_EQ(h, fromLeaf) << p.x << ", " << p.y;
        // The tree's own query, which answers when the lookup could not be had.
        float walked = start;
        index.Root()->Query(p, walked);
        EXPECT_EQ(walked, fromLeaf) << p.x << ", " << p.y;
        // Counts points where two patches write different values, so the order of writing shows.
        float first = start;
        for (int f = 0; f < index.FaceCount() && first == start; ++f) index.Patches()[f].Eval(p, first);
        if (first != start && first != h) ++disagreeingOverlaps;
    }
    EXPECT_GT(disagreeingOverlaps, 0) << "no point tells the first writer from the last";
}

INSTANTIATE_TEST_SUITE_P(Meshes, FaceIndexAgainstScan,
                         ::testing::Values(MeshCase{"HeightField", 12, 0.0f, false},
                                           MeshCase{"Irregular", 12, 0.3f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Faces stacked over one spot, as a scene file could hold them: more of them than the depth limit
// would make every node split down to it. The index stays small and still answers as the scan.
// Checks the subtree under node against the faces of list that reach it: a node splits while it
// holds more faces than its depth, above depth 16, unless it keeps every face of its parent (of
// parentCount); a leaf lists exactly those overlapping its box, in list order; an inner node passes
// each child the faces overlapping the child's box.
void expectSubtree(const FaceQuadNode& node, const std::vector<FacePatch*>& list, int depth, int parentCount = -1) {
    const int count = static_cast<int>(list.size());
    const bool splits = count > depth && depth < 16 && count != parentCount;
    ASSERT_EQ(node.children[0] != nullptr, splits) << count << " faces at depth " << depth;
    if (!node.children[0]) {
        ASSERT_EQ(node.faceCount, static_cast<int>(list.size())) << "leaf at depth " << depth;
        for (int f = 0; f < node.faceCount; ++f) ASSERT_EQ(node.faces[f], list[f]) << "leaf at depth " << depth;
        return;
    }
    for (const auto& child : node.children) {
        ASSERT_TRUE(child);
        std::vector<FacePatch*> reaching;
        for (FacePatch* patch : list)
            if (patch->OverlapsBox(child->box)) reaching.push_back(patch);
        expectSubtree(*child, reaching, depth + 1, count);
    }
}

// A mesh large enough that the top levels of the tree are built on several threads at once.
TEST(MeshFaceIndex, LargeTreeHoldsEveryFaceWhereItOverlaps) {
    Mesh m;
    fillHeightField(m, 48, 13u, 0.3f, true);
    MeshFaceIndex index;
    index.Build(m);
    std::vector<FacePatch*> all;
    for (int f = 0; f < index.FaceCount(); ++f) all.push_back(const_cast<FacePatch*>(index.Patches() + f));
    ASSERT_TRUE(index.Root()->children[0] && index.Root()->children[0]->children[0]);
    expectSubtree(*index.Root(), all, 0);
    // The patches, worked out on several threads too, are those of normals summed in face order.
    std::vector<Point3> normals(m.getNumVerts());
    for (int f = 0; f < m.getNumFaces(); ++f) {
        const DWORD* v = m.faces[f].v;
        const Point3 nr = Normalize((m.verts[v[1]] - m.verts[v[0]]) ^ (m.verts[v[2]] - m.verts[v[0]]));
        for (int c = 0; c < 3; ++c) normals[v[c]] += nr;
    }
    for (int f = 0; f < m.getNumFaces(); ++f) {
        const DWORD* v = m.faces[f].v;
        FacePatch expected;
        expected.Init(m.verts[v[0]], m.verts[v[1]], m.verts[v[2]], normals[v[0]], normals[v[1]], normals[v[2]]);
        ASSERT_EQ(std::memcmp(&expected, index.Patches() + f, sizeof expected), 0) << "face " << f;
    }
}

// Faces that share no vertex, face k over the three corners that cornersOf(k, corners) sets.
template <class CornersOf>
Mesh SeparateFaces(int count, CornersOf cornersOf) {
    Mesh m;
    m.setNumVerts(3 * count);
    m.setNumFaces(count);
    for (int k = 0; k < count; ++k) {
        Point3 corners[3];
        cornersOf(k, corners);
        for (int c = 0; c < 3; ++c) m.setVert(3 * k + c, corners[c]);
        m.faces[k].setVerts(3 * k, 3 * k + 1, 3 * k + 2);
    }
    return m;
}

int deepestLeaf(const FaceQuadNode& node, int depth) {
    if (!node.children[0]) return depth;
    int deepest = depth;
    for (const auto& child : node.children) deepest = std::max(deepest, deepestLeaf(*child, depth + 1));
    return deepest;
}

// Faces ever smaller towards a corner, each half as far from it as the one before: every node on
// the way to the corner leaves a face to its other children, so the tree splits down to its depth
// limit, where a leaf keeps more faces than its depth.
TEST(MeshFaceIndex, FacesCrowdingACornerSplitTheTreeToDepthSixteen) {
    Mesh m = SeparateFaces(40, [](int k, Point3 (&corners)[3]) {
        const float at = std::ldexp(1.0f, -k), side = std::ldexp(1.0f, -k - 2);
        corners[0] = Point3(at, at, 1.0f);
        corners[1] = Point3(at + side, at, 1.0f);
        corners[2] = Point3(at, at + side, 1.0f);
    });
    MeshFaceIndex index;
    index.Build(m);
    std::vector<FacePatch*> all;
    for (int f = 0; f < index.FaceCount(); ++f) all.push_back(const_cast<FacePatch*>(index.Patches() + f));
    expectSubtree(*index.Root(), all, 0);
    EXPECT_EQ(deepestLeaf(*index.Root(), 0), 16);
}

TEST(MeshFaceIndex, StackedFacesKeepTheTreeSmallAndAnswerAsTheScan) {
    Mesh m = SeparateFaces(40, [](int f, Point3 (&corners)[3]) {
        // Each copy a little higher and a little smaller, so the stack's order shows in the answers.
        const float inset = f * 0.01f;
        corners[0] = Point3(inset, inset, float(f));
        corners[1] = Point3(10.0f - inset, inset, float(f));
        corners[2] = Point3(inset, 10.0f - inset, float(f));
    });
    MeshFaceIndex index;
    index.Build(m);
    std::vector<const FaceQuadNode*> inner;
    collectCentres(*index.Root(), inner);
    EXPECT_LT(inner.size(), 100u);
    for (const Point2& p : queryPoints(m, index, 7u)) {
        float h = -1000.0f;
        index.HeightAt(p, h);
        EXPECT_EQ(h, scanned(index, p, -1000.0f)) << p.x << ", " << p.y;
    }
}

// A mesh of the given vertices and one face over the first three.
Mesh FaceOverFirstThree(std::initializer_list<Point3> verts) {
    Mesh m;
    m.setNumVerts(static_cast<int>(verts.size()));
    int i = 0;
    for (const Point3& v : verts) m.setVert(i++, v);
    m.setNumFaces(1);
    m.faces[0].setVerts(0, 1, 2);
    return m;
}

// The root covers every vertex of the mesh, one that no face uses too, and nothing more.
TEST(MeshFaceIndex, RootBoxHoldsEveryVertexAndNoMore) {
    Mesh m = FaceOverFirstThree({Point3(10.0f, 20.0f, 1.0f), Point3(14.0f, 20.0f, 1.0f), Point3(10.0f, 22.0f, 1.0f),
                                 Point3(30.0f, 5.0f, 1.0f)});
    MeshFaceIndex index;
    index.Build(m);
    EXPECT_EQ(index.Root()->box.pmin, Point2(10.0f, 5.0f));
    EXPECT_EQ(index.Root()->box.pmax, Point2(30.0f, 22.0f));
}

TEST(MeshFaceIndex, EmptyMeshAndUnbuiltIndexLeaveTheHeight) {
    MeshFaceIndex unbuilt;
    float h = 7.5f;
    unbuilt.HeightAt(Point2(0.0f, 0.0f), h);
    EXPECT_EQ(h, 7.5f);

    Mesh empty;
    MeshFaceIndex index;
    index.Build(empty);
    ASSERT_NE(index.Root(), nullptr);
    EXPECT_EQ(index.Root()->children[0], nullptr);
    EXPECT_EQ(index.Root()->faceCount, 0);
    for (Point2 p : {Point2(0.0f, 0.0f), Point2(1e29f, -1e29f)}) {
        index.HeightAt(p, h);
        EXPECT_EQ(h, 7.5f);
    }
}

TEST(MeshFaceIndex, PointsBeyondTheMeshLeaveTheHeight) {
    Mesh m;
    fillHeightField(m, 4, 3u);
    MeshFaceIndex index;
    index.Build(m);
    for (Point2 p : {Point2(-0.01f, 2.0f), Point2(4.01f, 2.0f), Point2(2.0f, -0.5f), Point2(2.0f, 9.0f),
                     Point2(-3.0f, -3.0f)}) {
        float h = 7.5f;
        index.HeightAt(p, h);
        EXPECT_EQ(h, 7.5f) << p.x << ", " << p.y;
    }
}

TEST(MeshFaceIndex, VerticesAnswerTheirHeightAndSharedEdgesAgree) {
    Mesh m;
    fillHeightField(m, 6, 21u);
    MeshFaceIndex index;
    index.Build(m);
    for (int i = 0; i < m.getNumVerts(); ++i) {
        float h = -1.0f;
        index.HeightAt(Point2(m.verts[i].x, m.verts[i].y), h);
        EXPECT_EQ(h, m.verts[i].z) << "vertex " << i;
    }
    // Both faces of a cell, on points of their shared diagonal (exact on this integer grid).
    for (int f = 0; f < index.FaceCount(); f += 2) {
        const FacePatch& a = index.Patches()[f];
        const FacePatch& b = index.Patches()[f + 1];
        for (float t : {0.25f, 0.5f, 0.75f}) {
            // The diagonal runs from corner 0 to corner 2 of the first face or from corner 1 to 2.
            const bool fromZero = a.corner[0] == b.corner[0];
            const Point2 s = fromZero ? a.corner[0] : a.corner[1];
            const Point2 p = s + (a.corner[2] - s) * t;
            float ha = -1.0f, hb = -1.0f;
            a.Eval(p, ha);
            b.Eval(p, hb);
            EXPECT_NEAR(ha, hb, 1e-5f) << "faces " << f << ", " << f + 1 << " at " << t;
        }
    }
}

TEST(MeshFaceIndex, PlanarMeshAnswersThePlane) {
    Mesh m;
    fillHeightField(m, 8, 9u, 0.3f, true);
    auto plane = [](float x, float y) { return 0.75f * x - 1.25f * y + 4.0f; };
    for (int i = 0; i < m.getNumVerts(); ++i) m.verts[i].z = plane(m.verts[i].x, m.verts[i].y);
    MeshFaceIndex index;
    index.Build(m);
    std::mt19937 rng(4u);
    std::uniform_real_distribution<float> coord(0.0f, 8.0f);
    for (int i = 0; i < 500; ++i) {
        const Point2 p(coord(rng), coord(rng));
        float h = -1000.0f;
        index.HeightAt(p, h);
        EXPECT_NEAR(h, plane(p.x, p.y), 1e-4f) << p.x << ", " << p.y;
    }
}

TEST(MeshFaceIndex, SingleFaceSplitsTheRootOnce) {
    Mesh m = FaceOverFirstThree({Point3(0.0f, 0.0f, 1.0f), Point3(4.0f, 0.0f, 1.0f), Point3(0.0f, 2.0f, 1.0f)});
    MeshFaceIndex index;
    index.Build(m);
    const FaceQuadNode* root = index.Root();
    ASSERT_NE(root->children[0], nullptr);
    EXPECT_EQ(root->centre, Point2(2.0f, 1.0f));
    // The long edge runs through the centre, so every quarter touches the face.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(root->children[i]->children[0], nullptr) << i;
        EXPECT_EQ(root->children[i]->faceCount, 1) << i;
    }
    float h = -1.0f;
    index.HeightAt(Point2(1.0f, 0.5f), h);
    EXPECT_EQ(h, 1.0f);
}

TEST(MeshFaceIndex, RebuildAnswersForTheNewMeshAndClearEmpties) {
    Mesh m;
    fillHeightField(m, 3, 1u);
    MeshFaceIndex index;
    index.Build(m);
    const float old = m.verts[5].z;  // at (1, 1)
    for (int i = 0; i < m.getNumVerts(); ++i) m.verts[i].z += 10.0f;
    float before = 0.0f;
    index.HeightAt(Point2(1.0f, 1.0f), before);
    EXPECT_EQ(before, old);
    index.Build(m);
    float after = 0.0f;
    index.HeightAt(Point2(1.0f, 1.0f), after);
    EXPECT_EQ(after, m.verts[5].z);
    index.Clear();
    float cleared = 7.5f;
    index.HeightAt(Point2(1.0f, 1.0f), cleared);
    EXPECT_EQ(cleared, 7.5f);
    EXPECT_EQ(index.Root(), nullptr);
    EXPECT_EQ(index.Patches(), nullptr);
    EXPECT_EQ(index.FaceCount(), 18) << "the face count of the last build stays";
}

// The address space is held to what the process has plus room for the patches of a large mesh but
// not for its tree, so the build fails inside the tree; what was built before must not survive.
TEST(MeshFaceIndex, MemoryRunningShortLeavesAnEmptyIndex) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit would leave";
#else
    Mesh small;
    fillHeightField(small, 2, 1u);
    Mesh large;
    fillHeightField(large, 400, 2u);
    MeshFaceIndex index;
    index.Build(small);

    bool threw = false;
    {
        AddressSpaceLimit limit(40u << 20);
        ASSERT_TRUE(limit.Held());
        try {
            index.Build(large);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
    }
    EXPECT_FALSE(threw);
    EXPECT_EQ(index.Root(), nullptr);
    EXPECT_EQ(index.Patches(), nullptr);
    float h = 7.5f;
    index.HeightAt(Point2(1.0f, 1.0f), h);
    EXPECT_EQ(h, 7.5f);

    index.Build(large);
    index.HeightAt(Point2(1.0f, 1.0f), h);
    EXPECT_EQ(h, large.verts[402].z);
#endif
}

// Stored values of one patch whose normals differ in x and y slope: they depend on the exact
// fractions used, on which normal part pairs with which offset and on the factor 3.
TEST(FacePatch, StoredValuesFollowTheFixedFractionsAndRoundings) {
    FacePatch patch;
    patch.Init(Point3(0.0f, 0.0f, 0.5f), Point3(3.0f, 0.0f, 1.0f), Point3(0.0f, 3.0f, 2.0f),
               Point3(1.0f, 2.0f, 1.0f), Point3(-1.0f, 1.0f, 2.0f), Point3(2.0f, -1.0f, 4.0f));
    EXPECT_EQ(patch.z0, 0.5f);
    EXPECT_EQ(patch.z1, 1.0f);
    EXPECT_EQ(patch.z2, 2.0f);
    EXPECT_EQ(patch.e01, -0x1.7ffffcp+0f);
    EXPECT_EQ(patch.e02, -0x1.1ffffep+2f);
    EXPECT_EQ(patch.e10, 1.5f);
    EXPECT_EQ(patch.e12, 0x1.8p-23f);
    EXPECT_EQ(patch.e20, 5.25f);
    EXPECT_EQ(patch.e21, 3.75f);
    EXPECT_EQ(patch.m, -0x1.555354p-2f);
    const Point2 uv = Point2(1.5f, 0.75f) * patch.frame;
    EXPECT_EQ(uv, Point2(0.5f, 0.25f));
}

TEST(FacePatch, ContainsAndEvalCountEdgesInside) {
    FacePatch patch;
    const Point3 up(0.0f, 0.0f, 1.0f);
    patch.Init(Point3(0.0f, 0.0f, 2.0f), Point3(1.0f, 0.0f, 2.0f), Point3(0.0f, 1.0f, 2.0f), up, up, up);
    struct Case {
        Point2 p;
        bool inside;
    };
    for (const Case& c : {Case{{0.0f, 0.0f}, true}, Case{{0.5f, 0.5f}, true}, Case{{0.5f, 0.0f}, true},
                          Case{{0.25f, 0.25f}, true}, Case{{-0.01f, 0.5f}, false}, Case{{0.5f, -0.01f}, false},
                          Case{{0.51f, 0.5f}, false},
                          // Beyond the far edge by less than single precision resolves near 1.
                          Case{{0x1p-30f, 1.0f}, false}}) {
        EXPECT_EQ(patch.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
        float h = -1.0f;
        patch.Eval(c.p, h);
        EXPECT_EQ(h, c.inside ? 2.0f : -1.0f) << c.p.x << ", " << c.p.y;
    }
}

// The overlap test read straight from its rule: a face corner in the box, a box corner in the face,
// or a face edge crossing one of the box's diagonals.
bool OverlapsByRule(const FacePatch& patch, FBox2 box) {
    const Point2 p1(box.pmin.x, box.pmax.y), p2(box.pmax.x, box.pmin.y);
    for (int i = 0; i < 3; ++i) {
        const Point2 a = patch.corner[i], b = patch.corner[(i + 1) % 3];
        if (box.Contains(a) || SegmentsCross2D(a, b, p1, p2) || SegmentsCross2D(a, b, box.pmin, box.pmax)) return true;
    }
    for (const Point2& c : {box.pmin, box.pmax, p1, p2})
        if (patch.Contains(c)) return true;
    return false;
}

// Faces of a grid with diagonals and boxes of the quadtree's halving steps put many face edges on a
// box diagonal's line, where only the exact sides decide; jittered faces and boxes add the rest.
TEST(FacePatch, OverlapsBoxAndQuartersFollowTheRule) {
    Mesh grid, jittered;
    fillHeightField(grid, 8, 5u);
    fillHeightField(jittered, 8, 6u, 0.4f, true);
    std::mt19937 rng(9u);
    std::uniform_real_distribution<float> coord(-1.0f, 9.0f), size(0.0f, 3.0f);
    std::vector<FBox2> boxes;
    for (int level = 0; level < 4; ++level) {
        const float step = 8.0f / float(1 << level);
        for (int iy = 0; iy < (1 << level); ++iy)
            for (int ix = 0; ix < (1 << level); ++ix)
                boxes.push_back({{ix * step, iy * step}, {(ix + 1) * step, (iy + 1) * step}});
    }
    for (int i = 0; i < 300; ++i) {
        const Point2 lo(coord(rng), coord(rng));
        boxes.push_back({lo, lo + Point2(size(rng), size(rng))});
    }
    int overlapping = 0, apart = 0;
    auto check = [&](const FacePatch& patch, int f) {
        for (const FBox2& box : boxes) {
            // The same box as four quarters at once, as a node of the tree halves it.
            const Point2 mid = (box.pmin + box.pmax) * 0.5f;
            const float xs[3] = {box.pmin.x, mid.x, box.pmax.x}, ys[3] = {box.pmin.y, mid.y, box.pmax.y};
            const unsigned quarters = patch.OverlapsQuarters(xs, ys);
            for (int q = 0; q < 4; ++q) {
                FBox2 quarter;
                quarter.pmin = Point2(xs[q & 1], ys[q >> 1]);
                quarter.pmax = Point2(xs[(q & 1) + 1], ys[(q >> 1) + 1]);
                ASSERT_EQ((quarters >> q) & 1, OverlapsByRule(patch, quarter) ? 1u : 0u) << "face " << f << " quarter " << q;
            }
            const bool expected = OverlapsByRule(patch, box);
            ASSERT_EQ(patch.OverlapsBox(box), expected) << "face " << f << " box " << box.pmin.x << ", "
                                                        << box.pmin.y << " .. " << box.pmax.x << ", " << box.pmax.y;
            ++(expected ? overlapping : apart);
        }
    };
    const Point3 up(0.0f, 0.0f, 1.0f);
    for (Mesh* m : {&grid, &jittered}) {
        for (int f = 0; f < m->getNumFaces(); ++f) {
            const DWORD* v = m->faces[f].v;
            FacePatch patch;
            patch.Init(m->verts[v[0]], m->verts[v[1]], m->verts[v[2]], up, up, up);
            check(patch, f);
        }
    }
    // Faces without area or nearly so, whose frames are far from a true inverse: the tests of the
    // rule must still agree, whatever they answer.
    const Point2 degenerate[][3] = {{{0, 0}, {2, 2}, {4, 4}},       {{1, 1}, {1, 1}, {3, 2}},
                                    {{0, 8}, {4, 4}, {8, 0}},       {{0, 0}, {8, 1e-4f}, {8, 0}},
                                    {{-3, -3}, {-1, -1}, {-2, -2.000001f}}, {{4, 4}, {4, 4}, {4, 4}}};
    for (int f = 0; f < static_cast<int>(std::size(degenerate)); ++f) {
        const Point2* c = degenerate[f];
        FacePatch patch;
        patch.Init(Point3(c[0].x, c[0].y, 0.0f), Point3(c[1].x, c[1].y, 0.0f), Point3(c[2].x, c[2].y, 0.0f), up, up,
                   up);
        check(patch, -1 - f);
    }
    EXPECT_GT(overlapping, 1000);
    EXPECT_GT(apart, 1000);
}

}  // namespace
