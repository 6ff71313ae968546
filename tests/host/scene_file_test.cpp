// Scene files of the host's own content: nodes and the save's handling of the file on disk.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>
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

    // What the folder holds, by name.
    std::set<std::string> listing() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
        return names;
    }
    static std::string content(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static fs::perms mode(const fs::path& file) { return fs::status(file).permissions(); }

    fs::path dir;
    std::string path;
    std::string error;
};

// Whatever the path names, the loader answers in words and keeps the scene: the stream library
// would throw on a directory.
TEST_F(SceneFile, PathsThatAreNoReadableFileAreRefusedInWords) {
    TheHost().Scene().CreateNodeWithHandle(7, nullptr, nullptr);
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {dir.string(), "is a directory"},
        {(dir / "missing.orvscene").string(), "cannot open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        error.clear();
        EXPECT_FALSE(LoadScene(c.path, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(TheHost().GetINodeByHandle(7), nullptr);
    }
}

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

// A link planted where a save once put its temporary file must not lead the save to overwrite the
// file it points at.
TEST_F(SceneFile, SaveNeverWritesThroughAPlantedLink) {
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, path + ".saving");
    TheHost().Scene().CreateNodeWithHandle(1, nullptr, nullptr);
    ASSERT_TRUE(SaveScene(path, error)) << error;
    EXPECT_EQ(content(victim), "keep me");
    EXPECT_TRUE(fs::is_symlink(path + ".saving"));
    EXPECT_TRUE(LoadScene(path, error)) << error;
    EXPECT_EQ(listing(), (std::set<std::string>{"scene.orvscene", "scene.orvscene.saving", "victim.txt"}));
}

// A replaced file keeps its mode; a new one gets what an ordinary create under the umask gives.
TEST_F(SceneFile, SaveKeepsTheOldModeAndLeavesNoTemporaryFile) {
    const mode_t oldMask = ::umask(027);
    bool saved = SaveScene(path, error);
    ::umask(oldMask);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(mode(path), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const auto chosen = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
    fs::permissions(path, chosen);
    TheHost().Scene().CreateNodeWithHandle(1, nullptr, nullptr);
    ASSERT_TRUE(SaveScene(path, error)) << error;
    EXPECT_EQ(mode(path), chosen);
    EXPECT_EQ(listing(), std::set<std::string>{"scene.orvscene"});
}

// A save that cannot finish (here: the file-size limit stops its writing) keeps the old file as it
// was and takes its temporary file away.
TEST_F(SceneFile, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(SaveScene(path, error)) << error;
    const std::string before = content(path);
    TheHost().Scene().CreateNodeWithHandle(1, nullptr, nullptr);

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 8;
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saved = SaveScene(path, error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(content(path), before);
    EXPECT_EQ(listing(), std::set<std::string>{"scene.orvscene"});
}

}  // namespace
