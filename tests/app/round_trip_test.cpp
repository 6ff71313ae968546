// A scene built by the app from a description and saved, then loaded here through the same
// module, holds exactly what the description said; parameters it did not set keep their defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include "app_run.h"
#include "host_interface.h"
#include "host_strings.h"
#include "module_host.h"
#include "scene_file.h"
#include "spline_shape.h"
#include "terrain/land_object.h"
#include "tri_object.h"

namespace {

using Json = nlohmann::json;

// The nodes stay in this order because the tests reach them by index: nodes[0] and nodes[1] are
// the contours, nodes[3] the terrain. The null in "Spline_Node" and "UVW_Node" leaves that table
// entry empty, and "Spline_Node" lists three entries so the one after the null must still come
// back.
const char* kDescription = R"({"nodes": [
    {"name": "contour A", "position": [1, 2, 3], "rotation": 90, "scale": 2, "wire_color": [10, 20, 30],
     "object": {"shape": [[0, 0, 0], [10, 0, 0], [10, 10, 0]], "closed": true}},
    {"name": "contour B",
     "object": {"lines": [{"points": [[0, 0, 5], [4, 0, 5]]},
                          {"points": [[1, 1, 6], [2, 1, 6], [2, 2, 6]], "closed": true}]}},
    {"name": "pad", "object": {"mesh": {"verts": [[0, 0, 1], [4, 0, 1], [4, 3, 1], [0, 3, 1]],
                                        "faces": [[0, 1, 2], [0, 2, 3]]}}},
    {"name": "terrain", "object": {"class": "Vendaro", "params": {
        "Spline_Node": ["contour A", null, "contour B"], "Platform_Node": ["pad"], "Spline_ID": 256,
        "Slope_Up": [5, 85, 33.3], "Platform_ID": [256, 1], "Insert_type": [2, 1, 0], "Interations": 16,
        "Dummy_Size": 0.0001, "globalangle": 359.5, "UVW_Node": [null, null, "pad"]}}}
]})";

class RoundTrip : public ::testing::Test {
protected:
    // Any failed assertion here ends the fixture before the test body runs, so no test sees a
    // half-built scene.
    void SetUp() override {
        std::string error;
        // The module is loaded into this process so that the scene the app saves can be read back
        // here.
        ASSERT_TRUE(module.Load(ORVALIS_MODULE_PATH, error)) << error;
        WriteFile(dir / "scene.json", kDescription);
        description = Json::parse(kDescription);
        // The build runs as a separate app process and writes the file that LoadScene then reads
        // into TheHost.
        AppRun built = RunApp({"build", dir / "scene.json", "-o", dir / "scene.orvscene"});
        ASSERT_EQ(built.status, 0) << built.err;
        ASSERT_TRUE(LoadScene(dir / "scene.orvscene", error)) << error;
    }

    // Converts the UTF-8 name to the host's string type; the result is null when no node has that
    // name, so callers check it before using it.
    static INode* node(const std::string& name) { return TheHost().GetINodeByName(ToMSTR(name).c_str()); }

    ScratchDir dir;
    ModuleHost module;
    Json description;
};

// The description's value at entry i of a parameter, or null when it leaves the entry alone.
const Json* givenEntry(const Json& params, const ParamDef& def, int i) {
    // Returns a pointer into the description. A missing key gives nullptr and the parameter's
    // default is expected, while a JSON null gives a non-null pointer to null.
    auto it = params.find(ToUtf8(def.internalName));
    if (it == params.end()) return nullptr;
    // A plain parameter has one entry, so the whole value stands for it: "Spline_ID": 256 yields
    // 256 at i = 0.
    if (!IsTabType(def.type)) return &*it;
    // Table entries past the listed ones are left alone. For "Spline_Node", i = 1 gives the JSON
    // null and i = 3 gives nullptr.
    return i < static_cast<int>(it->size()) ? &(*it)[i] : nullptr;
}

