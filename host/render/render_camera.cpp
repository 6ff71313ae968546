/*
 * Builds the camera's frame from a position and a target, places a camera that frames a box, and
 * maps between pixel positions and world rays; RayDirection and Project undo each other through
 * the two matrices and halfWidth.
 */
#include "render_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

}  // namespace

RenderCamera::RenderCamera(const Point3& from, const Point3& to, float fov)
    : position(from), target(to), fovDegrees(fov), halfWidth(std::tan(radians(fov) * 0.5f)) {
    // back points from the target to the camera, which is camera +z since the camera looks down
    // -z; a camera on its own target gets +z.
    Point3 back = Normalize(from - to);
    if (back.LengthSquared() == 0.0f) back = Point3(0.0f, 0.0f, 1.0f);
    // For a near-vertical view the cross product with +z would almost vanish, so +y becomes the up
    // reference there.
    const Point3 worldUp = std::fabs(back.z) > 0.999f ? Point3(0.0f, 1.0f, 0.0f) : Point3(0.0f, 0.0f, 1.0f);
    const Point3 right = Normalize(CrossProd(worldUp, back));
    const Point3 up = CrossProd(back, right);
    // Rows right, up, back and the translation from: camera space to world.
    cameraToWorld = Matrix3(right, up, back, from);
    worldToCamera = Inverse(cameraToWorld);
}

RenderCamera RenderCamera::Framing(const Box3& box, float aspect, float fov) {
    const Box3 seen = box.IsEmpty() ? Box3(Point3(-0.5f, -0.5f, -0.5f), Point3(0.5f, 0.5f, 0.5f)) : box;
    const Point3 centre = seen.Center();
    const float radius = std::max(seen.Width().Length() * 0.5f, 1e-3f);
    // The narrower of the two fields of view must hold the box's bounding sphere.
    const float halfWidth = std::tan(radians(fov) * 0.5f);
    // For aspect 4/3 and fov 45: tan 22.5° = 0.414, / 1.333 = 0.311, so the vertical half angle is
    // about 17.3°; a taller picture keeps fov / 2.
    const float halfNarrow = std::atan(aspect >= 1.0f ? halfWidth / aspect : halfWidth);
    // At radius / sin(half angle) the sphere just touches the narrower sides: radius 1 gives about
    // 3.37.
    const float distance = radius / std::sin(halfNarrow);
    const Point3 from = centre + Normalize(Point3(1.0f, -1.5f, 1.0f)) * distance;
    return RenderCamera(from, centre, fov);
}

Point3 RenderCamera::RayDirection(float px, float py, int width, int height) const {
    const float x = (2.0f * px / float(width) - 1.0f) * halfWidth;
    // Scaled by height / width so pixels stay square: in 640 × 480, position (320, 240) gives (0,
    // 0), straight ahead.
    const float y = (1.0f - 2.0f * py / float(height)) * halfWidth * float(height) / float(width);
    return cameraToWorld.VectorTransform(Point3(x, y, -1.0f));
}

bool RenderCamera::Project(const Point3& world, int width, int height, float& px, float& py) const {
    const Point3 p = world * worldToCamera;
    // A point at or behind the camera plane has no projection.
    if (p.z >= 0.0f) return false;
    const float x = p.x / -p.z / halfWidth;
    const float y = p.y / -p.z / (halfWidth * float(height) / float(width));
    px = (x + 1.0f) * 0.5f * float(width);
    py = (1.0f - y) * 0.5f * float(height);
    return true;
}
