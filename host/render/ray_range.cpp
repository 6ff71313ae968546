#include "ray_range.h"

bool CameraRaysInRange(const RenderCamera& camera, int width, int height) {
    if (!InRayRange(camera.Position())) return false;
    // A ray's direction is linear in its pixel position, so the picture's corners bound every one.
    for (float px : {0.0f, float(width)})
        for (float py : {0.0f, float(height)})
            if (!InRayRange(camera.RayDirection(px, py, width, height))) return false;
    return true;
}
