#pragma once
// The colour of one pixel: its camera ray cast into the scene, the hit shaded through the node's
// material (a node without one shows its wire colour) and lit by the renderer's fixed lights.
// Read-only once made, so every worker shares one sampler, each with its own shading context.
#include "ray_caster.h"
#include "render_lighting.h"
#include "render_settings.h"
#include "render_shade_context.h"

class RenderSampler {
public:
    RenderSampler(const RayCaster& caster, const RenderCamera& camera, const RenderSettings& settings)
        : caster(caster), camera(camera), settings(settings),
          sun(camera.WorldToCamera().VectorTransform(SunDirection())) {}

    // The pixel's colour; gbufferId gets the id the shading set on the sample.
    AColor Sample(int x, int y, RenderShadeContext& sc, int& gbufferId) const;

private:
    AColor shadeHit(RenderShadeContext& sc) const;

    const RayCaster& caster;
    const RenderCamera& camera;
    const RenderSettings& settings;
    Point3 sun;  // towards the sun, camera space
};
