// The drape modifier on a mesh of 100,000 vertices over a terrain of about 200,000 faces: one
// modification on its own, the whole pipeline of the draped node (copying the mesh included), and
// one height query of the terrain at the same points, for the cost per vertex against a query.
// Target: a draped vertex within 1.5 height queries.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "chunk_io.h"
#include "derived_object.h"
#include "hills_mesh.h"
#include "host_interface.h"
#include "terrain/drape_modifier.h"
#include "terrain/drape_modifier_desc.h"
#include "terrain/land_object.h"
#include "terrain/land_object_desc.h"
#include "tri_object.h"

namespace {

constexpr int kCells = 316;  // 2 x 316 x 316 = 199,712 faces
constexpr float kCell = 3.0f;
constexpr int kVerts = 100000;

// The terrain (indexed through a load of its own chunks, as a scene load does) and a draped node
// whose vertices lie at random over it, in a node moved off the terrain's.
struct Scene {
    LandObject* land = nullptr;
    INode* terrain = nullptr;
    INode* draped = nullptr;
    Orvalis* drape = nullptr;
    TriObject* mesh = nullptr;
    std::vector<Point3> localPoints;  // the vertices in the terrain's frame

    Scene() {
        land = static_cast<LandObject*>(GetLandObjectDesc()->Create(FALSE));
        FillHillsMesh(land->TerrainMesh(), kCells, kCell);
        MemorySave out;
        land->Save(&out);
        MemoryLoad in(out.Bytes());
        land->Load(&in);
        terrain = TheHost().CreateObjectNode(land);
        terrain->SetNodeTM(0, TransMatrix(Point3(10.0f, -20.0f, 5.0f)));

        mesh = new TriObject();
        std::mt19937 rng(11u);
        std::uniform_real_distribution<float> along(0.0f, kCells * kCell);
        mesh->mesh.setNumVerts(kVerts);
        const Matrix3 meshTM = TransMatrix(Point3(-3.0f, 4.0f, 100.0f));
        const Matrix3 toTerrain = meshTM * Inverse(terrain->GetObjectTM(0));
        for (int i = 0; i < kVerts; ++i) {
            Point3 world(along(rng) + 10.0f, along(rng) - 20.0f, 0.0f);
            mesh->mesh.setVert(i, world * Inverse(meshTM));
            localPoints.push_back(mesh->mesh.verts[i] * toTerrain);
        }
        draped = TheHost().CreateObjectNode(mesh);
        draped->SetNodeTM(0, meshTM);
        drape = static_cast<Orvalis*>(GetOrvalisDesc()->Create(FALSE));
        drape->GetParamBlock(0)->SetValue(pb_land_object, 0, terrain);
        draped->CreateWSMDerivedObject();
        draped->GetWSMDerivedObject()->AddModifier(drape);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Draping keeps every vertex's x and y, so each pass over the same object does the same work.
void BM_DrapeModify(benchmark::State& state) {
    Scene& s = TheScene();
    RemapDir remap;
    auto* work = static_cast<TriObject*>(s.mesh->Clone(remap));
    ModContext mc;
    for (auto _ : state) {
        ObjectState os(work);
        s.drape->ModifyObject(0, mc, &os, s.draped);
        benchmark::DoNotOptimize(work->mesh.verts[0]);
    }
    state.SetItemsProcessed(state.iterations() * kVerts);
    work->DeleteThis();
}
BENCHMARK(BM_DrapeModify)->Unit(benchmark::kMillisecond);

void BM_DrapedNodePipeline(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(s.draped->EvalWorldState(0).obj);
    state.SetItemsProcessed(state.iterations() * kVerts);
}
BENCHMARK(BM_DrapedNodePipeline)->Unit(benchmark::kMillisecond);

void BM_TerrainHeightQuery(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        float sum = 0.0f;
        for (const Point3& p : s.localPoints) sum += s.land->GetSurfaceHeight(p);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kVerts);
}
BENCHMARK(BM_TerrainHeightQuery)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
