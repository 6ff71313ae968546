// A description's camera entry as it comes from outside: each input is parsed as a description and
// its "camera" read as a render reads it; a camera that is taken must give finite rays.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "camera_entry.h"
#include "scene_description.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Json description;
    std::optional<RenderCamera> camera;
    std::string error;
    if (!ParseDescription(text, "input", description, error) || !ReadCameraEntry(description, camera, error) ||
        !camera)
        return 0;
    const Point3 corner = camera->RayDirection(0.5f, 0.5f, 640, 480);
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(corner.z)) std::abort();
    return 0;
}
