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

BOOL ShadeContext::GetCache(Texmap* map, AColor& c) {
    for (int i = 0; i < cacheCount; ++i) {
        if (cache[i].map != map) continue;
        c = cache[i].color;
        return TRUE;
    }
    return FALSE;
}

void ShadeContext::PutCache(Texmap* map, const AColor& c) {
    for (int i = 0; i < cacheCount; ++i) {
        if (cache[i].map != map) continue;
        cache[i].color = c;
        return;
    }
    if (cacheCount < CacheSize) {
        cache[cacheCount++] = {map, c};
        return;
    }
    cache[cacheNext] = {map, c};
    cacheNext = (cacheNext + 1) % CacheSize;
}

void ShadeContext::NewSample() {
    cacheCount = 0;
    cacheNext = 0;
    gbufferId = 0;
    out.Reset();
}