TEST_F(RoundTrip, EveryParameterAndTableEntryComesBack) {
    const Json& params = description["nodes"][3]["object"]["params"];
    IParamBlock2* block = node("terrain")->GetObjectRef()->GetParamBlock(0);
    ASSERT_NE(block, nullptr);
    for (const ParamDef& def : block->GetDesc()->paramdefs) {
        // Every entry the block holds is visited, including ones the description never mentions,
        // so those must equal def.def.
        for (int i = 0; i < block->Count(def.id); ++i) {
            SCOPED_TRACE(ToUtf8(def.internalName) + " entry " + std::to_string(i));
            const Json* given = givenEntry(params, def, i);
            switch (BaseType(def.type)) {
                case TYPE_INODE: {
                    INode* n = block->GetINode(def.id, 0, i);
                    // A missing entry and an explicit null both mean no node.
                    if (!given || given->is_null()) {
                        EXPECT_EQ(n, nullptr);
                    } else {
                        ASSERT_NE(n, nullptr);
                        EXPECT_EQ(ToUtf8(n->GetName()), given->get<std::string>());
                    }
                    break;
                }
                case TYPE_FLOAT:
                    // The comparison is exact: a float parsed from the description has to come
                    // back bit for bit.
                    EXPECT_EQ(block->GetFloat(def.id, 0, i), given ? given->get<float>() : def.def);
                    break;
                default:
                    // Every other type is read as an int, and the stored default is cast to int to
                    // match.
                    EXPECT_EQ(block->GetInt(def.id, 0, i), given ? given->get<int>() : static_cast<int>(def.def));
                    break;
            }
        }
    }
}

