/*
 * Sums the ambient light and each reaching light's colour times its diffuse share, then scales the
 * base colour by that sum, capped at 1 per channel.
 */
#include "light_desc.h"

#include <algorithm>
#include "shade_context.h"

AColor LitDiffuse(ShadeContext& sc, const AColor& base, const Point3& n) {
    AColor light = sc.AmbientLight();
    for (int i = 0; i < sc.nLights; ++i) {
        LightDesc* l = sc.Light(i);
        AColor color;
        Point3 dir;
        float dotNL = 0.0f, diffuseCoef = 0.0f;
        // A null light, or one the surface faces away from, adds nothing.
        if (l && l->Illuminate(sc, n, color, dir, dotNL, diffuseCoef)) light += color * diffuseCoef;
    }
    return AColor(base.r * std::min(light.r, 1.0f), base.g * std::min(light.g, 1.0f), base.b * std::min(light.b, 1.0f),
                  base.a);
}
