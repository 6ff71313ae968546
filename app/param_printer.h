#pragma once
// Prints the parameters of a node's object, block by block, one line per parameter:
//
//   Interations  int          8
//   Slope_Up     float table  [0] 30  [1] 40  rest 45
//   Spline_Node  node table   [0] "contour 1"  [1] "contour 2"  rest empty
//
// A table shows, by index, each entry that differs from the parameter's default, then the value
// of all the others ("rest"), or "all" when none differs, so nothing in the block goes unshown.
#include <ostream>

class INode;

void PrintParams(std::ostream& out, INode* node);
