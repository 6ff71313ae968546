#pragma once
// Numbers read from a file may be anything; whatever stands for a place, a size or a setting must
// at least be a finite number before anything computes with it.
#include <algorithm>
#include <cmath>
#include <span>
#include "point3.h"

inline bool IsFinite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

inline bool AllFinite(std::span<const float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

inline bool AllFinite(std::span<const Point3> points) { return std::all_of(points.begin(), points.end(), IsFinite); }
