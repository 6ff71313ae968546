/*
 * Fills a worker's shading context from a hit: the sample point, view and normal in camera space,
 * the face and barycentric position, and channel 1's coordinates; other channels are looked up on
 * each UVW call.
 */
#include "render_shade_context.h"

// Two lights, so loops over Light such as LitDiffuse's see both.
RenderShadeContext::RenderShadeContext(RenderLighting& l) : lighting(l) { nLights = RenderLighting::Count; }

void RenderShadeContext::Begin(const RayCaster& caster, const RayHit& hit, TimeValue t, const Point3& p,
                               const Matrix3& toWorld, const Matrix3& toCamera) {
    instance = &caster.Instance(hit.instance);
    node = instance->Node();
    time = t;
    mtlEditor = FALSE;
    doMaps = TRUE;
    cameraToWorld = toWorld;
    // Row-vector order: camera to world first, then world to object.
    cameraToObject = toWorld * instance->WorldToObject();
    point = p * toCamera;
    faceNum = hit.face;
    bary = hit.bary;
    uvw = instance->MapCoord(1, faceNum, bary);
    // The camera sits at the camera-space origin, so the point itself gives the view direction.
    view = Normalize(point);
    normal = Normalize(toCamera.VectorTransform(instance->SmoothNormal(faceNum, bary)));
    // A normal with a positive dot to the view faces away; flipping it lets back faces shade like
    // front ones.
    if (DotProd(normal, view) > 0.0f) normal = -normal;
    NewSample();
}

Point3 RenderShadeContext::UVW(int channel) {
    return channel == 1 ? uvw : instance->MapCoord(channel, faceNum, bary);
}
