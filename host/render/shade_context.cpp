/*
 * Carries camera-space points into the world or object frame through the sample's two stored
 * matrices.
 */
#include "shade_context.h"

Point3 ShadeContext::PointTo(const Point3& p, RefFrame ito) {
    switch (ito) {
    case REF_WORLD: return p * cameraToWorld;
    case REF_OBJECT: return p * cameraToObject;
    case REF_CAMERA: break;
    }
    return p;
}

Point3 ShadeContext::UVW(int channel) { return channel == 1 ? uvw : Point3(); }
