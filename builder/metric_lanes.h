#pragma once
// The curvature metric's lane arithmetic and loops (builder/metric_lane_math.h), and in namespace wide
// the same built for the processors that have wide lanes, which run wide::...<WideLanes>.
#include "builder/metric_lane_math.h"

#if ORVALIS_WIDE_LANES
VECTOR_WIDE_BEGIN
namespace wide {
#include "builder/metric_lane_math.h"
}  // namespace wide
VECTOR_WIDE_END
#endif
