/*
 * Saves and loads a scene holding a one-triangle terrain and a mesh node draped onto it, and
 * checks that the modifier, its picked terrain node and the draped heights come back. The second
 * test finds the world-space stack's reference list in the saved bytes and overwrites it with
 * references to objects of the wrong class. It then restamps the checksum and expects loading to
 * fail with "cannot hold" while the scene already present stays in place. Each test gets a freshly
 * reset scene and a directory under the temp path, and TearDown clears both again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "chunk_io.h"
#include "class_directory.h"
#include "derived_object.h"
#include "host_interface.h"
#include "scene_file.h"
#include "terrain/drape_modifier_desc.h"
#include "terrain/land_object.h"
#include "terrain/land_object_desc.h"
#include "tri_object.h"

namespace {

namespace fs = std::filesystem;

// A terrain with a built index and a mesh node draped onto it. The scene file lists the terrain
// (object 0) with its block (2), then the mesh node's world-space stack (1), its mesh (3), the
// modifier (4) and the modifier's block (5).
class DrapeSceneFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Both descriptors are added to the class directory before any scene is built, saved or
        // loaded.
        TheClassDirectory().Add(GetLandObjectDesc());
        TheClassDirectory().Add(GetOrvalisDesc());
        TheHost().ResetScene();
        // The directory is named after the process and reused by each test, and TearDown deletes
        // it again after each one.
        dir = fs::temp_directory_path() / ("orvalis_drape_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = (dir / "scene.orvscene").string();

        auto* land = static_cast<LandObject*>(GetLandObjectDesc()->Create(FALSE));
        Mesh& m = land->TerrainMesh();
        // The one triangle lies on the plane z = 1 + 0.1x + 0.2y: the vertex at (10, 0) is 1 + 1 =
        // 2 and the one at (0, 10) is 1 + 2 = 3.
        m.setNumVerts(3);
        m.setVert(0, Point3(0.0f, 0.0f, 1.0f));
        m.setVert(1, Point3(10.0f, 0.0f, 2.0f));
        m.setVert(2, Point3(0.0f, 10.0f, 3.0f));
        m.setNumFaces(1);
        m.faces[0].setVerts(0, 1, 2);
        INode* terrain = TheHost().CreateObjectNode(land);
        terrain->SetName(_M("terrain"));
        // The terrain node raises that plane by 5 in world space.
        terrain->SetNodeTM(0, TransMatrix(Point3(0.0f, 0.0f, 5.0f)));

        auto* tri = new TriObject();
        tri->mesh.setNumVerts(2);
        tri->mesh.setVert(0, Point3(1.0f, 1.0f, 0.0f));
        // Vertex 1's z of 7 is replaced by the terrain's height when draped; only x and y decide
        // where it lands.
        tri->mesh.setVert(1, Point3(2.0f, 3.0f, 7.0f));
        INode* draped = TheHost().CreateObjectNode(tri);
        draped->SetName(_M("draped"));
        auto* mod = static_cast<Modifier*>(GetOrvalisDesc()->Create(FALSE));
        mod->GetParamBlock(0)->SetValue(pb_land_object, 0, terrain);
        draped->CreateWSMDerivedObject();
        draped->GetWSMDerivedObject()->AddModifier(mod);
    }
    void TearDown() override {
        TheHost().ResetScene();
        fs::remove_all(dir);
    }

    // Gives an empty list when no node is named "draped", so a test can check that the scene kept
    // its nodes. The node's transform is the identity, so these object-space heights are also
    // world heights.
    std::vector<float> drapedHeights() {
        INode* node = TheHost().GetINodeByName(_M("draped"));
        if (!node) return {};
        Mesh& m = static_cast<TriObject*>(node->EvalWorldState(0).obj)->GetMesh();
        return {m.verts[0].z, m.verts[1].z};
    }

    fs::path dir;
    std::string path;
};

TEST_F(DrapeSceneFile, ModifierComesBackWithItsNodeAndPick) {
    std::string error;
    ASSERT_TRUE(SaveScene(path, error)) << error;
    TheHost().ResetScene();
    ASSERT_TRUE(LoadScene(path, error)) << error;
    INode* node = TheHost().GetINodeByName(_M("draped"));
    ASSERT_NE(node, nullptr);
    IDerivedObject* stack = node->GetWSMDerivedObject();
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->NumModifiers(), 1);
    EXPECT_EQ(stack->GetModifier(0)->ClassID(), ORVALIS_CLASS_ID);
    // The loaded pick must be the loaded terrain node found by name, not a stale pointer from
    // before the reset.
    EXPECT_EQ(stack->GetModifier(0)->GetParamBlock(0)->GetINode(pb_land_object), TheHost().GetINodeByName(_M("terrain")));
    EXPECT_EQ(node->GetObjectRef()->ClassID(), triObjectClassID);
    // Loading indexes the terrain again, so the draped heights are those of its surface, raised by 5.
    std::vector<float> heights = drapedHeights();
    ASSERT_EQ(heights.size(), 2u);
    // At (1, 1) the plane gives 1 + 0.1 + 0.2 = 1.3, and at (2, 3) it gives 1 + 0.2 + 0.6 = 1.8,
    // each raised 5 by the terrain node.
    EXPECT_NEAR(heights[0], 1.3f + 5.0f, 1e-4f);
    EXPECT_NEAR(heights[1], 1.8f + 5.0f, 1e-4f);
}

// Each damage hands a holder an object of a class it cannot take; the loader refuses the file and
// keeps the scene it had.
TEST_F(DrapeSceneFile, StackHoldingWhatIsNoModifierOrObjectIsRefused) {
    std::string error;
    ASSERT_TRUE(SaveScene(path, error)) << error;
    std::vector<unsigned char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The stack's reference list: two references, to the mesh (3) and the modifier (4).
    const int stackRefs[5] = {2, 1, 3, 1, 4};
    auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const unsigned char*>(stackRefs),
                          reinterpret_cast<const unsigned char*>(stackRefs) + sizeof stackRefs);
    // std::search yields the end iterator when the list is not found; the assert stops the test
    // before memcpy would write there.
    ASSERT_NE(at, bytes.end());
    struct Case {
        const char* what;
        int refs[5];
    };
    const Case cases[] = {
        {"a mesh in the modifier's place", {2, 1, 3, 1, 3}},
        {"a modifier in the object's place", {2, 1, 4, 1, 4}},
        {"a parameter block in the object's place", {2, 1, 5, 1, 4}},
        {"the stack holding itself", {2, 1, 1, 1, 4}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> damaged = bytes;
        // Each case damages a fresh copy of the saved bytes at the same offset, so only that
        // case's references differ from the good file.
        std::memcpy(damaged.data() + (at - bytes.begin()), c.refs, sizeof c.refs);
        // The checksum is stamped again over the changed bytes, so it matches the damaged file.
        StampSceneChecksum(damaged);
        std::string broken = (dir / "broken.orvscene").string();
        std::ofstream(broken, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
        error.clear();
        EXPECT_FALSE(LoadScene(broken, error)) << c.what;
        EXPECT_NE(error.find("cannot hold"), std::string::npos) << c.what << ": " << error;
        // The draped node must still give two heights after the refused load, showing the scene
        // held before the call is kept.
        EXPECT_EQ(drapedHeights().size(), 2u) << c.what;
    }
}

}  // namespace
