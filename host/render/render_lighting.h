#pragma once
// The renderer's fixed lighting, the same in every scene: a little ambient light, a headlight at
// the camera shining along the view, and a sun shining down from the front left at about 50
// degrees above the horizon. Surfaces are lit on the side the camera sees.
//   light = 0.15 + 0.45 * max(0, N . toCamera) + 0.55 * max(0, N . toSun), at most 1
#include "acolor.h"
#include "point3.h"

// The world-space direction towards the sun.
Point3 SunDirection();

// How much light reaches a surface of unit normal n, given the unit directions towards the camera
// and towards the sun, all three in one frame; n is turned to face the camera first.
float LightAt(Point3 n, const Point3& toCamera, const Point3& toSun);

// The surface colour under that light; alpha stays.
AColor Lit(const AColor& surface, float light);
