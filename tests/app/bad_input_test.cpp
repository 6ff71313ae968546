// Every kind of bad input ends the app with one line on stderr that names the fault, a non-zero
// status and no crash; a save that cannot complete leaves the old scene file as it was.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include "app_run.h"

namespace {

// A terrain with one contour; each case below breaks one thing in it.
std::string description(const std::string& terrainObject) {
    return R"({"nodes": [
        {"name": "contour", "object": {"shape": [[0, 0, 0], [10, 0, 0], [10, 10, 0]], "closed": true}},
        {"name": "terrain", "object": )" + terrainObject + "}]}";
}

const std::string kGoodTerrain = R"({"class": "Vendaro", "params": {"Spline_Node": ["contour"], "Interations": 8}})";

class BadInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new ScratchDir;
        WriteFile(*dir / "good.json", description(kGoodTerrain));
        AppRun built = RunApp({"build", *dir / "good.json", "-o", *dir / "good.orvscene"});
        ASSERT_EQ(built.status, 0) << built.err;
        goodScene = ReadFile(*dir / "good.orvscene");
    }
    static void TearDownTestSuite() { delete dir; }

    static ScratchDir* dir;
    static std::string goodScene;
};

ScratchDir* BadInput::dir = nullptr;
std::string BadInput::goodScene;

struct Case {
    const char* what;
    const char* terrainObject;  // for a build case: the terrain's object entry
    const char* fileText;       // for a build case without terrainObject: the whole file
    const char* expected;       // words the error line must hold
};

