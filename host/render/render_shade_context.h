#pragma once
// The shading context of one render worker: the renderer fills it for every sample from the ray's
// hit and hands it to the node's material. Texture coordinates are interpolated only for the
// channels a material or map asks for.
#include "ray_caster.h"
#include "shade_context.h"

class RenderShadeContext : public ShadeContext {
public:
    // Fills the sample fields for a hit seen by a camera (cameraToWorld) at world point p, then
    // starts the new sample.
    void Begin(const RayCaster& caster, const RayHit& hit, TimeValue t, const Point3& p, const Matrix3& cameraToWorld,
               const Matrix3& worldToCamera);

    Point3 UVW(int channel = 1) override;

    // The unit surface normal in camera space, turned towards the camera.
    Point3 Normal() const { return normal; }
    // The unit direction from the camera to the shading point, camera space.
    Point3 ViewDir() const { return view; }
    const RayHit& Hit() const { return hit; }

private:
    const RenderInstance* instance = nullptr;
    RayHit hit;
    Point3 normal;
    Point3 view;
};
