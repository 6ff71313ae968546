#include "render_shade_context.h"

void RenderShadeContext::Begin(const RayCaster& caster, const RayHit& h, TimeValue t, const Point3& p,
                               const Matrix3& toWorld, const Matrix3& toCamera) {
    instance = &caster.Instance(h.instance);
    hit = h;
    node = instance->Node();
    time = t;
    mtlEditor = FALSE;
    doMaps = TRUE;
    cameraToWorld = toWorld;
    cameraToObject = toWorld * instance->WorldToObject();
    point = p * toCamera;
    uvw = instance->MapCoord(1, hit.face, hit.bary);
    view = Normalize(point);
    normal = Normalize(toCamera.VectorTransform(instance->SmoothNormal(hit.face, hit.bary)));
    if (DotProd(normal, view) > 0.0f) normal = -normal;
    NewSample();
}

Point3 RenderShadeContext::UVW(int channel) {
    return channel == 1 ? uvw : instance->MapCoord(channel, hit.face, hit.bary);
}
