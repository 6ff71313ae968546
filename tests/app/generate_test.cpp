// `generate` as a user runs it: a small site with a hole, an ID region, a split line and a UVW
// strip comes out as a scene file and meshes that other programs read back with all of it intact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include "app_run.h"
#include "host_window_classes.h"
#include "commands.h"
#include "export_readback.h"
#include "generate_command.h"
#include "host_interface.h"

namespace {

// Three contour squares round a hill; a pond (hole) and a parking area (ID 5) on its foot, a road
// across it that splits the mesh and carries a strip on channel 2.
const char* kSite = R"({"nodes": [
    {"name": "c0",
     "object": {"shape": [[-100, -100, 0], [100, -100, 0], [100, 100, 0], [-100, 100, 0]], "closed": true}},
    {"name": "c1", "object": {"shape": [[-60, -60, 10], [60, -60, 10], [60, 60, 10], [-60, 60, 10]], "closed": true}},
    {"name": "c2", "object": {"shape": [[-25, -25, 20], [25, -25, 20], [25, 25, 20], [-25, 25, 20]], "closed": true}},
    {"name": "pond", "object": {"shape": [[50, -80, 0], [75, -80, 0], [75, -60, 0], [50, -60, 0]], "closed": true}},
    {"name": "parking",
     "object": {"shape": [[-80, -80, 0], [-50, -80, 0], [-50, -55, 0], [-80, -55, 0]], "closed": true}},
    {"name": "road", "object": {"shape": [[-90, 20, 0], [0, 35, 0], [90, 30, 0]]}},
    {"name": "site terrain", "object": {"class": "Vendaro", "params": {
        "Spline_Node": ["c0", "c1", "c2"], "Interations": 5,
        "Insert_Node": ["pond", "parking", "road"], "Insert_type": [2, 1, 0], "Insert_ID": [2, 5, 2],
        "Insert_split": [0, 0, 1], "UVW_Node": ["road"], "Map_ch": [2], "UVW_width": [8], "UVW_zone": [8]}}}
]})";

