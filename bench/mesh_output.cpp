// What the terrain's mesh output costs next to the Triangle library's own call: a terrain of about
// 100k faces with 50 inserts (holes, ID regions, split lines) and 20 strip shapes. Each iteration
// runs, on one built surface, the library call alone on the mesh output's input, then the mesh
// output itself (which makes the same call again), then the mapping, the normals and the face index
// as the generation runs them (the index at the same time as the rest), then each of these alone.
// Counters, seconds per iteration:
//   triangulate  the library call alone
//   after        everything after it: material IDs, holes, cuts (the mesh output less the mesher's
//                mesh and the library call), and the generation's mapping, normals and face index
//   ratio        after / triangulate
// and each part of `after` on its own (map_normals_index the three as the generation runs them),
// with the face count. A second benchmark sets crossing inserts beside uncrossed ones.
#include <benchmark/benchmark.h>

#include <cmath>
#include "builder/constrained_triangulation.h"
#include "builder/face_index.h"
#include "builder/surface_builder.h"
#include "host_interface.h"
#include "json_values.h"
#include "mesh.h"
#include "module_host.h"
#include "poly_shape.h"
#include "scene_description.h"
#include "stopwatch.h"
#include "terrain/map_and_index.h"
#include "terrain/uvw_mapping.h"

namespace {

Json closedLoop(float cx, float cy, float r, float z, int n, float wobble) {
    Json points = Json::array();
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * i / n, rr = r * (1.0f + wobble * std::sin(5.0f * a + cx));
        points.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a), z});
    }
    return {{"shape", points}, {"closed", true}};
}

Json node(const std::string& name, Json object, float z = 0.0f) {
    return {{"name", name}, {"position", {0, 0, z}}, {"object", object}};
}

// A 1000 × 1000 field of 10 × 10 steep hills, each a stack of wavy contours; inserts and strips
// spread over it.
Json fieldDescription() {
    Json nodes = Json::array(), splines = Json::array(), inserts = Json::array(), strips = Json::array();
    Json types = Json::array(), ids = Json::array(), splits = Json::array();
    for (int hx = 0; hx < 10; ++hx)
        for (int hy = 0; hy < 10; ++hy)
            for (int level = 1; level <= 2; ++level) {
                std::string name = "hill " + std::to_string(hx) + std::to_string(hy) + " " + std::to_string(level);
                float cx = -450.0f + 100.0f * hx, cy = -450.0f + 100.0f * hy;
                Json contour = closedLoop(cx, cy, 60.0f - 20.0f * level, 0.0f, 32, 0.15f);
                nodes.push_back(node(name, contour, 160.0f * level));
                splines.push_back(name);
            }
    auto addInsert = [&](const std::string& name, Json object, int type, int id, int split) {
        nodes.push_back(node(name, object));
        inserts.push_back(name);
        types.push_back(type);
        ids.push_back(id);
        splits.push_back(split);
    };
    for (int i = 0; i < 10; ++i) {
        Json pond = closedLoop(-450.0f + 100.0f * i, -480.0f + 95.0f * i, 12.0f, 0, 16, 0.1f);
        addInsert("pond " + std::to_string(i), pond, 2, 1, 0);
    }
    for (int i = 0; i < 15; ++i) {
        float x = -460.0f + 62.0f * i, y = 430.0f - 60.0f * i;
        Json square = {{"shape", {{x, y, 0}, {x + 30, y, 0}, {x + 30, y + 20, 0}, {x, y + 20, 0}}}, {"closed", true}};
        addInsert("area " + std::to_string(i), square, 1, 5 + i % 4, 0);
    }
    for (int i = 0; i < 25; ++i) {
        Json line = Json::array();
        float y = -470.0f + 38.0f * i;
        for (int k = 0; k <= 12; ++k) line.push_back({-480.0f + 80.0f * k, y + 15.0f * std::sin(0.7f * k + i), 0});
        std::string name = "road " + std::to_string(i);
        addInsert(name, {{"shape", line}}, 0, 1, 1);
        if (strips.size() < 20) strips.push_back(name);
    }
    Json stripChannels = Json::array(), widths = Json::array();
    for (std::size_t i = 0; i < strips.size(); ++i) {
        stripChannels.push_back(2 + static_cast<int>(i % 3));
        widths.push_back(8);
    }
    Json params = {{"Spline_Node", splines}, {"Interations", 10}, {"Insert_Node", inserts}, {"Insert_type", types},
                   {"Insert_ID", ids}, {"Insert_split", splits}, {"UVW_Node", strips}, {"Map_ch", stripChannels},
                   {"UVW_width", widths}, {"UVW_zone", widths}};
    nodes.push_back({{"name", "terrain"}, {"object", {{"class", "Vendaro"}, {"params", params}}}});
    return {{"nodes", nodes}};
}

// The library call alone, on the input the mesh output hands it: the mesher's points, then each
// insert's points, with its segments marked by its split flag.
double triangulateSeconds(const SurfaceBuilder& b) {
    int points = b.pointCount, segments = 0;
    for (int i = 0; i < b.insertCount; ++i) {
        const InsertPolyline& insert = b.inserts[i];
        points += insert.count;
        segments += insert.closed ? insert.count : std::max(insert.count - 1, 0);
    }
    ConstrainedTriangulation tri(points, segments);
    int p = 0, s = 0;
    for (; p < b.pointCount; ++p) tri.SetPoint(p, b.points[p].position);
    for (int i = 0; i < b.insertCount; ++i) {
        const InsertPolyline& insert = b.inserts[i];
        const int first = p;
        for (int j = 0; j < insert.count; ++j) tri.SetPoint(p++, insert.points[j]);
        for (int j = 0; j + 1 < insert.count; ++j) tri.SetSegment(s++, first + j, first + j + 1, insert.split);
        if (insert.closed && insert.count > 0) tri.SetSegment(s++, first + insert.count - 1, first, insert.split);
    }
    Stopwatch clock;
    tri.Run();
    return clock.Seconds();
}

