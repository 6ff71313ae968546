// Scene files of the host's own content: nodes and the save's handling of the file on disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include "host_interface.h"
#include "scene_file.h"

namespace {

namespace fs = std::filesystem;

class SceneFile : public ::testing::Test {
protected:
    void SetUp() override {
        TheHost().ResetScene();
        dir = fs::temp_directory_path() / ("orvalis_scene_file_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = (dir / "scene.orvscene").string();
    }
    void TearDown() override {
        TheHost().ResetScene();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::string path;
    std::string error;
};

// Every walk over nodes -- saving, loading, deleting the old scene -- must not recurse per level.
TEST_F(SceneFile, ChainOfNodesFarDeeperThanTheStackSavesLoadsAndGoes) {
    constexpr ULONG kDepth = 300000;
    INode* parent = nullptr;
    for (ULONG handle = 1; handle <= kDepth; ++handle)
        parent = TheHost().Scene().CreateNodeWithHandle(handle, nullptr, parent);
    ASSERT_TRUE(SaveScene(path, error)) << error;
    TheHost().ResetScene();
    ASSERT_TRUE(LoadScene(path, error)) << error;

    INode* deepest = TheHost().GetINodeByHandle(kDepth);
    ASSERT_NE(deepest, nullptr);
    ULONG depth = 0;
    for (INode* n = deepest; !n->IsRootNode(); n = n->GetParentNode()) {
        EXPECT_EQ(n->GetHandle(), kDepth - depth);
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
    TheHost().GetINodeByHandle(2)->Delete();
    EXPECT_EQ(TheHost().GetRootNode()->GetChildNode(0)->NumberOfChildren(), 0);
}

}  // namespace
