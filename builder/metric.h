#pragma once
// Curvature metric of the surface builder: the probe directions of the stretch clamp. The stage
// itself is SurfaceBuilder::BuildMetric, NodeCurvature and MetricAt, and ClampStretch
// (surface_builder.h).
#include <array>

#include "point2.h"

// Eight unit directions at k * pi/8, k = 0 to 7, each angle and its cosine and sine rounded to
// single precision. Filled once when the library loads, read only afterwards.
extern const std::array<Point2, 8> StretchDirections;
