#include "edgemap/ramp_marker.h"

RampMarker::RampMarker(float position, AColor baseColor, AColor transparentColor, BYTE baseMapOn,
                       BYTE transparentMapOn, int32_t inInterpolation, int32_t outInterpolation)
    : position(position),
      baseColor(baseColor),
      transparentColor(transparentColor),
      baseMapOn(baseMapOn),
      transparentMapOn(transparentMapOn),
      inInterpolation(inInterpolation),
      outInterpolation(outInterpolation) {}

void RampMarker::CopyFrom(const RampMarker& source) {
    *this = source;
    flags = 0;
}

bool MarkerPositionLess(const RampMarker& a, const RampMarker& b) { return a.position < b.position; }

namespace {
float MeanRGB(const AColor& c) { return (c.r + c.g + c.b) / 3.0f; }
bool BaseMapActive(const RampMarker& m) { return m.baseMapOn != 0 && m.baseMap != nullptr; }
}  // namespace

AColor MarkerColor(const RampMarker& m, ShadeContext& sc) {
    return BaseMapActive(m) ? m.baseMap->EvalColor(sc) : m.baseColor;
}

float MarkerMapOpacity(const RampMarker& m, ShadeContext& sc) {
    AColor c(0.0f, 0.0f, 0.0f, 0.0f);
    if (m.transparentMapOn != 0 && m.transparentMap != nullptr) c = m.transparentMap->EvalColor(sc);
    return 1.0f - MeanRGB(c);
}

Point3 MarkerPerturb(const RampMarker& m, ShadeContext& sc, const Point3& dir) {
    if (BaseMapActive(m)) return m.baseMap->EvalNormalPerturb(sc);
    const float k = MeanRGB(m.baseColor);
    return k * dir + Point3(0.0f, 0.0f, k);
}