struct Box {
    float x0, y0, x1, y1;
    bool Holds(float x, float y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};
const Box kPond{50, -80, 75, -60}, kParking{-80, -80, -50, -55};

// Distance in the plane from (x, y) to the road's polyline.
float roadDistance(float x, float y) {
    const float road[3][2] = {{-90, 20}, {0, 35}, {90, 30}};
    float best = INFINITY;
    for (int s = 0; s < 2; ++s) {
        float ax = road[s][0], ay = road[s][1], dx = road[s + 1][0] - ax, dy = road[s + 1][1] - ay;
        float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
    return best;
}

class Generate : public ::testing::Test {
protected:
    void SetUp() override { WriteFile(dir / "site.json", kSite); }
    ScratchDir dir;
};

TEST_F(Generate, WritesSceneAndMeshesThatReadBack) {
    AppRun run = RunApp({"generate", dir / "site.json", "-o", dir / "out"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "out/site.orvscene"));
    // Each builder stage ends its line with its time.
    EXPECT_TRUE(std::regex_search(run.err, std::regex("done in \\d+\\.\\d\\d s"))) << run.err;
    std::smatch counts;
    ASSERT_TRUE(std::regex_search(run.out, counts, std::regex("(\\d+) points, (\\d+) faces, material IDs 1 5\n")))
        << run.out;
    const std::size_t faces = std::stoul(counts[2]);

    ObjFile obj = ReadObj(dir / "out/site_terrain.obj");
    EXPECT_EQ(obj.unreadLines, 0);
    EXPECT_EQ(obj.mtllib, "site_terrain.mtl");
    ASSERT_EQ(obj.faces.size(), faces);
    EXPECT_EQ(obj.v.size(), std::stoul(counts[1]));
    EXPECT_EQ(ReadMtlColors(dir / "out/site_terrain.mtl").size(), 2u);
    std::map<std::string, int> perGroup;
    int parkingFaces = 0;
    for (const ObjFace& f : obj.faces) {
        ++perGroup[f.group];
        float cx = 0, cy = 0;
        for (const ObjCorner& c : f.corners) {
            ASSERT_TRUE(c.v >= 1 && c.v <= int(obj.v.size()) && c.vt >= 1 && c.vt <= int(obj.vt.size()));
            cx += obj.v[c.v - 1][0] / 3;
            cy += obj.v[c.v - 1][1] / 3;
        }
        EXPECT_FALSE(kPond.Holds(cx, cy)) << "a face of the pond at " << cx << ", " << cy;
        if (kParking.Holds(cx, cy)) {
            ++parkingFaces;
            EXPECT_EQ(f.group, "material_5") << "at " << cx << ", " << cy;
        }
    }
    EXPECT_GT(parkingFaces, 0);
    EXPECT_EQ(perGroup.size(), 2u);
    // Faces come group by group, each group once.
    auto changes = std::adjacent_find(obj.faces.begin(), obj.faces.end(),
                                      [](const ObjFace& a, const ObjFace& b) { return a.group != b.group; });
    ASSERT_NE(changes, obj.faces.end());
    EXPECT_EQ(perGroup[changes->group], changes - obj.faces.begin() + 1);

    // The road is a seam: the points that stand twice lie on it, and some do.
    std::map<std::array<float, 3>, int> uses;
    for (const auto& v : obj.v) ++uses[v];
    int seamPoints = 0;
    for (const auto& [p, n] : uses)
        if (n > 1) {
            ++seamPoints;
            EXPECT_LT(roadDistance(p[0], p[1]), 1e-3f) << p[0] << ", " << p[1];
        }
    EXPECT_GT(seamPoints, 0);

    std::string error;
    tinygltf::Model model = LoadGlb(dir / "out/site_terrain.glb", error);
    ASSERT_EQ(model.meshes.size(), 1u) << error;
    const tinygltf::Mesh& mesh = model.meshes[0];
    ASSERT_EQ(mesh.primitives.size(), 2u);
    std::size_t glbFaces = 0;
    for (const tinygltf::Primitive& p : mesh.primitives) glbFaces += model.accessors[p.indices].count / 3;
    EXPECT_EQ(glbFaces, faces);
    const tinygltf::Value& channels = mesh.extras.Get("map_channels");
    ASSERT_EQ(channels.ArrayLen(), 2u);
    EXPECT_EQ(channels.Get(0).GetNumberAsInt(), 1);
    EXPECT_EQ(channels.Get(1).GetNumberAsInt(), 2);
    const auto& attributes = mesh.primitives[0].attributes;
    ASSERT_TRUE(attributes.count("COLOR_0") && attributes.count("TEXCOORD_0") && attributes.count("TEXCOORD_1"));
    // Vertex colours mark the border of the parking area in black and leave the rest white.
    std::vector<float> colors = AccessorFloats(model, attributes.at("COLOR_0"));
    int black = 0, white = 0;
    for (std::size_t i = 0; i < colors.size(); i += 3) {
        black += colors[i] == 0 && colors[i + 1] == 0 && colors[i + 2] == 0;
        white += colors[i] == 1 && colors[i + 1] == 1 && colors[i + 2] == 1;
    }
    EXPECT_GT(black, 0);
    EXPECT_GT(white, black);
}

TEST_F(Generate, CancelledBuildStillWritesItsMesh) {
    // In process, so the host's start-up registration is this test's to make.
    RegisterHostWindowClasses();
    // The cancel request as the first Ctrl-C leaves it.
    TheHost().SetCancel(TRUE);
    testing::internal::CaptureStdout();
    int status = GenerateTerrains(AppOptions{ORVALIS_MODULE_PATH}, dir / "site.json", dir / "out");
    std::string out = testing::internal::GetCapturedStdout();
    TheHost().SetCancel(FALSE);
    ASSERT_EQ(status, 0);
    EXPECT_NE(out.find("cancelled"), std::string::npos) << out;
    EXPECT_FALSE(ReadObj(dir / "out/site_terrain.obj").faces.empty()) << out;
}

TEST_F(Generate, FaultsGiveOneLineBeforeAnythingIsGenerated) {
    WriteFile(dir / "file", "");
    WriteFile(dir / "bad.json",
              R"({"nodes": [{"name": "t", "object": {"class": "Vendaro", "params": {"Interations": 99}}}]})");
    std::filesystem::create_directories(dir / "over");
    std::filesystem::copy_file(dir / "site.json", dir / "over/site_terrain.glb");
    struct Case {
        std::string description, outDir, expected;
    } cases[] = {
        {dir / "site.json", dir / "file/out", "cannot make the output folder"},
        {dir / "missing.json", dir / "out", "missing.json"},
        {dir / "bad.json", dir / "out", "Interations"},
        {dir / "over/site_terrain.glb", dir / "over", "the command's input"},
    };
    for (const Case& c : cases) {
        AppRun run = RunApp({"generate", c.description, "-o", c.outDir});
        EXPECT_TRUE(FailedWithOneLine(run, 1, c.expected)) << c.description;
        EXPECT_EQ(run.out.find("terrain \""), std::string::npos) << run.out;
    }
    EXPECT_EQ(ReadFile(dir / "over/site_terrain.glb"), kSite);
    // A description found bad leaves no folder made for it.
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

TEST_F(Generate, TerrainLeftWithoutSurfaceFails) {
    WriteFile(dir / "bare.json", R"({"nodes": [{"name": "t", "object": {"class": "Vendaro"}}]})");
    AppRun run = RunApp({"generate", dir / "bare.json", "-o", dir / "new/out"});
    EXPECT_TRUE(FailedWithOneLine(run, 1, "made no surface"));
    // The folders the run made go with it.
    EXPECT_FALSE(std::filesystem::exists(dir / "new"));
}

// A later terrain failing after an earlier one's files were written leaves every file of the
// folder as it was: old files kept, no new one, no temporary one.
TEST_F(Generate, AFailedRunChangesNoFile) {
    WriteFile(dir / "two.json", R"({"nodes": [
        {"name": "c", "object": {"shape": [[0, 0, 0], [10, 0, 0], [10, 10, 0]], "closed": true}},
        {"name": "good", "object": {"class": "Vendaro", "params": {"Spline_Node": ["c"], "Interations": 3}}},
        {"name": "bare", "object": {"class": "Vendaro"}}]})");
    std::filesystem::create_directory(dir / "out");
    for (const char* name : {"good.obj", "good.mtl", "two.orvscene"})
        WriteFile(dir / (std::string("out/") + name), "old");
    const auto before = FolderContent(dir / "out");
    AppRun run = RunApp({"generate", dir / "two.json", "-o", dir / "out"});
    EXPECT_TRUE(FailedAfterProgress(run, 1, "made no surface"));
    EXPECT_NE(run.out.find("wrote " + dir / "out/good.glb"), std::string::npos) << run.out;
    EXPECT_TRUE(FolderContent(dir / "out") == before);
}

}  // namespace
