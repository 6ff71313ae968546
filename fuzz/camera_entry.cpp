// A description's camera as it comes from outside, and the meshes a render frames when it has
// none: each input is parsed as a description, its "camera" read as a render reads it and its
// scene built, then a few pixels rendered. A camera that is taken must give finite rays, and a
// render must end in a picture or in words, never stop inside the ray caster. Loading the module
// is the slow part, so it happens once.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "camera_entry.h"
#include "host_interface.h"
#include "module_once.h"
#include "renderer.h"
#include "scene_description.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LoadModuleOnce("fuzz_camera_entry");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Json description;
    RenderSettings settings;
    settings.width = 5;
    settings.height = 3;
    settings.threads = 1;
    std::string error;
    if (!ParseDescription(text, "input", description, error) || !ReadCameraEntry(description, settings.camera, error))
        return 0;
    if (settings.camera) {
        const Point3 corner = settings.camera->RayDirection(0.5f, 0.5f, 640, 480);
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(corner.z)) std::abort();
    }
    if (!BuildScene(description, error)) return 0;
    RenderedImage image;
    if (Render(TheHost().Scene().Nodes(), settings, image, error) == RenderResult::Failed && error.empty()) std::abort();
    TheHost().ResetScene();
    return 0;
}
