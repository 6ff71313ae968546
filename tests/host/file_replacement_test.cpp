// Several files replaced as one: none is in place before the commit, and a batch given up (a later
// file failed) leaves every target as it was and no temporary file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include "file_replace.h"

namespace {

namespace fs = std::filesystem;

class FileBatch : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("orvalis_file_batch_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "a") << "old a";
    }
    void TearDown() override { fs::remove_all(dir); }

    // What the folder holds: each file's content by its name, temporary ones as "temporary".
    std::map<std::string, std::string> listing() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            files[name.ends_with(".saving") ? "temporary " + name.substr(0, 1) : name] = text;
        }
        return files;
    }

    bool add(FileReplacement& batch, const std::string& name, const std::string& text) {
        std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        return batch.Add((dir / name).string(), std::span(&bytes, 1), error);
    }

    fs::path dir;
    std::string error;
};

TEST_F(FileBatch, PutsEveryFileInPlaceOnlyAtTheCommit) {
    FileReplacement batch;
    ASSERT_TRUE(add(batch, "a", "new a")) << error;
    ASSERT_TRUE(add(batch, "b", "new b")) << error;
    using Files = std::map<std::string, std::string>;
    EXPECT_EQ(listing(), (Files{{"a", "old a"}, {"temporary a", "new a"}, {"temporary b", "new b"}}));
    ASSERT_TRUE(batch.Commit(error)) << error;
    EXPECT_EQ(listing(), (Files{{"a", "new a"}, {"b", "new b"}}));
}

TEST_F(FileBatch, ABatchGivenUpChangesNothing) {
    {
        FileReplacement batch;
        ASSERT_TRUE(add(batch, "a", "new a")) << error;
        ASSERT_TRUE(add(batch, "b", "new b")) << error;
        EXPECT_FALSE(add(batch, "missing/c", "new c"));
        EXPECT_NE(error.find("missing/c"), std::string::npos) << error;
    }
    EXPECT_EQ(listing(), (std::map<std::string, std::string>{{"a", "old a"}}));
}

}  // namespace