TEST_F(RoundTrip, NodesShapesAndMeshesComeBack) {
    INode* a = node("contour A");
    ASSERT_NE(a, nullptr);
    // Red sits in the lowest byte, then green, then blue: 10 | 20<<8 | 30<<16 = 0x1E140A.
    EXPECT_EQ(a->GetWireColor(), 10u | (20u << 8) | (30u << 16));
    // Scale 2, then a quarter turn about z, then the position: x goes to y.
    Matrix3 tm = a->GetNodeTM(0);
    // Row 0 is compared within a tolerance because the float cosine of a quarter turn is not
    // exactly 0. Row 2 and the translation do not depend on a turn about z, so they are compared
    // exactly.
    EXPECT_NEAR(tm.GetRow(0).x, 0.0f, 1e-5f);
    EXPECT_NEAR(tm.GetRow(0).y, 2.0f, 1e-5f);
    EXPECT_EQ(tm.GetRow(2), Point3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(tm.GetTrans(), Point3(1.0f, 2.0f, 3.0f));

    for (const char* name : {"contour A", "contour B"}) {
        SCOPED_TRACE(name);
        auto* shape = dynamic_cast<SplineShape*>(node(name)->GetObjectRef());
        ASSERT_NE(shape, nullptr);
        const Json& desc = description["nodes"][name == std::string("contour A") ? 0 : 1]["object"];
        // A single "shape" is wrapped in the same form as "lines", closed, so both contours are
        // checked by one loop.
        Json lines = desc.contains("lines") ? desc["lines"]
                                            : Json::array({{{"points", desc["shape"]}, {"closed", true}}});
        ASSERT_EQ(shape->shape.numLines, static_cast<int>(lines.size()));
        for (int l = 0; l < shape->shape.numLines; ++l) {
            const PolyLine& line = shape->shape.lines[l];
            // A line with no "closed" key is expected to be open, like contour B's first line.
            EXPECT_EQ(line.IsClosed() != 0, lines[l].value("closed", false));
            ASSERT_EQ(line.numPts, static_cast<int>(lines[l]["points"].size()));
            for (int p = 0; p < line.numPts; ++p) {
                const Json& q = lines[l]["points"][p];
                EXPECT_EQ(line[p].p, Point3(q[0].get<float>(), q[1].get<float>(), q[2].get<float>()));
            }
        }
    }

    auto* pad = dynamic_cast<TriObject*>(node("pad")->GetObjectRef());
    ASSERT_NE(pad, nullptr);
    ASSERT_EQ(pad->mesh.getNumVerts(), 4);
    ASSERT_EQ(pad->mesh.getNumFaces(), 2);
    EXPECT_EQ(pad->mesh.verts[2], Point3(4.0f, 3.0f, 1.0f));
    // The second face of "pad" is [0, 2, 3].
    EXPECT_EQ(pad->mesh.faces[1].v[0], 0u);
    EXPECT_EQ(pad->mesh.faces[1].v[1], 2u);
    EXPECT_EQ(pad->mesh.faces[1].v[2], 3u);
}

TEST_F(RoundTrip, LoadedTerrainKeepsItsStoredMesh) {
    // The module's terrain object has this build's layout, so its mesh can be filled from here as
    // "Generate Surface" would fill it.
    auto* terrain = static_cast<LandObject*>(node("terrain")->GetObjectRef());
    Mesh& mesh = terrain->TerrainMesh();
    mesh.setNumVerts(5);
    mesh.setNumFaces(3);
    // Vertex 3, for example, becomes (30, 7, 1.5). Face f uses vertices f, f+1 and f+2, so face 2
    // is (2, 3, 4), the highest index below 5.
    for (int i = 0; i < 5; ++i) mesh.setVert(i, Point3(i * 10.0f, (i % 2) * 7.0f, i * 0.5f));
    for (int f = 0; f < 3; ++f) mesh.faces[f].setVerts(f, f + 1, f + 2);
    // This copy is taken before the save, so the reloaded mesh is compared with what was written,
    // not with the live object.
    Mesh stored = mesh;
    std::string error;
    ASSERT_TRUE(SaveScene(dir / "generated.orvscene", error)) << error;

    // The counts are read by a separate app process, so they come from the saved file alone.
    AppRun info = RunApp({"info", dir / "generated.orvscene"});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("5 vertices, 3 faces"), std::string::npos) << info.out;

    // The scene is cleared first so that the "terrain" found next is the reloaded node, not the
    // one edited above.
    TheHost().ResetScene();
    ASSERT_TRUE(LoadScene(dir / "generated.orvscene", error)) << error;
    Mesh& loaded = static_cast<LandObject*>(node("terrain")->GetObjectRef())->TerrainMesh();
    ASSERT_EQ(loaded.getNumVerts(), 5);
    ASSERT_EQ(loaded.getNumFaces(), 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(loaded.verts[i], stored.verts[i]);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(loaded.faces[f], stored.faces[f]);
}

// The app lists and prints what a loaded scene holds without recursing per level of nodes.
TEST_F(RoundTrip, NodeChainsDeeperThanTheStackAreListedAndPrinted) {
    constexpr ULONG kDepth = 300000;
    INode* parent = node("terrain");
    // Each new node is parented to the one made just before it, with handles 1000 through 300999,
    // giving a single chain 300000 levels deep.
    for (ULONG handle = 1000; handle < 1000 + kDepth; ++handle)
        parent = TheHost().Scene().CreateNodeWithHandle(handle, nullptr, parent);
    std::string error;
    ASSERT_TRUE(SaveScene(dir / "deep.orvscene", error)) << error;

    AppRun info = RunApp({"info", dir / "deep.orvscene"});
    ASSERT_EQ(info.status, 0) << info.err;
    const std::string count = std::to_string(kDepth + 4) + " nodes";  // the description's four and the chain
    // The count must open the info output.
    EXPECT_EQ(info.out.compare(0, count.size(), count), 0) << info.out.substr(0, 200);
    // Printing the terrain's parameters must also succeed with the deep chain in the scene.
    AppRun params = RunApp({"params", dir / "deep.orvscene", "terrain"});
    EXPECT_EQ(params.status, 0) << params.err;
}

TEST(Demo, RunsTheMainJobOnTheExample) {
    ScratchDir dir;
    AppRun run = RunApp({"demo", std::string(ORVALIS_SOURCE_DIR) + "/examples/hills.json", dir / "out"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "out/hills.orvscene"));
    // True when a single output line holds every part. Parts spread over several lines do not
    // count.
    auto hasLine = [&](std::initializer_list<std::string> parts) {
        auto holdsAll = [&](const std::string& line) {
            auto holds = [&](const std::string& p) { return line.find(p) != std::string::npos; };
            return std::all_of(parts.begin(), parts.end(), holds);
        };
        std::vector<std::string> lines = Lines(run.out);
        return std::any_of(lines.begin(), lines.end(), holdsAll);
    };
    EXPECT_TRUE(hasLine({"Vendaro", "geometric object (0x10)", "(0x14EC440D, 0x700C139B)"})) << run.out;
    EXPECT_TRUE(hasLine({"loaded " + (dir / "out/hills.orvscene") + ": 9 nodes"})) << run.out;
    EXPECT_TRUE(hasLine({"Platform_Node", "[0] \"platform\"  rest empty"})) << run.out;
}

}  // namespace
