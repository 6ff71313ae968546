#include "render_lighting.h"

#include <algorithm>

namespace {

constexpr float kAmbient = 0.15f;
constexpr float kHeadlight = 0.45f;
constexpr float kSun = 0.55f;

}  // namespace

Point3 SunDirection() {
    static const Point3 sun = Normalize(Point3(-0.4f, -0.6f, 0.85f));
    return sun;
}

float LightAt(Point3 n, const Point3& toCamera, const Point3& toSun) {
    if (DotProd(n, toCamera) < 0.0f) n = -n;
    const float light = kAmbient + kHeadlight * std::max(0.0f, DotProd(n, toCamera)) +
                        kSun * std::max(0.0f, DotProd(n, toSun));
    return std::min(light, 1.0f);
}

AColor Lit(const AColor& surface, float light) {
    return AColor(surface.r * light, surface.g * light, surface.b * light, surface.a);
}
