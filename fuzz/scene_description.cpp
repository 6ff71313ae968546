// Scene descriptions as they come from outside: each input is read as the app's build reads a
// description file and built into the scene, which is then emptied for the next one. Loading the
// module is the slow part, so it happens once.
#include <cstddef>
#include <cstdint>
#include <string>
#include "host_interface.h"
#include "module_once.h"
#include "scene_description.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LoadModuleOnce("fuzz_scene_description");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Json description;
    std::string error;
    if (ParseDescription(text, "input", description, error) && BuildScene(description, error))
        TheHost().ResetScene();
    return 0;
}
