#pragma once
// Prints what the scene holds, one line per node, depth first:
//
//   "contour 1"  Editable Spline  1 line, 60 points (1 closed)   at (0, 0, 10)
//   "terrain"    Vendaro          1200 vertices, 2300 faces      at (0, 0, 0)
#include <ostream>

void PrintScene(std::ostream& out);
