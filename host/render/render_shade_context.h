#pragma once
// The shading context of one render worker: the renderer fills it for every sample from the ray's
// hit and hands it to the node's material, with the render's lights. Texture coordinates beyond
// channel 1 are interpolated only for the channels a material or map asks for.
#include "ray_caster.h"
#include "render_lighting.h"
#include "shade_context.h"

class RenderShadeContext : public ShadeContext {
public:
    explicit RenderShadeContext(RenderLighting& lighting);

    // Fills the sample fields for a hit at world point p seen by a camera, then starts the new
    // sample. The normal is the smoothed one, turned towards the camera.
    void Begin(const RayCaster& caster, const RayHit& hit, TimeValue t, const Point3& p, const Matrix3& cameraToWorld,
               const Matrix3& worldToCamera);

    Point3 UVW(int channel = 1) override;
    LightDesc* Light(int i) override { return lighting.Light(i); }
    AColor AmbientLight() override { return lighting.Ambient(); }

private:
    RenderLighting& lighting;
    const RenderInstance* instance = nullptr;
};
