#pragma once
// Weights of the interpolation laws and the blends the ramp mixes colours and vectors with, all
// inline: the ramp evaluation runs them several times per segment on the renderer's inner loop.
#include <cmath>
#include "acolor.h"
#include "edgemap/ramp_marker.h"
#include "point3.h"

// e^(3x - 2) / (e - e^-2): not normalised, about 0.0524 at 0 and 1.0524 at 1.
inline float ExponentialCurve(float x) {
    const float a = -2.0f;
    const float b = 1.0f;
    const float v = (b - a) * x + a;
    return std::exp(v) / (std::exp(b) - std::exp(a));
}

// The weight of an InterpolationType at x, held to 0..1; an unknown type weighs as linear.
inline float RampWeight(float x, int type) {
    float w;
    if (type == INTERP_LINEAR) [[likely]] {
        w = 1.0f - x;
    } else {
        switch (type) {
        case INTERP_EXPONENTIAL: w = 1.0f - ExponentialCurve(x); break;
        case INTERP_GAMMA: w = 1.0f - std::sqrt(x); break;
        case INTERP_SOLID: w = 0.0f; break;
        case INTERP_NO: w = 1.0f; break;
        default: w = 1.0f - x; break;
        }
    }
    if (w > 1.0f) w = 1.0f;
    if (w < 0.0f) w = 0.0f;
    return w;
}

// r + r * b with r = (1 - a) * p + a * q, per component; with b = 0 the plain mix of p and q.
inline float BlendFloat(float p, float q, float a, float b) {
    const float r = (1.0f - a) * p + a * q;
    // r + r * 0 is r for every finite r; saying so lets the plain mix compile to just the mix.
    return b == 0.0f ? r : r + r * b;
}

inline AColor BlendAColor(const AColor& p, const AColor& q, float a, float b) {
    return AColor(BlendFloat(p.r, q.r, a, b), BlendFloat(p.g, q.g, a, b), BlendFloat(p.b, q.b, a, b),
                  BlendFloat(p.a, q.a, a, b));
}

inline Point3 BlendPoint3(const Point3& p, const Point3& q, float a, float b) {
    return Point3(BlendFloat(p.x, q.x, a, b), BlendFloat(p.y, q.y, a, b), BlendFloat(p.z, q.z, a, b));
}
