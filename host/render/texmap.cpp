#include "texmap.h"

#include <cmath>

float Texmap::EvalMono(ShadeContext& sc) {
    const AColor c = EvalColor(sc);
    return (c.r + c.g + c.b) / 3.0f;
}

Class_ID Checker::ClassID() { return CHECKER_MAP_CLASS_ID; }

ReferenceTarget* Checker::Clone(RemapDir& remap) {
    auto* copy = new Checker(color1, color2);
    BaseClone(this, copy, remap);
    return copy;
}

AColor Checker::EvalColor(ShadeContext& sc) {
    const Point3 uvw = sc.UVW(1);
    const auto squares = static_cast<long long>(std::floor(uvw.x * 2.0f)) +
                         static_cast<long long>(std::floor(uvw.y * 2.0f));
    return squares % 2 == 0 ? color1 : color2;
}

Point3 Checker::EvalNormalPerturb(ShadeContext&) { return Point3(); }
