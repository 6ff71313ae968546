// The app's main job on the demo scene (examples/site.json) at 10 refinement levels, stage by
// stage, through the app's own code as `orvalis_app generate` runs it: the scene built from its
// description, "Generate Surface" pressed (each progress stage of the builder on its own, and the
// rest of the command -- inserts, mapping, normals, face index -- as generate_rest), the OBJ and
// glTF files written and the scene saved. Counters are seconds per run; the iteration time is the
// whole job.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include "generate_button.h"
#include "gltf_export.h"
#include "host_interface.h"
#include "host_strings.h"
#include "mesh.h"
#include "module_host.h"
#include "node_mesh.h"
#include "obj_export.h"
#include "scene_description.h"
#include "scene_file.h"
#include "stopwatch.h"

namespace {

// Seconds of each stage, summed over the runs.
class StageTimes {
public:
    StageTimes() {
        TheHost().Progress().SetListener([this](const ProgressEvent& e) {
            if (e.kind == ProgressEvent::Start) {
                title = ToUtf8(e.title);
                clock.Restart();
            } else if (e.kind == ProgressEvent::End) {
                Add(title, clock.Seconds());
            }
        });
    }
    ~StageTimes() { TheHost().Progress().SetListener(nullptr); }
    void Add(const std::string& stage, double seconds) { totals[stage] += seconds; }
    double Sum() const {
        double sum = 0.0;
        for (const auto& [stage, seconds] : totals) sum += seconds;
        return sum;
    }
    void Report(benchmark::State& state) const {
        for (const auto& [stage, seconds] : totals)
            state.counters[stage] = benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
    }

private:
    std::string title;
    Stopwatch clock;
    std::map<std::string, double> totals;
};

// Wall time of f, added to the stage.
template <class F>
void Time(StageTimes& times, const std::string& stage, F&& f) {
    Stopwatch clock;
    f();
    times.Add(stage, clock.Seconds());
}

void BM_GenerateSite(benchmark::State& state) {
    ModuleHost module;
    std::string error;
    Json description;
    if (!module.Load(ORVALIS_MODULE_PATH, error) ||
        !ReadDescription(ORVALIS_SOURCE_DIR "/examples/site.json", description, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (Json& node : description["nodes"])
        if (node["object"].contains("class")) node["object"]["params"]["Interations"] = 10;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "orvalis-bench-generate";
    std::filesystem::create_directories(dir);

    StageTimes times;
    int faces = 0;
    for (auto _ : state) {
        TheHost().ResetScene();
        Time(times, "scene", [&] { BuildScene(description, error); });
        INode* terrain = TheHost().GetINodeByName(_M("terrain"));
        if (!terrain) {
            state.SkipWithError("the demo scene has no node named terrain");
            return;
        }
        double stages = times.Sum();
        Stopwatch press;
        PressGenerateSurface(terrain, error);
        double pressed = press.Seconds();
        times.Add("generate_rest", pressed - (times.Sum() - stages));
        NodeMesh mesh(terrain);
        faces = mesh.Get() ? mesh.Get()->numFaces : 0;
        if (!mesh.Get()) continue;
        Time(times, "obj", [&] { WriteObj(*mesh.Get(), "terrain", 1, (dir / "terrain.obj").string(), error); });
        Time(times, "glb", [&] { WriteGlb(*mesh.Get(), "terrain", (dir / "terrain.glb").string(), error); });
        Time(times, "save", [&] { SaveScene((dir / "site.orvscene").string(), error); });
    }
    times.Report(state);
    state.counters["faces"] = faces;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GenerateSite)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
