#pragma once
// The renderer's pinhole camera. Camera space is the host's: the camera looks down its -z axis,
// +y is up in the picture and +x to the right. The field of view spans the picture's width; pixel
// (0, 0) is the top left one and a pixel's ray goes through its centre.
#include "box3.h"

class RenderCamera {
public:
    // A camera at position looking at target; the world's +z is up unless the view runs along it,
    // then the world's +y is.
    RenderCamera(const Point3& position, const Point3& target, float fovDegrees);
    // A camera that sees the whole box from in front, to the right and above, for pictures of the
    // given width / height ratio; an empty box is taken as the unit cube around the origin.
    static RenderCamera Framing(const Box3& box, float aspect, float fovDegrees = 45.0f);

    const Point3& Position() const { return position; }
    const Point3& Target() const { return target; }
    float Fov() const { return fovDegrees; }
    const Matrix3& CameraToWorld() const { return cameraToWorld; }
    const Matrix3& WorldToCamera() const { return worldToCamera; }

    // The world-space direction (not unit) of the ray through pixel position (px, py) of a
    // width × height picture; pixel centres lie at half-integer positions.
    Point3 RayDirection(float px, float py, int width, int height) const;
    // The pixel position a world point shows at; false when it lies behind the camera.
    bool Project(const Point3& world, int width, int height, float& px, float& py) const;

private:
    Point3 position;
    Point3 target;
    float fovDegrees;
    float halfWidth;  // tan(fov / 2): the picture plane's half width at distance 1
    Matrix3 cameraToWorld;
    Matrix3 worldToCamera;
};
