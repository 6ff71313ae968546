#pragma once
// The terrain mesh's texture data: a global planar map, black vertex colours along material borders
// and strips of coordinates along the UVWMap list's shapes, with the strips' outlines that the
// viewport draws.
#include "matrix3.h"

class IParamBlock2;
class Mesh;
class PolyLine;
class PolyShape;

// Fills frame with the path's horizontal frame at point i taken through tm: the direction of travel,
// the side to its right seen from above, straight up, and the point itself. Returns the corner
// direction there: the side at an end or on a straight run, the corner's bisector otherwise, always
// on the side's side. Where the path has no direction (a single point, or a point repeated) the
// direction is +x, so the frame stays a frame.
Point3 PathFrameAt(PolyLine& line, int i, const Matrix3& tm, Matrix3& frame);

// Maps the mesh (in the frame that terrainTM takes to world space) without moving a vertex and
// rebuilds the outlines in that frame. Throws std::bad_alloc when memory runs short.
void ApplyUVWMapping(Mesh& mesh, IParamBlock2* block, const Matrix3& terrainTM, PolyShape& outlines);

// Rebuilds the outlines alone, as ApplyUVWMapping leaves them for the same terrain transform.
void BuildStripOutlines(IParamBlock2* block, const Matrix3& terrainTM, PolyShape& outlines);
