#pragma once
// How the stand-in's meshes and shapes honour a damage rectangle: a face or line lying wholly to
// one side of it is skipped, everything else is drawn whole (nothing is clipped).
#include "graphics_window.h"

// Whether the count points, taken in the window's current transform, all project beyond one side
// of the rectangle (pixels; left and top inside, right and bottom outside). No rectangle, or a
// point behind the camera, never counts as outside.
bool OutsideDamage(const GraphicsWindow& gw, const RECT* rect, const Point3* points, int count);
