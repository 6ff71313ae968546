#pragma once
// One colour stop of the colour ramp, and what it contributes at a shading sample.
#include <cstdint>
#include "acolor.h"
#include "point3.h"
#include "shade_context.h"
#include "texmap.h"

// How a ramp segment runs from one marker's colour to the next. A dialog combo lists the laws in
// this order, so its item index is the value.
enum InterpolationType : int {
    INTERP_LINEAR = 0,
    INTERP_EXPONENTIAL = 1,
    INTERP_GAMMA = 2,
    INTERP_SOLID = 3,
    INTERP_NO = 4,
};

// Bits of RampMarker::flags.
constexpr int32_t MARKER_SELECTED = 2;
constexpr int32_t MARKER_DRAGGED = 4;  // being dragged in the ramp control

// A plain record, copied field by field. The maps are not owned: the texture map holds the host
// references on them and the marker only points at them.
struct RampMarker {
    RampMarker(float position, AColor baseColor, AColor transparentColor, BYTE baseMapOn,
               BYTE transparentMapOn, int32_t inInterpolation, int32_t outInterpolation);

    // Becomes a copy of every field of the source but the flags, which are cleared; both markers
    // then name the same maps.
    void CopyFrom(const RampMarker& source);

    int32_t flags = 0;
    float position;
    AColor activeColor{1.0f, 0.0f, 0.0f, 0.0f};    // the marker's triangles while selected
    AColor reactiveColor{0.0f, 1.0f, 0.0f, 0.0f};  // the triangles while not selected
    AColor baseColor;
    AColor transparentColor;  // the mean of red, green and blue fades the segment ending here
    Texmap* baseMap = nullptr;
    Texmap* transparentMap = nullptr;
    BYTE baseMapOn;
    BYTE transparentMapOn;
    int32_t inInterpolation;   // law of the segment that ends at this marker
    int32_t outInterpolation;  // law of the segment that starts at this marker
};

bool MarkerPositionLess(const RampMarker& a, const RampMarker& b);

// What a marker contributes at a shading sample, inline: the ramp evaluation asks for it on the
// renderer's inner loop.
inline bool BaseMapActive(const RampMarker& m) { return m.baseMapOn != 0 && m.baseMap != nullptr; }
inline bool TransparentMapActive(const RampMarker& m) {
    return m.transparentMapOn != 0 && m.transparentMap != nullptr;
}
inline float MeanRGB(const AColor& c) { return (c.r + c.g + c.b) / 3.0f; }

// The base map's colour at the sample while it is on, else the base colour.
inline AColor MarkerColor(const RampMarker& m, ShadeContext& sc) {
    return BaseMapActive(m) ? m.baseMap->EvalColor(sc) : m.baseColor;
}

// One less the mean of red, green and blue of the transparent map at the sample while it is on;
// 1 without a transparent map.
inline float MarkerMapOpacity(const RampMarker& m, ShadeContext& sc) {
    if (!TransparentMapActive(m)) return 1.0f;  // a black map's opacity
    return 1.0f - MeanRGB(m.transparentMap->EvalColor(sc));
}

// The base map's normal perturbation while it is on; else the direction scaled by the mean k of
// the base colour's red, green and blue, lifted by k along z.
inline Point3 MarkerPerturb(const RampMarker& m, ShadeContext& sc, const Point3& dir) {
    if (BaseMapActive(m)) return m.baseMap->EvalNormalPerturb(sc);
    const float k = MeanRGB(m.baseColor);
    return k * dir + Point3(0.0f, 0.0f, k);
}
