#pragma once
// Weights of the interpolation laws and the blends the ramp mixes colours and vectors with.
#include "acolor.h"
#include "point3.h"

// e^(3x - 2) / (e - e^-2): not normalised, about 0.0524 at 0 and 1.0524 at 1.
float ExponentialCurve(float x);
// The weight of an InterpolationType at x, held to 0..1; an unknown type weighs as linear.
float RampWeight(float x, int type);

// r + r * b with r = (1 - a) * p + a * q, per component; with b = 0 the plain mix of p and q.
float BlendFloat(float p, float q, float a, float b);
AColor BlendAColor(const AColor& p, const AColor& q, float a, float b);
Point3 BlendPoint3(const Point3& p, const Point3& q, float a, float b);
