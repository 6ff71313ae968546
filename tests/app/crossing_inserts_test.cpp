// `generate` on the example site with inserts that cross: the triangulation ends, the app writes
// its meshes, and the crossing points stand in the mesh.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include "app_run.h"
#include "export_readback.h"
#include "json_values.h"

namespace {

Json Node(const std::string& name, Json points) {
    return {{"name", name}, {"object", {{"shape", points}, {"closed", true}}}};
}

// The example site with its inserts and these more, each {node, type, ID, split}.
std::string SiteWith(const std::vector<std::pair<Json, std::array<int, 3>>>& extra) {
    std::ifstream file(std::string(ORVALIS_SOURCE_DIR) + "/examples/site.json");
    std::stringstream text;
    text << file.rdbuf();
    Json site = Json::parse(text.str());
    Json& nodes = site["nodes"];
    Json* params = nullptr;
    for (Json& node : nodes)
        if (node["name"] == "terrain") params = &node["object"]["params"];
    for (const auto& [node, values] : extra) {
        nodes.push_back(node);
        (*params)["Insert_Node"].push_back(node["name"]);
        (*params)["Insert_type"].push_back(values[0]);
        (*params)["Insert_ID"].push_back(values[1]);
        (*params)["Insert_split"].push_back(values[2]);
    }
    return site.dump();
}

struct Case {
    const char* name;
    std::vector<std::pair<Json, std::array<int, 3>>> extra;
    std::array<float, 2> crossing;  // a crossing of two insert segments, which must be a mesh point
};

class CrossingInserts : public ::testing::TestWithParam<Case> {};

TEST_P(CrossingInserts, GenerateEndsWithTheCrossingPointsInTheMesh) {
    ScratchDir dir;
    WriteFile(dir / "site.json", SiteWith(GetParam().extra));
    AppRun run = RunApp({"generate", dir / "site.json", "-o", dir / "out"});
    ASSERT_EQ(run.status, 0) << run.err;
    ObjFile obj = ReadObj(dir / "out/terrain.obj");
    ASSERT_FALSE(obj.faces.empty());
    const std::array<float, 2> at = GetParam().crossing;
    bool found = false;
    for (const auto& v : obj.v) found = found || (std::fabs(v[0] - at[0]) < 1e-3f && std::fabs(v[1] - at[1]) < 1e-3f);
    EXPECT_TRUE(found) << at[0] << ", " << at[1];
}

// A six-point bow tie across both hills, its two long sides crossing at (0, 50), drawn as
//   (-250, 150) *---.                .---* (250, 150)
//                    '---.  (0, 50) .---'
//                         '---X---'
//                    .---'         '---.
//   (-250, -50) *---'                   '---* (250, -50)
// and a closed two-point stroke across it, handed over as one segment twice.
const Json kBowTie = Node("bow tie", {{-250, 150, 0}, {-125, 100, 0}, {250, -50, 0},
                                      {250, 150, 0}, {125, 100, 0}, {-250, -50, 0}});
const Json kStroke = Node("stroke", {{-200, -20, 0}, {200, 180, 0}});
// Three triangles, each drawn twice over, back and forth, across each other and the site's inserts.
Json BackAndForth(const std::string& name, std::array<int, 2> p, std::array<int, 2> q, std::array<int, 2> r,
                  bool closed) {
    Json node = Node(name, {{p[0], p[1], 0}, {q[0], q[1], 0}, {p[0], p[1], 0}, {r[0], r[1], 0},
                            {q[0], q[1], 0}, {r[0], r[1], 0}, {p[0], p[1], 0}});
    node["object"]["closed"] = closed;
    return node;
}

INSTANTIATE_TEST_SUITE_P(
    Site, CrossingInserts,
    ::testing::Values(Case{"BowTieAndStroke", {{kBowTie, {1, 6, 1}}, {kStroke, {2, 2, 1}}}, {0, 50}},
                      Case{"BackAndForth",
                           {{BackAndForth("bf0", {-224, -249}, {223, -145}, {-171, 241}, false), {0, 3, 1}},
                            {BackAndForth("bf1", {277, 20}, {107, -148}, {265, 95}, true), {1, 3, 1}},
                            {BackAndForth("bf2", {-83, -167}, {-213, -217}, {-119, 52}, true), {0, 3, 1}}},
                           {166.27275f, -89.42457f}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
