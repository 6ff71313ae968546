#pragma once
// The renderer's camera as a scene description gives it, beside the nodes:
//
//   "camera": {"position": [x, y, z], "target": [x, y, z], "fov": 45}
//
// position and target are required and must differ; fov, the field of view across the picture's
// width in degrees, is optional (45) and lies strictly between 0 and 180. The scene keeps no
// camera: only a render uses the entry.
#include <optional>
#include <string>
#include "json_values.h"
#include "render_camera.h"

// Reads the description's "camera" entry into camera; none is left empty. False with a one-line
// reason when the entry is malformed.
bool ReadCameraEntry(const Json& description, std::optional<RenderCamera>& camera, std::string& error);
