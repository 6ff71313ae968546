// Scene files as they come from outside: each input, its checksum made to match, is written to a
// file of its own and loaded as the app loads a scene, with the module's classes known. Whatever
// loads is then used as the app's commands use a scene, so a fault that waits past loading is found
// too: every node's pipeline evaluated, its parameters and the scene listed, the viewports drawn
// and a few pixels rendered. Then the scene is emptied for the next input. Loading the module is
// the slow part, so it happens once.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "host_interface.h"
#include "module_once.h"
#include "param_printer.h"
#include "renderer.h"
#include "scene_file.h"
#include "scene_info.h"
#include "scene_viewport.h"

namespace {

std::string& inputPath() {
    static std::string path = "/tmp/fuzz_scene_file." + std::to_string(::getpid()) + ".orvscene";
    return path;
}

// What `info`, `view` and `render` do with a loaded scene, on small pictures.
void useScene() {
    HostInterface& host = TheHost();
    const TimeValue t = host.GetTime();
    std::ostringstream text;
    PrintScene(text);
    for (INode* node : host.Scene().Nodes()) {
        node->EvalWorldState(t);
        PrintParams(text, node);
    }
    for (ViewKind kind : {ViewKind::Top, ViewKind::Perspective})
        for (bool hardware : {false, true}) {
            SceneViewport view(kind, 24, 16, host.GetRootNode(), t);
            view.Draw(hardware);
        }
    RenderSettings settings;
    settings.width = 4;
    settings.height = 3;
    settings.threads = 1;
    RenderedImage image;
    std::string error;
    Render(host.Scene().Nodes(), settings, image, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LoadModuleOnce("fuzz_scene_file");
    std::atexit([] { ::unlink(inputPath().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The checksum would refuse nearly every mutation at the door; with it made to match, the
    // mutations reach everything behind it. (Refusing a wrong checksum is tested on its own.)
    std::vector<unsigned char> bytes(data, data + size);
    StampSceneChecksum(bytes);
    std::ofstream(inputPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string error;
    if (!LoadScene(inputPath(), error)) return 0;
    useScene();
    TheHost().ResetScene();
    return 0;
}
