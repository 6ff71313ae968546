/*
 * The two lights of RenderLighting: a headlight along each view ray and a distant sun, both giving
 * grey light of their intensity, weighted by the cosine to the normal.
 */
#include "render_lighting.h"

#include "shade_context.h"

namespace {

constexpr float kHeadlight = 0.45f;
constexpr float kSun = 0.55f;

}  // namespace

BOOL RenderLight::Illuminate(ShadeContext& sc, const Point3& n, AColor& color, Point3& dir, float& dotNL,
                             float& diffuseCoef) {
    // -V points from the sample back to the eye, so the headlight's cosine is largest on a surface
    // seen face-on.
    dir = fromEye ? -sc.V() : towards;
    dotNL = DotProd(n, dir);
    if (dotNL <= 0.0f) {
        color = AColor(0.0f, 0.0f, 0.0f, 1.0f);
        diffuseCoef = 0.0f;
        return FALSE;
    }
    color = AColor(intensity, intensity, intensity, 1.0f);
    // LitDiffuse then adds intensity * dotNL: the sun at 0.55 on a surface 60° off it adds 0.275.
    diffuseCoef = dotNL;
    return TRUE;
}

Point3 RenderLighting::SunDirection() {
    static const Point3 sun = Normalize(Point3(-0.4f, -0.6f, 0.85f));
    return sun;
}

// The sun's direction goes into camera space because the context's normals are in camera space.
RenderLighting::RenderLighting(const RenderCamera& camera)
    : headlight(RenderLight::Headlight(kHeadlight)),
      sun(RenderLight::Distant(camera.WorldToCamera().VectorTransform(SunDirection()), kSun)) {}