template <class F>
double seconds(F&& f) {
    Stopwatch clock;
    f();
    benchmark::ClobberMemory();
    return clock.Seconds();
}

void BM_MeshOutput(benchmark::State& state) {
    ModuleHost module;
    std::string error;
    TheHost().ResetScene();
    if (!module.Load(ORVALIS_MODULE_PATH, error) || !BuildScene(fieldDescription(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    IParamBlock2* block = TheHost().GetINodeByName(_M("terrain"))->GetObjectRef()->GetParamBlock(0);
    SurfaceBuilder builder;
    if (!builder.Build(block) || !builder.CollectInserts(block)) {
        state.SkipWithError("the surface does not build");
        return;
    }
    const Matrix3 identity;
    Mesh mesh;
    PolyShape outlines;
    MeshFaceIndex index;
    double triangulate = 0, cuts = 0, finish = 0, mapping = 0, normals = 0, faceIndex = 0;
    for (auto _ : state) {
        const double alone = triangulateSeconds(builder);
        const double fromMesher = seconds([&] { builder.MeshFromMesher(mesh, identity); });
        const double output = seconds([&] { builder.BuildMesh(mesh, identity); });
        triangulate += alone;
        cuts += output - fromMesher - alone;
        const Mesh written = mesh;
        finish += seconds([&] {
            // The generation's copy of the vertices and faces for the index.
            Mesh geometry;
            geometry.DeepCopy(&mesh, GEOM_CHANNEL | TOPO_CHANNEL);
            MapAndIndexSurface(mesh, geometry, block, identity, outlines, index);
        });
        mesh = written;
        mapping += seconds([&] { ApplyUVWMapping(mesh, block, identity, outlines); });
        normals += seconds([&] { mesh.buildNormals(); });
        faceIndex += seconds([&] { index.Build(mesh); });
    }
    const double runs = static_cast<double>(state.iterations()), after = cuts + finish;
    state.counters["triangulate"] = triangulate / runs;
    state.counters["after"] = after / runs;
    state.counters["ratio"] = after / triangulate;
    state.counters["ids_holes_cuts"] = cuts / runs;
    state.counters["map_normals_index"] = finish / runs;
    state.counters["mapping"] = mapping / runs;
    state.counters["normals"] = normals / runs;
    state.counters["face_index"] = faceIndex / runs;
    state.counters["faces"] = mesh.numFaces;
}
BENCHMARK(BM_MeshOutput)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// 200 straight inserts of 9 points each across the field, split lines that keep the faces as they
// are. Crossed: 100 run east to west and 100 north to south, 10000 crossings in all. Uncrossed:
// the same 200 lines all east to west, side by side.
void SetLines(SurfaceBuilder& b, IParamBlock2* insertFree, bool crossed) {
    b.CollectInserts(insertFree);
    for (int i = 0; i < 200; ++i) {
        const bool across = crossed && i % 2 == 1;
        const float offset = crossed ? -475.0f + 9.5f * static_cast<float>(i / 2) : -477.0f + 4.77f * static_cast<float>(i);
        InsertPolyline line(9, 1, 0, 0, 1);
        for (int j = 0; j < 9; ++j) {
            const float along = -480.0f + 120.0f * static_cast<float>(j);
            line.points[j] = across ? Point2(offset, along) : Point2(along, offset);
        }
        b.AddInsert(std::move(line));
    }
}

// The mesh output with 200 crossing inserts next to the same mesh with them uncrossed, each
// iteration running both on one built surface. Counters, seconds per iteration: crossed,
// uncrossed, and ratio (crossed / uncrossed), with each one's face count.
void BM_CrossingInserts(benchmark::State& state) {
    ModuleHost module;
    std::string error;
    TheHost().ResetScene();
    Json description = fieldDescription();
    for (Json& n : description["nodes"])
        if (n["name"] == "terrain") n["object"]["params"].erase("Insert_Node");
    if (!module.Load(ORVALIS_MODULE_PATH, error) || !BuildScene(description, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    IParamBlock2* block = TheHost().GetINodeByName(_M("terrain"))->GetObjectRef()->GetParamBlock(0);
    SurfaceBuilder builder;
    if (!builder.Build(block)) {
        state.SkipWithError("the surface does not build");
        return;
    }
    const Matrix3 identity;
    Mesh mesh;
    double crossed = 0, uncrossed = 0;
    int crossedFaces = 0, uncrossedFaces = 0;
    for (auto _ : state) {
        SetLines(builder, block, true);
        crossed += seconds([&] { builder.BuildMesh(mesh, identity); });
        crossedFaces = mesh.numFaces;
        SetLines(builder, block, false);
        uncrossed += seconds([&] { builder.BuildMesh(mesh, identity); });
        uncrossedFaces = mesh.numFaces;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["crossed"] = crossed / runs;
    state.counters["uncrossed"] = uncrossed / runs;
    state.counters["ratio"] = crossed / uncrossed;
    state.counters["crossed_faces"] = crossedFaces;
    state.counters["uncrossed_faces"] = uncrossedFaces;
}
BENCHMARK(BM_CrossingInserts)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
