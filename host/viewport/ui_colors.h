#pragma once
// The host's user-interface colours by index, as the viewports draw with them.
#include "point3.h"

constexpr int COLOR_SELECTION = 0;
constexpr int COLOR_SEL_GIZMOS = 25;

// Red, green and blue from 0 to 1; an unknown index gives the default wire grey.
Point3 GetUIColor(int which);
