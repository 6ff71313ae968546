// Node materials in scene descriptions: the standard material with an edge-distance diffuse map,
// its parameters and ramp markers (with a marker's own map), built by the app, saved and loaded
// back; and the faults of such entries, each refused in one line.
#include <gtest/gtest.h>

#include "app_run.h"
#include "host_interface.h"
#include "host_strings.h"
#include "module_host.h"
#include "mtl.h"
#include "scene_file.h"
#include "std_mat.h"

namespace {

// Wraps a material entry, spliced in as raw JSON text, in a one-node description whose node
// "ground" holds a single triangle, so each case differs only in its material.
std::string describe(const std::string& material) {
    return R"({"nodes": [{"name": "ground", "material": )" + material +
           R"(, "object": {"mesh": {"verts": [[0, 0, 0], [4, 0, 0], [4, 3, 0]], "faces": [[0, 1, 2]]}}}]})";
}

// The diffuse map's four markers stand at ascending positions 0, 0.4, 0.7 and 1, and only the
// second carries its own Checker map.
const char* kMaterial = R"({"diffuse": [0.2, 0.4, 0.6], "bump_amount": 0.5,
    "diffuse_map": {"class": "VendaroBorder", "params": {"Distance": 2.5, "open edges": true},
                    "markers": [{"position": 0, "color": [1, 0, 0]},
                                {"position": 0.4, "color": [0, 1, 0], "map": {"class": "Checker"}},
                                {"position": 0.7, "color": [0, 0, 1]},
                                {"position": 1, "color": [1, 1, 1]}]},
    "bump_map": {"class": "Checker"}})";

TEST(MaterialDescription, MaterialMapParametersAndMarkersComeBackFromTheSavedScene) {
    ScratchDir dir;
    // The module is loaded in this process so that LoadScene below can make the saved scene's
    // classes again.
    ModuleHost module;
    std::string error;
    ASSERT_TRUE(module.Load(ORVALIS_MODULE_PATH, error)) << error;
    WriteFile(dir / "scene.json", describe(kMaterial));
    AppRun built = RunApp({"build", dir / "scene.json", "-o", dir / "scene.orvscene"});
    ASSERT_EQ(built.status, 0) << built.err;
    ASSERT_TRUE(LoadScene(dir / "scene.orvscene", error)) << error;

    INode* node = TheHost().GetINodeByName(_M("ground"));
    ASSERT_NE(node, nullptr);
    auto* mtl = static_cast<StdMat*>(node->GetMtl());
    ASSERT_NE(mtl, nullptr);
    EXPECT_EQ(mtl->ClassID(), STDMAT_CLASS_ID);
    EXPECT_EQ(mtl->diffuse, AColor(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(mtl->bumpAmount, 0.5f);
    // The diffuse slot must hold the edge-distance map, checked by its class ID and its parameter
    // block.
    Texmap* edges = mtl->GetSubTexmap(StdMat::DiffuseSlot);
    ASSERT_NE(edges, nullptr);
    EXPECT_EQ(edges->ClassID(), Class_ID(0x51dc051a, 0x866d966f));
    EXPECT_EQ(edges->GetParamBlock(0)->GetFloat(0), 2.5f);
    EXPECT_EQ(edges->GetParamBlock(0)->GetInt(7), 1);
    // Eight sub-texmaps come back for four markers, and the block's count at index 9 matches them.
    EXPECT_EQ(edges->NumSubTexmaps(), 8) << "four markers";
    EXPECT_EQ(edges->GetParamBlock(0)->Count(9), 8);
    // The second marker's Checker is expected at sub-texmap 2, while the first marker, given no
    // map, leaves sub-texmap 0 empty.
    ASSERT_NE(edges->GetSubTexmap(2), nullptr);
    EXPECT_EQ(edges->GetSubTexmap(2)->ClassID(), CHECKER_MAP_CLASS_ID);
    EXPECT_EQ(edges->GetSubTexmap(0), nullptr);
    ASSERT_NE(mtl->GetSubTexmap(StdMat::BumpSlot), nullptr);
    // Clears the loaded scene so that the host holds no nodes from this test when the next one
    // runs.
    TheHost().ResetScene();
}

TEST(MaterialDescription, FaultsGiveOneLineAndFailure) {
    struct Case {
        const char* what;
        const char* material;
        const char* expected;
    };
    // Each case breaks one rule; the expected text is a fragment that the single error line must
    // contain, with status 1.
    const Case cases[] = {
        {"not an object", "3", "\"material\" must be an object"},
        {"unknown key", R"({"shine": 1})", "shine"},
        {"colour out of range", R"({"diffuse": [2, 0, 0]})", "each 0 to 1"},
        {"unknown map class", R"({"diffuse_map": {"class": "Marble"}})", "Marble"},
        {"material as a map", R"({"diffuse_map": {"class": "Standard"}})", "Standard"},
        {"bad map parameter", R"({"diffuse_map": {"class": "VendaroBorder", "params": {"Distance": -1}}})",
         "Distance"},
        {"markers on a map without a ramp", R"({"bump_map": {"class": "Checker", "markers": []}})", "no ramp"},
        {"markers descending", R"({"diffuse_map": {"class": "VendaroBorder", "markers": [
            {"position": 0.5, "color": [0, 0, 0]}, {"position": 0.2, "color": [1, 1, 1]}]}})", "ascending"},
        {"a single marker", R"({"diffuse_map": {"class": "VendaroBorder", "markers": [
            {"position": 0.5, "color": [0, 0, 0]}]}})", "at least 2"},
        {"bad marker map", R"({"diffuse_map": {"class": "VendaroBorder", "markers": [
            {"position": 0, "color": [0, 0, 0], "map": {"class": "Nothing"}}, {"position": 1, "color": [1, 1, 1]}]}})",
         "Nothing"},
    };
    // One folder serves every case: bad.json is written over each time, and bad.orvscene is the
    // same output name throughout.
    ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(dir / "bad.json", describe(c.material));
        AppRun run = RunApp({"build", dir / "bad.json", "-o", dir / "bad.orvscene"});
        EXPECT_TRUE(FailedWithOneLine(run, 1, c.expected));
    }
}

}  // namespace
