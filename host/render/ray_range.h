#pragma once
// The coordinates the ray caster works in. Embree leaves out of its structure every triangle with a
// coordinate that is not finite or beyond 1.844e18 (sums and products of larger ones overflow), and
// checks that a ray's origin and direction lie within the same bound; a ray outside it is a fault
// the library does not report but stops on.
#include <cmath>
#include "point3.h"
#include "render_camera.h"

constexpr float kRayRange = 1.844e18f;

// Whether every coordinate is a number within the range (a NaN is not).
inline bool InRayRange(const Point3& p) {
    return std::fabs(p.x) < kRayRange && std::fabs(p.y) < kRayRange && std::fabs(p.z) < kRayRange;
}

// Whether every ray through the camera into a width × height picture starts and points within the
// range.
bool CameraRaysInRange(const RenderCamera& camera, int width, int height);
