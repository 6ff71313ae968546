/*
 * Casts each pixel's ray through its centre, shades the hit with the node's material or its lit
 * wire colour, and reports the G-buffer id the shading left.
 */
#include "render_sampler.h"

#include "mtl.h"

namespace {

AColor wireColor(INode* node) {
    const DWORD c = node->GetWireColor();
    // Red sits in the low byte, then green, then blue: 0x0000FF gives pure red.
    return AColor(float(c & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float((c >> 16) & 0xFF) / 255.0f, 1.0f);
}

}  // namespace

AColor RenderSampler::Sample(int x, int y, RenderShadeContext& sc, int& gbufferId) const {
    // A miss leaves id 0, matching a background pixel of RenderedImage.
    gbufferId = 0;
    const Point3 origin = camera.Position();
    const Point3 dir = camera.RayDirection(float(x) + 0.5f, float(y) + 0.5f, settings.width, settings.height);
    RayHit hit;
    if (!caster.Cast(origin, dir, hit)) return settings.background;
    // dir is not unit, but distance counts in its lengths, so this is the hit point.
    sc.Begin(caster, hit, settings.time, origin + dir * hit.distance, camera.CameraToWorld(), camera.WorldToCamera());
    if (Mtl* mtl = sc.Node()->GetMtl()) {
        mtl->Shade(sc);
    } else {
        sc.out.c = LitDiffuse(sc, wireColor(sc.Node()), sc.Normal());
    }
    gbufferId = sc.GBufferID();
    return sc.out.c;
}
