#pragma once
// The colour of one pixel: its camera ray cast into the scene, the hit shaded through the node's
// material under the render's lights; a node without a material shows its wire colour under the
// same lights. Read-only once made, so every worker shares one sampler, each with its own shading
// context.
#include "ray_caster.h"
#include "render_settings.h"
#include "render_shade_context.h"

class RenderSampler {
public:
    RenderSampler(const RayCaster& caster, const RenderCamera& camera, const RenderSettings& settings,
                  RenderLighting& lighting)
        : caster(caster), camera(camera), settings(settings), lighting(lighting) {}

    // A shading context for one worker.
    RenderShadeContext NewContext() const { return RenderShadeContext(lighting); }
    // The pixel's colour; gbufferId gets the id the shading set on the sample.
    AColor Sample(int x, int y, RenderShadeContext& sc, int& gbufferId) const;

private:
    const RayCaster& caster;
    const RenderCamera& camera;
    const RenderSettings& settings;
    RenderLighting& lighting;
};
