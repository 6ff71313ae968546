/*
 * Exercises the terrain object the way the host uses it: a fresh object made through its class
 * descriptor, conversion to mesh and polygon objects, its one parameter block, saving and loading
 * of its mesh chunk, surface heights, cloning, and the search for a selected node that holds a
 * terrain. Objects live in unique_ptrs whose deleter calls DeleteThis. Heights of a loaded terrain
 * are checked against a MeshFaceIndex built separately from the same mesh. A damaged mesh chunk
 * shows that a failed load empties the mesh and the heights with it. The node tests reset the host
 * scene before and after each test, so nodes made by one test never reach the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include "chunk_io.h"
#include "host_interface.h"
#include "host_window_classes.h"
#include "poly_object.h"
#include "terrain/land_object.h"
#include "terrain/land_object_desc.h"
#include "terrain/land_params.h"
#include "tri_object.h"

namespace {

// Takes Animatable so one deleter serves both the LandObject and the converted Object pointers
// below; it calls DeleteThis instead of delete.
struct DeleteThis {
    void operator()(Animatable* o) const { o->DeleteThis(); }
};
using LandPtr = std::unique_ptr<LandObject, DeleteThis>;
using ObjectPtr = std::unique_ptr<Object, DeleteThis>;

// Creates the object through the descriptor and passes on the loading flag; the static_cast relies
// on the descriptor's Create returning a LandObject.
LandPtr makeLand(BOOL loading = FALSE) { return LandPtr(static_cast<LandObject*>(GetLandObjectDesc()->Create(loading))); }

// Two triangles of a unit square, as a generation would leave them.
void fillSquare(Mesh& m) {
    // Vertex 2 stands at height 1 while the others sit at 0, so face 0-1-2 slopes with z = y, face
    // 0-2-3 with z = x, and some probe heights are nonzero.
    m.setNumVerts(4);
    m.setVert(0, Point3(0.0f, 0.0f, 0.0f));
    m.setVert(1, Point3(1.0f, 0.0f, 0.0f));
    m.setVert(2, Point3(1.0f, 1.0f, 1.0f));
    m.setVert(3, Point3(0.0f, 1.0f, 0.0f));
    m.setNumFaces(2);
    m.faces[0].setVerts(0, 1, 2);
    m.faces[1].setVerts(0, 2, 3);
}

std::vector<unsigned char> saved(LandObject& land) {
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // returning void.
    MemorySave out;
    EXPECT_EQ(land.Save(&out), IO_OK);
    return out.Bytes();
}

// A mesh chunk whose payload is cut short.
std::vector<unsigned char> damagedMeshChunk() {
    MemorySave damaged;
    // Uses the chunk ID 0x000A that the round-trip test finds at the front of a save, but writes
    // only two bytes of the int, so Load takes the chunk as a mesh and fails while reading it.
    damaged.BeginChunk(0x000A);
    int junk = 7;
    ULONG n = 0;
    damaged.Write(&junk, 2, &n);
    damaged.EndChunk();
    return damaged.Bytes();
}

TEST(LandObject, NewObjectIsEmptyAndConvertsToEmptyTriangleObject) {
    LandPtr land = makeLand();
    // The -1 starting values show that PolygonCount writes both outputs.
    int faces = -1, verts = -1;
    EXPECT_TRUE(land->PolygonCount(0, faces, verts));
    EXPECT_EQ(faces, 0);
    EXPECT_EQ(verts, 0);
    View view;
    // needDelete starts TRUE so the check below proves GetRenderMesh cleared it: the object hands
    // out its own mesh, which the caller must not delete.
    BOOL needDelete = TRUE;
    EXPECT_EQ(land->GetRenderMesh(0, nullptr, view, needDelete), &land->TerrainMesh());
    EXPECT_FALSE(needDelete);
    ObjectPtr tri(land->ConvertToType(0, triObjectClassID));
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(static_cast<TriObject*>(tri.get())->GetMesh().getNumFaces(), 0);
}

TEST(LandObject, ConversionTargets) {
    LandPtr land = makeLand();
    fillSquare(land->TerrainMesh());
    struct Case {
        Class_ID type;
        bool converts;
    };
    // Mesh, map and poly object classes convert and the two shape classes are refused; for each
    // class, CanConvertToType must agree with whether ConvertToType returns an object.
    for (const Case& c : {Case{triObjectClassID, true}, Case{mapObjectClassID, true}, Case{polyObjectClassID, true},
                          Case{splineShapeClassID, false}, Case{genericShapeClassID, false}}) {
        // CanConvertToType answers with an int, hence the comparison with 0.
        EXPECT_EQ(land->CanConvertToType(c.type) != 0, c.converts);
        ObjectPtr converted(land->ConvertToType(0, c.type));
        EXPECT_EQ(converted != nullptr, c.converts);
    }
    ObjectPtr poly(land->ConvertToType(0, polyObjectClassID));
    MNMesh& mm = static_cast<PolyObject*>(poly.get())->GetMesh();
    EXPECT_EQ(mm.VNum(), 4);
    EXPECT_EQ(mm.FNum(), 2);
    EXPECT_EQ(mm.ENum(), 5);  // four sides and the shared diagonal
    ObjectPtr tri(land->ConvertToType(0, triObjectClassID));
    Mesh& copy = static_cast<TriObject*>(tri.get())->GetMesh();
    ASSERT_EQ(copy.getNumFaces(), 2);
    // The copy keeps the raised vertex and face 1's third vertex 3, so the conversion carries the
    // mesh over as it was filled.
    EXPECT_EQ(copy.getVert(2), Point3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(copy.faces[1].v[2], 3u);
}

// Whatever index is asked for (5 here), the sub-anim, parameter block and reference all answer
// with the one block; only the land_params ID finds it by ID, and ID 1 finds nothing.
TEST(LandObject, AnyIndexAnswersWithTheOneBlock) {
    LandPtr land = makeLand();
    IParamBlock2* pb = land->ParamBlock();
    EXPECT_EQ(land->SubAnim(5), pb);
    EXPECT_EQ(land->GetParamBlock(5), pb);
    EXPECT_EQ(land->GetReference(5), pb);
    EXPECT_EQ(land->SubAnimName(5), MSTR(_M("Vendaro")));
    EXPECT_EQ(land->GetParamBlockByID(land_params), pb);
    EXPECT_EQ(land->GetParamBlockByID(1), nullptr);
}

// The loading flag does not skip setup: both objects have the same icon size, save the same bytes
// and hold the same iteration count.
TEST(LandObject, LoadingFlagMakesTheSameObject) {
    LandPtr fresh = makeLand(FALSE), loading = makeLand(TRUE);
    EXPECT_EQ(fresh->iconSize, loading->iconSize);
    EXPECT_EQ(saved(*fresh), saved(*loading));
    EXPECT_EQ(fresh->ParamBlock()->GetInt(pb_iterations), loading->ParamBlock()->GetInt(pb_iterations));
}

// iconSize does not follow the block when the parameter is set: it stays at 100 until
// ObjectValidity is asked, which reads 37.5 from the block and still answers FOREVER.
TEST(LandObject, ValidityQueryFollowsIconSize) {
    LandPtr land = makeLand();
    land->ParamBlock()->SetValue(pb_dummy_size, 0, 37.5f);
    EXPECT_EQ(land->iconSize, 100.0f);
    EXPECT_EQ(land->ObjectValidity(0), FOREVER);
    EXPECT_EQ(land->iconSize, 37.5f);
}

TEST(LandObject, MeshChunkRoundTrip) {
    LandPtr generated = makeLand();
    fillSquare(generated->TerrainMesh());
    struct Case {
        const char* what;
        LandObject* source;
        int faces;
    };
    LandPtr empty = makeLand();
    // An object that was never generated still writes the mesh chunk, with no faces, so a load
    // always finds one.
    for (const Case& c : {Case{"never generated", empty.get(), 0}, Case{"generated", generated.get(), 2}}) {
        std::vector<unsigned char> bytes = saved(*c.source);
        // This reader only opens the outer chunk to check its ID; Load gets its own reader over
        // the same bytes, since OpenChunk has moved this one on.
        MemoryLoad top(bytes);
        ASSERT_EQ(top.OpenChunk(), IO_OK) << c.what;
        EXPECT_EQ(top.CurChunkID(), 0x000A) << c.what;

        LandPtr loaded = makeLand(TRUE);
        MemoryLoad in(bytes);
        EXPECT_EQ(loaded->Load(&in), IO_OK) << c.what;
        EXPECT_EQ(loaded->TerrainMesh().getNumFaces(), c.faces) << c.what;
    }
}

// A chunk with an unknown ID (0x0042) is passed over, so the load succeeds and the mesh stays
// empty; a mesh chunk cut short is reported as a failure.
TEST(LandObject, LoadSkipsForeignChunksAndReportsDamagedMesh) {
    MemorySave other;
    other.BeginChunk(0x0042);
    int junk = 7;
    ULONG n = 0;
    other.Write(&junk, sizeof junk, &n);
    other.EndChunk();
    LandPtr land = makeLand(TRUE);
    MemoryLoad in(other.Bytes());
    EXPECT_EQ(land->Load(&in), IO_OK);
    EXPECT_EQ(land->TerrainMesh().getNumVerts(), 0);

    const std::vector<unsigned char> damaged = damagedMeshChunk();
    MemoryLoad bad(damaged);
    EXPECT_NE(land->Load(&bad), IO_OK);
}

// Points over the square, on its diagonal and corners, and beyond it.
const Point3 kProbes[] = {{0.25f, 0.5f, 9.0f}, {0.75f, 0.25f, 0.0f}, {0.5f, 0.5f, 0.0f},
                          {1.0f, 1.0f, 0.0f},  {0.1f, 0.9f, 0.0f},  {2.0f, 0.5f, 0.0f}};

// A fresh terrain answers 0 at every probe. After a load, each probe's height equals the one a
// MeshFaceIndex built from the same square gives.
TEST(LandObject, HeightsComeFromTheLoadedMeshAndFollowAFailedLoad) {
    LandPtr land = makeLand();
    for (const Point3& p : kProbes) EXPECT_EQ(land->GetSurfaceHeight(p), 0.0f);

    fillSquare(land->TerrainMesh());
    MeshFaceIndex expected;
    expected.Build(land->TerrainMesh());
    // Heights are read from a loaded terrain, not from land, whose mesh was filled directly; the
    // clone test below shows that the face index comes from Load.
    LandPtr loaded = makeLand(TRUE);
    std::vector<unsigned char> bytes = saved(*land);
    MemoryLoad in(bytes);
    ASSERT_EQ(loaded->Load(&in), IO_OK);
    bool anyNonZero = false;
    for (const Point3& p : kProbes) {
        float h = 0.0f;
        // HeightAt's return value is not checked; h starts at 0, so a probe that HeightAt does not
        // set is compared against 0.
        expected.HeightAt(Point2(p.x, p.y), h);
        EXPECT_EQ(loaded->GetSurfaceHeight(p), h) << p.x << ", " << p.y;
        // Without a nonzero height, the comparisons could pass with both sides answering 0
        // throughout.
        anyNonZero = anyNonZero || h != 0.0f;
    }
    EXPECT_TRUE(anyNonZero);

    // A damaged mesh chunk leaves an empty mesh, and the heights follow it.
    const std::vector<unsigned char> damaged = damagedMeshChunk();
    MemoryLoad bad(damaged);
    EXPECT_NE(loaded->Load(&bad), IO_OK);
    for (const Point3& p : kProbes) EXPECT_EQ(loaded->GetSurfaceHeight(p), 0.0f) << p.x << ", " << p.y;
}

// The clone gets its own block with the same values, entry 12 of the slope table included, but an
// empty mesh and the default icon size of 100.
TEST(LandObject, CloneCopiesParametersButNotTheMesh) {
    LandPtr land = makeLand();
    fillSquare(land->TerrainMesh());
    land->ParamBlock()->SetValue(pb_iterations, 0, 7);
    // The trailing 12 is the table index, so only entry 12 of pb_slope_up is set.
    land->ParamBlock()->SetValue(pb_slope_up, 0, 30.0f, 12);
    RemapDir remap;
    LandPtr copy(static_cast<LandObject*>(land->Clone(remap)));
    ASSERT_NE(copy->ParamBlock(), land->ParamBlock());
    EXPECT_EQ(copy->ParamBlock()->GetInt(pb_iterations), 7);
    EXPECT_EQ(copy->ParamBlock()->GetFloat(pb_slope_up, 0, 12), 30.0f);
    EXPECT_EQ(copy->TerrainMesh().getNumFaces(), 0);
    EXPECT_EQ(copy->iconSize, 100.0f);

    // Nor the face index: a loaded terrain's clone answers as a new one.
    LandPtr loaded = makeLand(TRUE);
    std::vector<unsigned char> bytes = saved(*land);
    MemoryLoad in(bytes);
    ASSERT_EQ(loaded->Load(&in), IO_OK);
    // (0.75, 0.5) lies in face 0-1-2, whose plane is z = y, so the loaded original answers 0.5
    // before it is cloned.
    ASSERT_NE(loaded->GetSurfaceHeight(Point3(0.75f, 0.5f, 0.0f)), 0.0f);
    LandPtr loadedCopy(static_cast<LandObject*>(loaded->Clone(remap)));
    for (const Point3& p : kProbes) EXPECT_EQ(loadedCopy->GetSurfaceHeight(p), 0.0f) << p.x << ", " << p.y;
}

// Resets the scene on both sides, so nodes and selections made by one test cannot reach another.
class FindNodeTest : public ::testing::Test {
protected:
    void SetUp() override { TheHost().ResetScene(); }
    void TearDown() override { TheHost().ResetScene(); }
};

// FindNodeForObject answers only with a selected node that references the object, the first one
// met depth-first from the root.
TEST_F(FindNodeTest, SelectedNodesOnlyInDepthFirstOrder) {
    // Released because the nodes refer to the object; otherwise the unique_ptr would delete it at
    // the end of the test.
    LandObject* land = makeLand().release();
    HostInterface& host = TheHost();
    INode* a = host.CreateObjectNode(land);
    INode* b = host.CreateObjectNode(nullptr);
    // bChild, with handle 100, is a child of b and references the same terrain as a.
    INode* bChild = host.Scene().CreateNodeWithHandle(100, land, b);
    INode* root = host.GetRootNode();
    EXPECT_EQ(FindNodeForObject(root, land), nullptr);  // nothing selected

    bChild->SetSelected(true);
    EXPECT_EQ(FindNodeForObject(root, land), bChild);
    a->SetSelected(true);
    EXPECT_EQ(FindNodeForObject(root, land), a);  // a comes before b's subtree
    b->SetSelected(true);
    EXPECT_EQ(FindNodeForObject(root, land), a);  // b is selected but holds no terrain
}

// 300000 nodes, each the child of the one before, put the holder more than 300000 levels below the
// root; the test passes only if the search reaches it without exhausting the stack.
TEST_F(FindNodeTest, ChainsDeeperThanTheStackAreSearched) {
    LandObject* land = makeLand().release();
    INode* parent = nullptr;
    for (ULONG handle = 1; handle <= 300000; ++handle)
        parent = TheHost().Scene().CreateNodeWithHandle(handle, nullptr, parent);
    INode* holder = TheHost().Scene().CreateNodeWithHandle(300001, land, parent);
    holder->SetSelected(true);
    EXPECT_EQ(FindNodeForObject(TheHost().GetRootNode(), land), holder);
}

// While parameters are edited, the static editInterface points at the host and each rollout the
// descriptor lists as open stands in the panel; ending the edit clears all three.
TEST_F(FindNodeTest, EditingSetsAndClearsThePanelInterface) {
    RegisterHostWindowClasses();
    LandPtr land = makeLand();
    // editInterface is static, so its null start also shows that no earlier test left an edit
    // open.
    EXPECT_EQ(LandObject::editInterface, nullptr);
    land->BeginEditParams(&TheHost(), 0, nullptr);
    EXPECT_EQ(LandObject::editInterface, &TheHost());
    // Each rollout whose template the module holds stands in the command panel.
    EXPECT_EQ(GetLandObjectDesc()->OpenMaps().size(), TheHost().Panel().Rollups().size());
    land->EndEditParams(&TheHost(), 0, nullptr);
    EXPECT_EQ(LandObject::editInterface, nullptr);
    EXPECT_TRUE(GetLandObjectDesc()->OpenMaps().empty());
    EXPECT_TRUE(TheHost().Panel().Rollups().empty());
}

}  // namespace
