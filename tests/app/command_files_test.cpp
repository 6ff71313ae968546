// Every command that writes refuses, in one line and before it reads or writes anything, an output
// that is one of its inputs or another of its own outputs, however the names are spelt or linked.
#include <gtest/gtest.h>

#include <filesystem>
#include "app_run.h"

namespace {

const char* kDescription = R"({"nodes": [
    {"name": "contour", "object": {"shape": [[0, 0, 0], [10, 0, 0], [10, 10, 0]], "closed": true}},
    {"name": "terrain", "object": {"class": "Vendaro", "params": {"Spline_Node": ["contour"], "Interations": 3}}}]})";

// The files every case starts from: a description, its scene, a script, links to them, a copy of
// the module, and names that a command's own outputs take.
void prepare(const ScratchDir& dir, const std::string& scene) {
    WriteFile(dir / "scene.json", kDescription);
    WriteFile(dir / "scene.orvscene", scene);
    WriteFile(dir / "script.ui", "# nothing to do\n");
    std::filesystem::create_hard_link(dir / "scene.json", dir / "hard.orvscene");
    std::filesystem::create_symlink(dir / "scene.json", dir / "soft.orvscene");
    std::filesystem::create_symlink(dir / "scene.orvscene", dir / "soft-scene.orvscene");
    std::filesystem::create_directory_symlink(dir / "", dir / "linked");
    std::filesystem::copy_file(ORVALIS_MODULE_PATH, dir / "module.so");
    // A scene file whose own name is that of the picture a render writes by default.
    WriteFile(dir / "picture.png", scene);
    // The description where generate writes the terrain node's material file.
    std::filesystem::create_directory(dir / "gen");
    WriteFile(dir / "gen/terrain.mtl", kDescription);
}

TEST(CommandFiles, NoOutputIsAnInputOrAnotherOutput) {
    std::string scene;
    {
        ScratchDir dir;
        WriteFile(dir / "scene.json", kDescription);
        ASSERT_EQ(RunApp({"build", dir / "scene.json", "-o", dir / "scene.orvscene"}).status, 0);
        scene = ReadFile(dir / "scene.orvscene");
    }
    const std::string input = "it is the command's input", same = "they are the same file";
    const struct {
        const char* what;
        std::vector<std::string> args;  // "@" stands for the case's folder
        const std::string& expected;
    } cases[] = {
        {"build over its description", {"build", "@/scene.json", "-o", "@/scene.json"}, input},
        {"spelt otherwise", {"build", "@/scene.json", "-o", "@/./scene.json"}, input},
        {"hard link", {"build", "@/scene.json", "-o", "@/hard.orvscene"}, input},
        {"symbolic link", {"build", "@/scene.json", "-o", "@/soft.orvscene"}, input},
        {"through a linked folder", {"build", "@/scene.json", "-o", "@/linked/scene.json"}, input},
        {"over the module", {"--module", "@/module.so", "build", "@/scene.json", "-o", "@/module.so"}, input},
        // The demo saves <its folder>/<the description's name>.orvscene.
        {"demo's scene file", {"demo", "@/scene.orvscene", "@/"}, input},
        {"generate's material file", {"generate", "@/gen/terrain.mtl", "-o", "@/gen"}, input},
        {"render's picture", {"render", "@/scene.json", "-o", "@/scene.json"}, input},
        {"render's picture by default", {"render", "@/picture.png"}, input},
        {"view's picture", {"view", "@/scene.orvscene", "-o", "@/scene.orvscene"}, input},
        {"create's scene file",
         {"create", "@/scene.orvscene", "-o", "@/soft-scene.orvscene", "--click", "1,1", "--drag", "9,9"}, input},
        {"ui's picture over the scene", {"ui", "@/scene.orvscene", "terrain", "-o", "@/scene.orvscene"}, input},
        {"ui's picture over the script",
         {"ui", "@/scene.orvscene", "terrain", "--script", "@/script.ui", "-o", "@/script.ui"}, input},
        {"ui's scene over the script",
         {"ui", "@/scene.orvscene", "terrain", "--script", "@/script.ui", "--save", "@/script.ui"}, input},
        {"ui's picture and scene in one file",
         {"ui", "@/scene.orvscene", "terrain", "-o", "@/new.png", "--save", "@/new.png"}, same},
        {"ui's new file twice through a link",
         {"ui", "@/scene.orvscene", "terrain", "-o", "@/new.png", "--save", "@/linked/new.png"}, same},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        prepare(dir, scene);
        const auto before = FolderContent(dir / "");
        std::vector<std::string> args;
        for (const std::string& a : c.args) args.push_back(a[0] == '@' ? dir / a.substr(2) : a);
        EXPECT_TRUE(FailedWithOneLine(RunApp(args), 1, c.expected));
        EXPECT_TRUE(FolderContent(dir / "") == before);
    }
}

}  // namespace
