#pragma once
// The stand-in's one viewport, a view from the top: one pixel per world unit, pixel (0, 0) at the
// world origin, rows running towards -y. Until viewports draw, a node is under a pixel when the
// pixel's centre falls inside the node's world bounding box seen from the top.
#include <vector>
#include "box3.h"
#include "point2.h"
#include "view_exp.h"
#include "pick_mode.h"

class TopViewport : public ViewExp {
public:
    // The world x, y under the centre of pixel p, and the pixel over a world point.
    static Point2 ToWorld(IPoint2 p);
    static IPoint2 ToPixel(Point2 world);

    // Fills the hit list with the nodes under pixel p that the filter (null: any) lets through,
    // the one whose box reaches highest first; returns that one or null. While a node is aimed
    // at, it is the only candidate wherever p lies.
    INode* HitNodes(const std::vector<INode*>& nodes, IPoint2 p, PickNodeCallback* filter, TimeValue t);

    // The node a click on its name means; null for none.
    void Aim(INode* node) { aimed = node; }

private:
    INode* aimed = nullptr;
};

// The node's world bounding box at time t; empty when its object has none.
Box3 NodeWorldBox(INode* node, TimeValue t);
