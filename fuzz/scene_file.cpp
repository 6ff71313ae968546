// Scene files as they come from outside: each input, its checksum made to match, is written to a
// file of its own and loaded as the app loads a scene, with the module's classes known; whatever
// loads is then emptied for the next input. Loading the module is the slow part, so it happens once.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "host_interface.h"
#include "module_once.h"
#include "scene_file.h"

namespace {

std::string& inputPath() {
    static std::string path = "/tmp/fuzz_scene_file." + std::to_string(::getpid()) + ".orvscene";
    return path;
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
    if (LoadScene(inputPath(), error)) TheHost().ResetScene();
    return 0;
}