// A description whose list of nodes is nested so that the whole text is depth levels deep.
std::string nested(int depth) {
    return R"({"nodes": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

TEST_F(BadInput, DescriptionFaultsGiveOneLineAndFailure) {
    const std::string longToken = "[" + std::string(100000, '1') + "]";
    const std::string deepest = nested(256), tooDeep = nested(257), farTooDeep = nested(100000);
    const Case cases[] = {
        {"bad JSON", nullptr, R"({"nodes": [{"name": "contour",)", "parse error"},
        {"number beyond any float", nullptr, R"({"nodes": [{"name": "a", "rotation": 1e400}]})", "1e400"},
        {"bad token as long as the file", nullptr, longToken.c_str(), "number overflow parsing '1111"},
        {"nested as deep as allowed", nullptr, deepest.c_str(), "every node must be an object"},
        {"nested one level too deep", nullptr, tooDeep.c_str(), "nested deeper than 256"},
        {"nested far too deep", nullptr, farTooDeep.c_str(), "nested deeper than 256"},
        {"no node list", nullptr, R"({"things": []})", "\"nodes\""},
        {"unknown class", R"({"class": "Mountain"})", nullptr, "Mountain"},
        {"unknown parameter", R"({"class": "Vendaro", "params": {"Iterations": 8}})", nullptr, "Iterations"},
        {"unknown node in a node table", R"({"class": "Vendaro", "params": {"Spline_Node": ["contour", "ridge"]}})",
         nullptr, "ridge"},
        {"string for an integer", R"({"class": "Vendaro", "params": {"Interations": "eight"}})", nullptr, "1 to 16"},
        {"fraction for an integer", R"({"class": "Vendaro", "params": {"Interations": 8.5}})", nullptr, "1 to 16"},
        {"plain value for a table", R"({"class": "Vendaro", "params": {"Slope_Up": 30}})", nullptr, "Slope_Up"},
        {"integer above its range", R"({"class": "Vendaro", "params": {"Interations": 17}})", nullptr, "1 to 16"},
        {"float below its range", R"({"class": "Vendaro", "params": {"Dummy_Size": 0}})", nullptr, "0.0001 to"},
        {"table entry out of range", R"({"class": "Vendaro", "params": {"Slope_Up": [30, 90]}})", nullptr, "5 to 85"},
        {"mesh face past the vertices",
         R"({"mesh": {"verts": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "faces": [[0, 1, 3]]}})", nullptr, "0 to 2"},
        {"misspelt key", R"({"class": "Vendaro", "parms": {}})", nullptr, "parms"},
        {"modifiers not a list", nullptr,
         R"({"nodes": [{"name": "a", "modifiers": {"class": "Vendaro"}, "object": {"shape": [[0, 0, 0], [1, 0, 0]]}}]})",
         "\"modifiers\" must be a list"},
        {"object class as a modifier", nullptr,
         R"({"nodes": [{"name": "a", "modifiers": [{"class": "SplineShape"}], "object": {"shape": [[0, 0, 0], [1, 0, 0]]}}]})",
         "modifier 1: no loaded module offers a modifier class named \"SplineShape\""},
        {"unknown node picked by a modifier", nullptr,
         R"({"nodes": [{"name": "a", "modifiers": [{"class": "Vendaro", "params": {"Land_Object": "hill"}}],
             "object": {"shape": [[0, 0, 0], [1, 0, 0]]}}]})",
         "hill"},
        {"line break and escape in names", nullptr,
         R"({"nodes": [{"name": "a\nb", "object": {"shape": [[0, 0, 0], [1, 0, 0]], "\u001b[2J": 1}}]})",
         R"("a\x0ab": unknown key "\x1b[2J")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = *dir / "bad.json";
        WriteFile(path, c.terrainObject ? description(c.terrainObject) : c.fileText);
        AppRun run = RunApp({"build", path, "-o", *dir / "bad.orvscene"});
        EXPECT_TRUE(FailedWithOneLine(run, 1, c.expected));
        EXPECT_LT(run.err.size(), 400u);
        EXPECT_FALSE(std::filesystem::exists(*dir / "bad.orvscene"));
    }
}

// Values the scene could only keep changed (wrapped, or grown to infinity) are refused; the
// largest ones it keeps as given are taken.
TEST_F(BadInput, ValuesThatWouldChangeAreRefused) {
    const std::string line = R"("object": {"shape": [[0, 0, 0], [10, 0, 0]]})";
    const struct {
        const char* what;
        std::string node;      // the node's entries after its name
        const char* expected;  // words of the error line; null when the value is taken
    } cases[] = {
        {"largest colour channel", R"("wire_color": [255, 0, 255], )" + line, nullptr},
        {"colour channel past 255", R"("wire_color": [0, 256, 0], )" + line, "0 to 255"},
        {"colour channel that wraps to 10", R"("wire_color": [0, 0, 4294967306], )" + line, "0 to 255"},
        {"largest coordinates", R"("position": [3.4e38, -3.4e38, 0], )" + line, nullptr},
        {"position past a float", R"("position": [0, 1e39, 0], )" + line, "float range"},
        {"rotation past a float", R"("rotation": -1e39, )" + line, "float range"},
        {"scale past a float", R"("scale": 1e39, )" + line, "float range"},
        {"scale axis past a float", R"("scale": [1, 1, 3.5e38], )" + line, "float range"},
        {"shape point past a float", R"("object": {"shape": [[0, 0, 0], [-1e39, 0, 0]]})", "float range"},
        {"mesh vertex past a float",
         R"("object": {"mesh": {"verts": [[0, 0, 0], [1, 0, 0], [0, 0, 1e39]], "faces": [[0, 1, 2]]}})",
         "float range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = *dir / "value.json";
        WriteFile(path, R"({"nodes": [{"name": "contour", )" + c.node + "}]}");
        AppRun run = RunApp({"build", path, "-o", *dir / "value.orvscene"});
        if (!c.expected) {
            EXPECT_EQ(run.status, 0) << run.err;
            continue;
        }
        EXPECT_TRUE(FailedWithOneLine(run, 1, c.expected));
    }
}

TEST_F(BadInput, FileAndModuleFaultsGiveOneLineAndFailure) {
    std::string truncated = goodScene.substr(0, goodScene.size() / 2);
    // The second chunk's length field (after the 6-byte header of the 8-byte header chunk) claims
    // far more than the file holds.
    std::string damaged = goodScene;
    damaged.replace(16, 4, "\xff\xff\xff\x7f");
    WriteFile(*dir / "truncated.orvscene", truncated);
    WriteFile(*dir / "damaged.orvscene", damaged);
    WriteFile(*dir / "text.orvscene", "this is not a scene file at all");
    std::filesystem::create_directory(*dir / "folder.json");
    std::filesystem::create_directory(*dir / "folder.orvscene");
    std::string hostLibrary = (std::filesystem::path(ORVALIS_MODULE_PATH).parent_path() / "libhost.so").string();

    const struct {
        const char* what;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"missing description", {"build", *dir / "none.json", "-o", *dir / "x.orvscene"}, "none.json"},
        {"missing scene file", {"info", *dir / "none.orvscene"}, "none.orvscene"},
        {"truncated scene file", {"info", *dir / "truncated.orvscene"}, "truncated.orvscene"},
        {"damaged chunk length", {"info", *dir / "damaged.orvscene"}, "damaged.orvscene"},
        {"not a scene file", {"params", *dir / "text.orvscene", "terrain"}, "not a scene file"},
        {"unknown node to print", {"params", *dir / "good.orvscene", "ridge"}, "ridge"},
        {"description is a folder", {"build", *dir / "folder.json", "-o", *dir / "x.orvscene"},
         "is a directory"},
        {"demo's description is a folder", {"demo", *dir / "folder.json", *dir / "out"}, "is a directory"},
        {"scene file is a folder", {"info", *dir / "folder.orvscene"}, "is a directory"},
        {"scene file to print is a folder", {"params", *dir / "folder.orvscene", "terrain"},
         "is a directory"},
        // Opens, and fails at the first read.
        {"unreadable description", {"build", "/proc/self/mem", "-o", *dir / "x.orvscene"}, "/proc/self/mem"},
        // Read errors the loader does not foresee end the app with a line, all the same.
        {"unreadable scene file", {"info", "/proc/self/mem"}, "orvalis_app: "},
        {"missing module", {"--module", *dir / "none.so", "classes"}, "none.so"},
        {"library without the entry points", {"--module", hostLibrary, "classes"}, "LibClassDesc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppRun run = RunApp(c.args);
        EXPECT_TRUE(FailedWithOneLine(run, 1, c.expected));
    }
}

TEST_F(BadInput, FailedSaveKeepsTheOldFile) {
    // Root writes through permissions; the file-size limit below stops its saves instead.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
    ScratchDir target;
    std::string scene = target / "scene.orvscene";
    WriteFile(scene, goodScene);
    WriteFile(*dir / "other.json", description(R"({"class": "Vendaro", "params": {"Interations": 3}})"));
    std::filesystem::permissions(target / "", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    AppRun run = RunApp({"build", *dir / "other.json", "-o", scene});
    EXPECT_TRUE(FailedWithOneLine(run, 1, "orvalis_app: "));
    EXPECT_EQ(ReadFile(scene), goodScene);
}

// Under a file-size limit, as a shell's ulimit sets it, every kind of file the app writes stops
// part-way: the app says so in one line and leaves the old files as they were, with no temporary
// file beside them.
TEST_F(BadInput, AWritePastTheFileSizeLimitKeepsTheOldFiles) {
    ScratchDir target;
    WriteFile(*dir / "terrain.json", description(kGoodTerrain));
    for (const char* name : {"scene.orvscene", "picture.png", "terrain.orvscene", "terrain.obj", "terrain.mtl"})
        WriteFile(target / name, std::string("old ") + name);
    const auto before = FolderContent(target / "");
    const struct {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"scene file", {"build", *dir / "terrain.json", "-o", target / "scene.orvscene"}},
        {"viewports", {"view", *dir / "good.orvscene", "-o", target / "picture.png"}},
        // Even a picture of the background alone comes to some kilobytes at this size.
        {"render", {"render", *dir / "terrain.json", "-o", target / "picture.png", "--size", "1000x1000"}},
        {"meshes", {"generate", *dir / "terrain.json", "-o", target / ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Room for the app's few lines on stdout and stderr, none for any of its files.
        AppRun run = RunApp(c.args, {{RLIMIT_FSIZE, 1024}});
        EXPECT_TRUE(FailedAfterProgress(run, 1, "File too large"));
        EXPECT_TRUE(FolderContent(target / "") == before);
    }
}

}  // namespace
