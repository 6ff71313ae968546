#pragma once
// The polyline form of the shape a node shows, as the spline and insert lists read it.
class INode;
class PolyShape;

// Fills shape with the node's object, evaluated and converted to a spline shape at time 0, in the
// shape's own interpolation steps and unoptimised. False (shape untouched) when the node has no
// object or its object cannot become a shape.
bool NodePolyShape(INode* node, PolyShape& shape);
